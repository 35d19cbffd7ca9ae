// The player's character on a small hand-made planet: every key of its handler, the recall to
// the shuttle, click-to-walk, confused steps and its upkeep.
#include "player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects.h"
#include "elements.h"
#include "events.h"
#include "expedition.h"
#include "hints.h"
#include "keys.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "ui.h"

namespace {

constexpr uint32_t kSeed = 5150;

// The plain landing, then one run of the clock as after a real touchdown.
class PlayerWorld : public PlainLandingTest {
  protected:
    PlayerWorld() : PlainLandingTest(kSeed) {}
    // The base SetUp has to run first, since the player and the planet used here are taken from
    // it. The log is cleared last so that lines written by that run of the clock don't reach tests
    // that compare the whole log.
    void SetUp() override {
        PlainLandingTest::SetUp();
        player = ThePlayer;
        planet->process_all();
        log.Lines.clear();
    }

    // A fresh person who keeps the likings drawn for them, unlike the plain landing's own.
    CrewMember* Land(int x, int y) { return LandPerson(x, y, ::NewPerson()); }

    // The world's ticks show in the energy of the shuttle, which gains 1 on each.
    int32_t Ticks() const { return Shuttle->Energy; }

    // Counts instead of merely finding one, so that a second recall adding the rule again would
    // show. The typeid comparison takes the exact type; a class derived from PanicAI would not be
    // counted.
    static size_t PanicRules(const Unit* unit) {
        return std::count_if(unit->Rules.begin(), unit->Rules.end(),
                             [](const auto& rule) { return typeid(*rule) == typeid(PanicAI); });
    }

