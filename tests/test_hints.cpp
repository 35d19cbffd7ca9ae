// First-time hints: each kind once in a run, after the line that prompted it, and none once the
// game is lost.
#include "hints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "effects.h"
#include "elements.h"
#include "gamestate.h"
#include "keys.h"
#include "planet_fixture.h"
#include "trap.h"

namespace {

// Brings about the event behind each first-time hint on a small landing and counts in the log how
// often the hint's text was told. A table pairs each kind with its event and with the line it must
// directly follow. Every event is run twice, and the second run must add no hint. The marks of
// what was told outlive a cleared log and last until ForgetHints, so they build up over the table.
// The other test prompts a hint after a loss and expects neither text nor mark.
class Hints : public PlainLandingTest {
  protected:
    Hints() : PlainLandingTest(3333) {}
    void SetUp() override {
        PlainLandingTest::SetUp();
        planet->Risk = 30;
    }
    // An element that only wounds, and only the body.
    Element blow{"Blow", "struck", Phys, 1, {}};
    // Only a line equal to the whole hint text counts.
    int Told(HintKind kind) const {
        return static_cast<int>(std::count(log.Lines.begin(), log.Lines.end(), HintText(kind)));
    }
};

TEST_F(Hints, EachKindIsToldOnceARunAfterWhatPromptedIt) {
    struct Case {
        HintKind kind;
        const char* prompt; // the line it follows; empty when it follows no line of its own
        std::function<void(Map*, Element*, Player*)> happen;
    };
    const Case cases[] = {
        {HintKind::Unconscious, " lost consciousness",
         [](Map* planet, Element*, Player*) {
             auto* member = Spawn<CrewMember>(planet, 12, 12, ::NewPerson());
             LandedCrew.push_back(member);
             FindEffect<Unconsciousness>()->apply(member);
         }},
        {HintKind::WillDrop, "", [](Map*, Element*, Player* player) { player->Damaged(Will, 3); }},
        {HintKind::TrapSprung, "struck, health damaged",
         [](Map* planet, Element* blow, Player* player) {
             // Placed relative to the player, so the second run again puts a trap in the way of
             // the step, wherever the first run left the player.
             auto* trap = Spawn<DemoTrap>(planet, player->x + 1, player->y);
             trap->active = true;
             trap->elem = blow;
             trap->damage = 1;
             player->step(1, 0);
         }},
        {HintKind::MonsterSeen, "",
         [](Map* planet, Element*, Player* player) {
             Spawn<DemoUnit>(planet, player->x, player->y + 5);
             player->process(MakeKey(TCODK_KP5));
         }},
        {HintKind::Recall, "(press \"<\" again to start without waiting crew)",
         [](Map*, Element*, Player* player) {
             player->Relocate(Shuttle->x + 1, Shuttle->y);
             // Cleared before each press, so the second run starts from the same state as the
             // first.
             AllPanic = false;
             player->process(MakeKey(TCODK_CHAR, '<'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HintText(c.kind));
        log.Lines.clear();
        c.happen(planet, &blow, ThePlayer);
        // Stops the test when the hint is missing, since the search below would then give end()
        // and the line before it would mean nothing.
        ASSERT_EQ(Told(c.kind), 1);
        const auto hint = std::find(log.Lines.begin(), log.Lines.end(), HintText(c.kind));
        if (*c.prompt) {
            ASSERT_NE(hint, log.Lines.begin());
            const std::string& before = *(hint - 1);
            EXPECT_NE(before.find(c.prompt), std::string::npos) << before;
        }
        c.happen(planet, &blow, ThePlayer);
        EXPECT_EQ(Told(c.kind), 1) << "once a run";
    }
    // Goes over every kind up to HintKinds, so a kind added without a case in the table fails
    // here.
    for (size_t kind = 0; kind < HintKinds; ++kind)
        EXPECT_TRUE(HintShown(static_cast<HintKind>(kind)));

    ForgetHints(); // a new run
    log.Lines.clear();
    // Picks the WillDrop case by its position, so the index must follow if the table is reordered.
    cases[1].happen(planet, &blow, ThePlayer);
    EXPECT_EQ(Told(HintKind::WillDrop), 1);
}

TEST_F(Hints, ALostGameHearsNoHint) {
    LoseGame(GameOverCause::OutOfMoney);
    log.Lines.clear();
    ThePlayer->Damaged(Will, 3);
    EXPECT_EQ(Told(HintKind::WillDrop), 0);
    EXPECT_FALSE(HintShown(HintKind::WillDrop)) << "kept for the next game";
}

} // namespace