    // A borrowed copy of ThePlayer, null until SetUp has run.
    Player* player = nullptr;
};

// KP5 is accepted with offset 0, 0, so the return value and not the offset tells a direction key
// from any other.
TEST(KeyToDir, MapsArrowsAndKeypadToOffsets) {
    struct Row {
        TCOD_keycode_t key;
        int dx, dy;
    };
    const Row rows[] = {{TCODK_UP, 0, -1},   {TCODK_KP8, 0, -1},  {TCODK_LEFT, -1, 0},
                        {TCODK_KP4, -1, 0},  {TCODK_RIGHT, 1, 0}, {TCODK_KP6, 1, 0},
                        {TCODK_DOWN, 0, 1},  {TCODK_KP2, 0, 1},   {TCODK_KP5, 0, 0},
                        {TCODK_KP7, -1, -1}, {TCODK_KP9, 1, -1},  {TCODK_KP1, -1, 1},
                        {TCODK_KP3, 1, 1}};
    for (const Row& row : rows) {
        // 7 is no valid offset, so a value left unwritten shows up. Refused keys must write zeros
        // too.
        int dx = 7, dy = 7;
        EXPECT_TRUE(KeyToDir(row.key, dx, dy)) << row.key;
        EXPECT_EQ(dx, row.dx) << row.key;
        EXPECT_EQ(dy, row.dy) << row.key;
    }
    for (TCOD_keycode_t key : {TCODK_CHAR, TCODK_ENTER, TCODK_KP0, TCODK_SPACE, TCODK_NONE}) {
        int dx = 7, dy = 7;
        EXPECT_FALSE(KeyToDir(key, dx, dy)) << key;
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
    }
}

TEST_F(PlayerWorld, CharacterIsTheWhitePlayersPersonWithFullSight) {
    EXPECT_EQ(player->Who, PlayerGuy);
    EXPECT_EQ(player->Glyph.c, '@');
    EXPECT_EQ(player->Glyph.Color.r, 255);
    EXPECT_EQ(player->Glyph.Color.g, 255);
    EXPECT_EQ(player->Glyph.Color.b, 255);
    EXPECT_EQ(player->Sight, 8);
    EXPECT_FALSE(player->MoveConfused);
    EXPECT_EQ(player->Rules.size(), 6u);
}

// An empty key costs nothing, so the shuttle's energy stands still, yet the upkeep gives back one
// point of Will: 5 below the maximum becomes 4 below.
TEST_F(PlayerWorld, NoKeyStillRunsTheClockAndTheUpkeep) {
    player->Health[Will] = player->Who->MaxHealth[Will] - 5;
    const int32_t before = Ticks();
    EXPECT_FALSE(player->process(NoKey()));
    EXPECT_EQ(Ticks(), before);
    EXPECT_EQ(player->Health[Will], player->Who->MaxHealth[Will] - 4);
    EXPECT_EQ(player->Energy, 0);
}

// Straight and diagonal steps both cost 50 ticks and waiting on KP5 costs 100. The world has
// caught up by the time process returns, which is why the player's Energy is back at 0.
TEST_F(PlayerWorld, DirectionKeysStepAndTheWorldRunsForTheirCost) {
    struct Row {
        TCOD_keycode_t key;
        int dx, dy, ticks;
    };
    const Row rows[] = {{TCODK_UP, 0, -1, 50},
                        {TCODK_LEFT, -1, 0, 50},
                        {TCODK_KP3, 1, 1, 50},
                        {TCODK_KP7, -1, -1, 50},
                        {TCODK_KP5, 0, 0, 100}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        player->Relocate(10, 10);
        // The shuttle's energy keeps growing from row to row, so only the difference across one
        // key press gives its cost.
        const int32_t before = Ticks();
        EXPECT_TRUE(player->process(MakeKey(row.key)));
        EXPECT_EQ(player->x, 10 + row.dx);
        EXPECT_EQ(player->y, 10 + row.dy);
        EXPECT_EQ(Ticks() - before, row.ticks);
        EXPECT_EQ(player->Energy, 0);
    }
}

TEST_F(PlayerWorld, EveryStepKeyWalksOneCellForTheCostOfAStep) {
    for (const StepKey& row : EveryStepKey()) {
        SCOPED_TRACE(row.name);
        player->Relocate(10, 10);
        const int32_t before = Ticks();
        EXPECT_TRUE(player->process(row.key));
        EXPECT_EQ(player->x, 10 + row.dx);
        EXPECT_EQ(player->y, 10 + row.dy);
        EXPECT_EQ(Ticks() - before, 50);
    }
}

// The vi letters are steps only as plain letters: with Ctrl or Alt held, or as capitals, they
// do nothing, and the keys the planet already binds keep their meaning.
TEST_F(PlayerWorld, LettersThatAreNoStepsStayWhatTheyWere) {
    // The character is still 'h', so the handler has to look at the modifiers to refuse it; c
    // alone would make it a step.
    TCOD_key_t ctrlH = MakeKey(TCODK_CHAR, 'h');
    ctrlH.lctrl = true;
    TCOD_key_t altL = MakeKey(TCODK_CHAR, 'l');
    altL.lalt = true;
    for (const TCOD_key_t& key :
         {ctrlH, altL, MakeKey(TCODK_CHAR, 'H'), MakeKey(TCODK_CHAR, 'p')}) {
        SCOPED_TRACE(std::string(1, key.c));
        player->Relocate(10, 10);
        EXPECT_FALSE(player->process(key));
        EXPECT_EQ(player->x, 10);
        EXPECT_EQ(player->y, 10);
    }
    // A letter in use returns true without being a step: the look cursor opens and the character
    // stays at 10.
    EXPECT_TRUE(player->process(MakeKey(TCODK_CHAR, 'x')));
    EXPECT_EQ(planet->TargetMode, TTargetMode::Look);
    EXPECT_EQ(player->x, 10);
}

TEST_F(PlayerWorld, StepIntoAWallFailsAndNoTimePasses) {
    Wall(10, 9);
    planet->process_all();
    // A click on the character's own cell sets a target without moving it, which gives the key
    // press below a walk to end.
    player->process_mouse(10, 10);
    ASSERT_NE(player->Target(), nullptr);
    const int32_t before = Ticks();
    EXPECT_FALSE(player->process(MakeKey(TCODK_UP)));
    EXPECT_EQ(player->y, 10);
    EXPECT_EQ(Ticks(), before);
    EXPECT_EQ(player->Target(), nullptr) << "the key press ends the walk";
    EXPECT_FALSE(player->automove());
}

// From (3, 3), diagonally beside the shuttle, the first "<" calls the crew and the second confirms
// the departure. In between AllPanic is set and ConfirmReturn is not. The second press must
// neither log again, so the log stays at 3 lines, nor give the straggler another panic rule.
TEST_F(PlayerWorld, RecallNeedsTheShuttleNearAndThenAskedTwiceLeaves) {
    CrewMember* straggler = Land(15, 15);
    // The shuttle stands on (2, 2): two cells away in either direction is too far to call the
    // crew; "<" there sets off for the shuttle instead.
    for (auto [x, y] : {std::pair{5, 2}, std::pair{4, 2}, std::pair{2, 4}, std::pair{0, 0}}) {
        // (0, 0) is two cells off both ways, so being near on the diagonal means one cell at most
        // in each direction.
        player->Relocate(x, y);
        EXPECT_TRUE(player->process(MakeKey(TCODK_CHAR, '<'))) << x << "," << y;
        EXPECT_EQ(player->Walk().Kind(), WalkKind::ToShuttle);
        EXPECT_FALSE(AllPanic);
        EXPECT_TRUE(log.Lines.empty());
    }

    player->Relocate(3, 3);
    const int32_t before = Ticks();
    EXPECT_TRUE(player->process(MakeKey(TCODK_CHAR, '<')));
    EXPECT_TRUE(AllPanic);
    EXPECT_FALSE(ConfirmReturn);
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{"ALL EXPLORERS IMMIDIATELY PROCEED TO SHUTTLE!",
                                        "(press \"<\" again to start without waiting crew)",
                                        HintText(HintKind::Recall)}));
    // Calling the crew costs 10 ticks, a fifth of a step, so the world moves on a little.
    EXPECT_EQ(Ticks() - before, 10);
    EXPECT_EQ(PanicRules(player), 1u);
    EXPECT_EQ(PanicRules(straggler), 1u);
    EXPECT_EQ(straggler->FindRule<PanicAI>()->Power, 1000);

    EXPECT_TRUE(player->process(MakeKey(TCODK_CHAR, '<')));
    EXPECT_TRUE(ConfirmReturn);
    EXPECT_EQ(log.Lines.size(), 3u);
    EXPECT_EQ(PanicRules(straggler), 1u);
}

// A turn that leaves the return due tells the shell once, and the key is spent whatever it was;
// one that leaves it pending tells nothing.
TEST_F(PlayerWorld, ATurnThatStartsTheFlightHomeRaisesAReturnDue) {
    // Declared before the subscription, which refers to it, and so destroyed after it. Each event
    // adds 1 if it is ReturnDue and 0 otherwise.
    int due = 0;
    GameEventSubscription ear(
        [&](const GameEvent& event) { due += event.Kind == GameEventKind::ReturnDue; });
    Land(15, 15); // not yet at the shuttle
    player->Relocate(3, 3);
    EXPECT_TRUE(player->TakeTurn(MakeKey(TCODK_CHAR, '<')));
    EXPECT_EQ(due, 0) << "the first call only sends everybody running";
    // While the return is only pending, an unused key still reports false. After the second "<"
    // the same 'q' reports true, so a caller must not pass it on.
    EXPECT_FALSE(player->TakeTurn(MakeKey(TCODK_CHAR, 'q')));
    EXPECT_EQ(due, 0);
    EXPECT_TRUE(player->TakeTurn(MakeKey(TCODK_CHAR, '<')));
    EXPECT_EQ(due, 1);
    EXPECT_TRUE(player->TakeTurn(MakeKey(TCODK_CHAR, 'q'))) << "a key after it never goes on";
}

TEST_F(PlayerWorld, SkillAndLookKeysPutTheCursorOnTheCharacter) {
    struct Row {
        char c;
        TTargetMode mode;
    };
    for (Row row : {Row{'a', TTargetMode::Skill}, Row{'A', TTargetMode::Skill},
                    Row{'x', TTargetMode::Look}, Row{'X', TTargetMode::Look}}) {
        SCOPED_TRACE(std::string(1, row.c));
        planet->TargetMode = TTargetMode::None;
        // Set off the map so that the 10 left by the previous row cannot pass for this row's
        // result.
        planet->SelX = -1;
        const int32_t before = Ticks();
        EXPECT_TRUE(player->process(MakeKey(TCODK_CHAR, row.c)));
        EXPECT_EQ(planet->TargetMode, row.mode);
        EXPECT_EQ(planet->SelX, 10);
        EXPECT_EQ(planet->SelY, 10);
        EXPECT_EQ(Ticks(), before) << "looking costs no time";
    }
}

TEST_F(PlayerWorld, OtherKeysAreNotUsedButStopTheWalk) {
    for (TCOD_key_t key : {MakeKey(TCODK_CHAR, 'q'), MakeKey(TCODK_CHAR, '>'), MakeKey(TCODK_ENTER),
                           MakeKey(TCODK_F1), MakeKey(TCODK_KP0)}) {
        // Each click also walks one cell towards x = 18. Five keys bring the character no further
        // than 15, so it never arrives and there is always a walk to stop.
        player->process_mouse(18, 10);
        ASSERT_NE(player->Target(), nullptr);
        EXPECT_FALSE(player->process(key)) << key.vk << " " << key.c;
        EXPECT_EQ(player->Target(), nullptr);
    }
    EXPECT_EQ(planet->TargetMode, TTargetMode::None);
    EXPECT_FALSE(AllPanic);
}

// The click takes the first step itself, from 10 to 11, and two calls of automove reach 13: three
// steps, 150 ticks. The call after that returns false and costs nothing, but the target stays set,
// so a target alone doesn't mean that the character is still walking.
TEST_F(PlayerWorld, ClickWalksOneCellPerCallAndKeepsTheTargetOnArrival) {
    const int32_t before = Ticks();
    player->process_mouse(13, 10);
    EXPECT_EQ(player->x, 11);
    EXPECT_EQ(Ticks() - before, 50);
    EXPECT_TRUE(player->automove());
    EXPECT_TRUE(player->automove());
    EXPECT_EQ(player->x, 13);
    EXPECT_EQ(player->y, 10);
    EXPECT_FALSE(player->automove()) << "arrived";
    ASSERT_NE(player->Target(), nullptr);
    EXPECT_EQ(player->Target()->x, 13);
    EXPECT_EQ(Ticks() - before, 150);
}

TEST_F(PlayerWorld, ClickOnAnUnreachableCellLeavesTheCharacterStanding) {
    // Eight walls close a ring round (15, 15) and leave the cell itself free, so the click fails
    // for want of a path and not because the goal is a wall.
    for (int x = 14; x <= 16; ++x)
        for (int y = 14; y <= 16; ++y)
            if (x != 15 || y != 15) Wall(x, y);
    planet->process_all();
    const int32_t before = Ticks();
    player->process_mouse(15, 15);
    // True here means that the walk is still wanted, not that a step was made: the character stays
    // at (10, 10) and no time passes. The walk lasts until a key press ends it, as the 'q' below
    // does.
    for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(player->automove());
    EXPECT_EQ(player->x, 10);
    EXPECT_EQ(player->y, 10);
    EXPECT_EQ(Ticks(), before);
    EXPECT_FALSE(player->process(MakeKey(TCODK_CHAR, 'q')));
    EXPECT_FALSE(player->automove());
}

// Each seed is used twice: first to draw here what step should draw, then to let step draw it. The
// test therefore fixes the order of the draws, the dice first, then dx, then dy. One more random
// call in step, or another order, breaks it even if the odds stay the same.
TEST_F(PlayerWorld, ConfusedStepsGoAstrayHalfTheTime) {
    player->MoveConfused = true;
    int astray = 0;
    const int trials = 400;
    for (uint32_t seed = 0; seed < trials; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRandom(seed);
        int dx = 1, dy = 0;
        const bool confused = dice(1, 1) == 0;
        if (confused) {
            dx = uniform(-1, 2);
            dy = uniform(-1, 2);
        }
        // Rewinds the generator, so step meets the very numbers just used for the prediction.
        SeedRandom(seed);
        player->Relocate(10, 10);
        ASSERT_TRUE(player->step(1, 0));
        EXPECT_EQ(player->x, 10 + dx);
        EXPECT_EQ(player->y, 10 + dy);
        // Counts the draws that went astray, not the cells reached, so a random offset that
        // happens to equal the wanted step still counts.
        astray += confused;
    }
    // More than 160 and fewer than 240 of 400. The seeds are fixed, so the count is the same on
    // each run and cannot fail by chance.
    EXPECT_GT(astray, trials * 4 / 10);
    EXPECT_LT(astray, trials * 6 / 10);

    player->MoveConfused = false;
    for (int i = 0; i < 20; ++i) {
        player->Relocate(10, 10);
        ASSERT_TRUE(player->step(1, 0));
        ASSERT_EQ(player->x, 11);
    }
}

// The glyph '%' marks the fallen. The one at (11, 11) touches the character diagonally and is
// picked up; the one at (12, 10) is two cells away and is left lying.
TEST_F(PlayerWorld, UpkeepRecoversPicksUpTheFallenOnceAndResetsTheClock) {
    CrewMember* near = Land(11, 11);
    CrewMember* far = Land(12, 10);
    near->Glyph.c = '%';
    far->Glyph.c = '%';
    player->CurRule = player->Rules.front().get();
    player->Health[Will] = player->Who->MaxHealth[Will] - 1;
    player->exhausted = 1;
    player->Energy = -7;
    player->timedprocess();
    // The second run shows what must not happen twice: Will stays at its maximum, exhausted stops
    // at 0 and the person already carried isn't added again.
    player->timedprocess();
    EXPECT_EQ(player->CurRule, nullptr);
    EXPECT_EQ(player->Health[Will], player->Who->MaxHealth[Will]);
    EXPECT_EQ(player->exhausted, 0);
    EXPECT_EQ(player->Energy, 0);
    EXPECT_EQ(player->Carried, std::vector<CrewMember*>{near});
}

// The current rule is set to the last one so that there is something to forget. The rule at the
// front keeps its place and its Locked value of 3, so the call may neither reorder the player's
// rules nor count down their locks.
TEST_F(PlayerWorld, SelectRuleOnlyForgetsTheCurrentRule) {
    player->CurRule = player->Rules.back().get();
    player->Rules.front()->Locked = 3;
    AI* first = player->Rules.front().get();
    player->SelectRule();
    EXPECT_EQ(player->CurRule, nullptr);
    EXPECT_EQ(player->Rules.front().get(), first);
    EXPECT_EQ(player->Rules.front()->Locked, 3);
}

} // namespace
