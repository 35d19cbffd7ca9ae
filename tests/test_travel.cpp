// The walks of the player's character on small hand-made planets: the way round what the crew
// knows, the stops and their lines, the pause for a held key, travel to the shuttle, exploring,
// and the warning of a value running low.
#include "travel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "crewstatus.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "hints.h"
#include "keys.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "player.h"
#include "trap.h"

namespace {

constexpr uint32_t kSeed = 3232;

// Dangers that stay where a test puts them: a monster that neither moves nor bites, a vent that
// releases nothing, and a cloud that never drifts or fades.
class StillMonster : public DemoUnit {
  public:
    using DemoUnit::DemoUnit;
    void process() override { Energy -= StepCost; }
};

class QuietVent : public FumesTrap {
  public:
    using FumesTrap::FumesTrap;
    void process() override { Energy -= StepCost; }
};

class StillCloud : public Fumes {
  public:
    using Fumes::Fumes;
    void process() override { Energy -= StepCost; }
};

// The cases of a table plant their dangers through the public part.
class Walks : public PlainLandingTest {
  public:
    Walks() : PlainLandingTest(kSeed) {}
    void SetUp() override {
        PlainLandingTest::SetUp();
        player = ThePlayer;
        planet->Risk = 30; // traps draw their damage from it
        vent = Spawn<QuietVent>(planet, 19, 0);
        planet->process_all();
        log.Lines.clear();
    }

    // One frame as the map view plays it: the key to the character, else a step of its walk.
    void Frame(TCOD_key_t key = NoKey(), bool held = false) {
        if (!player->process(key, held)) player->automove();
    }
    // Frames until the walk has stopped or arrived (or a bound is reached); the cells the
    // character stood on.
    std::vector<std::pair<int, int>> WalkOn(int bound = 200) {
        std::vector<std::pair<int, int>> trail;
        for (int i = 0; i < bound; ++i) {
            if (player->process(NoKey()) || !player->automove()) break;
            trail.emplace_back(player->x, player->y);
        }
        return trail;
    }
    // A click on (x, y) and the walk that follows.
    std::vector<std::pair<int, int>> ClickAndWalk(int x, int y) {
        player->process_mouse(x, y);
        auto trail = WalkOn();
        trail.insert(trail.begin(), {player->x, player->y});
        return trail;
    }
    StillCloud* Cloud(int x, int y) {
        auto* cloud = Spawn<StillCloud>(vent);
        cloud->Relocate(x, y);
        return cloud;
    }
    size_t Count(const std::string& line) const {
        return std::count(log.Lines.begin(), log.Lines.end(), line);
    }
    // The lines logged but the first-time hints, which come once a run whatever the walk does.
    size_t LinesBesideHints() const {
        return std::count_if(log.Lines.begin(), log.Lines.end(), [](const std::string& line) {
            for (size_t kind = 0; kind < HintKinds; ++kind)
                if (line == HintText(static_cast<HintKind>(kind))) return false;
            return true;
        });
    }

    using PlanetTest::planet;
    Player* player = nullptr;
    QuietVent* vent = nullptr;
};

TEST_F(Walks, AClickAcrossAFumeCloudInViewWalksRoundIt) {
    const std::set<std::pair<int, int>> clouds = {{12, 9}, {12, 10}, {12, 11}};
    for (const auto& [x, y] : clouds) Cloud(x, y);
    planet->process_all();
    const auto trail = ClickAndWalk(15, 10);
    EXPECT_EQ(std::make_pair(player->x, player->y), std::make_pair(15, 10));
    for (const auto& cell : trail)
        EXPECT_EQ(clouds.count(cell), 0u) << cell.first << "," << cell.second;
    EXPECT_TRUE(log.Lines.empty());
    // Round three clouds is two cells further than straight through: well worth it.
    EXPECT_LE(trail.size(), 8u);
}

// A wall with one gap, and a danger in the gap or beyond it: the walk goes as far as the last
// safe cell, says why it stopped, and takes no further step.
TEST_F(Walks, WithNoWayRoundTheWalkStopsAtTheLastSafeCell) {
    struct Case {
        const char* what;
        std::function<void(Walks&)> plant;
        std::string line;
    };
    const Case cases[] = {
        {"fumes", [](Walks& t) { t.Cloud(12, 10); }, "Your way is blocked by fumes."},
        {"a sprung trap",
         [](Walks& t) {
             auto* trap = Spawn<DemoTrap>(t.planet, 12, 10);
             trap->Reveal();
         },
         "Your way is blocked by a trap."},
        {"a monster beyond the gap", [](Walks& t) { Spawn<StillMonster>(t.planet, 13, 10); },
         "Your way is blocked by a monster."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        for (int y = 0; y < 20; ++y)
            if (y != 10) Wall(12, y);
        c.plant(*this);
        planet->process_all();
        ClickAndWalk(17, 10);
        EXPECT_EQ(player->x, 11);
        EXPECT_NEAR(player->y, 10, 1);
        EXPECT_EQ(Count(c.line), 1u);
        EXPECT_EQ(LinesBesideHints(), 1u);
        EXPECT_EQ(player->Target(), nullptr);
        const int x = player->x, y = player->y;
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(std::make_pair(player->x, player->y), std::make_pair(x, y));
        EXPECT_EQ(Count(c.line), 1u);
    }
}

// Each piece of news stops a walk across the plain after its first step, with its one line.
TEST_F(Walks, EachStopEndsTheWalkAndSaysWhyOnce) {
    struct Case {
        const char* what;
        std::function<void(Walks&, CrewMember*)> happen;
        std::string line;
        bool comradeDown = false; // the comrade lies beside the character from the start
    };
    const Case cases[] = {
        {"hurt", [](Walks& t, CrewMember*) { t.player->Health[Phys] -= 7; },
         "You stop: you lost 7 Phys."},
        {"an effect",
         [](Walks& t, CrewMember*) { t.player->Effects.push_back(FindEffect<Wounded>()); },
         "You stop: you are Wounded."},
        {"a monster", [](Walks& t, CrewMember*) { Spawn<StillMonster>(t.planet, 10, 4); },
         "You stop: a monster comes into view."},
        {"unconscious", [](Walks&, CrewMember* c) { c->LieDown(); },
         "You stop: Bree fell unconscious."},
        {"panic", [](Walks&, CrewMember* c) { AddRule<PanicAI>(c, PanicPower); },
         "You stop: Bree panics."},
        {"zombie", [](Walks&, CrewMember* c) { c->TurnZombie(); }, "You stop: Bree turned zombie."},
        {"dead",
         [](Walks&, CrewMember* c) {
             c->Who->dead = true;
             c->die();
         },
         "You stop: Bree is dead."},
        {"left behind", [](Walks&, CrewMember* c) { c->Relocate(2, 18); },
         "You stop: Bree is left behind.", true},
        {"a trap goes off",
         [](Walks& t, CrewMember*) {
             for (GameObject* object : t.planet->Objects)
                 if (auto* trap = dynamic_cast<DemoTrap*>(object)) trap->Reveal();
         },
         "You stop: a trap went off."},
        {"fumes",
         [](Walks& t, CrewMember*) {
             auto* other = Spawn<QuietVent>(t.planet, 0, 19);
             Spawn<StillCloud>(other)->Relocate(8, 14);
         },
         "You stop: fumes rise in view."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        CrewMember* comrade = Land(c.comradeDown ? 9 : 6, c.comradeDown ? 10 : 16);
        comrade->Who->name = "Bree";
        comrade->Rules.clear(); // stays where it stands
        if (c.comradeDown) comrade->LieDown();
        Spawn<DemoTrap>(planet, 8, 6); // hidden, in view
        planet->process_all();
        player->process_mouse(18, 10);
        ASSERT_EQ(player->x, 11);
        c.happen(*this, comrade);
        WalkOn();
        EXPECT_EQ(player->x, 12);
        EXPECT_EQ(player->Target(), nullptr);
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(player->x, 12);
        EXPECT_EQ(Count(c.line), 1u);
        EXPECT_EQ(LinesBesideHints(), 1u) << log.Lines.front();
    }
}

TEST_F(Walks, AHeldKeyWaitsHalfASecondAfterAStopANewPressDoesNot) {
    const TCOD_key_t right = MakeKey(TCODK_RIGHT);
    auto stopAWalk = [&] {
        player->Relocate(10, 10);
        player->process_mouse(18, 10);
        player->Health[Psy] -= 1;
        Frame(); // the next step, and the stop
        ASSERT_EQ(player->x, 12);
        ASSERT_EQ(player->Target(), nullptr);
    };
    stopAWalk();
    for (int frame = 0; frame < PlayerWalk::PauseFrames; ++frame) {
        Frame(right, true);
        EXPECT_EQ(player->x, 12) << "frame " << frame;
    }
    Frame(right, true);
    EXPECT_EQ(player->x, 13);

    stopAWalk();
    Frame(right, true);
    EXPECT_EQ(player->x, 12);
    Frame(right, false);
    EXPECT_EQ(player->x, 13);
}

// Held down into a cloud, a key takes one step into it and then waits like a stopped walk; the
// same key pressed anew steps on.
TEST_F(Walks, AKeyHeldDownIntoHarmWaitsToo) {
    const TCOD_key_t right = MakeKey(TCODK_RIGHT);
    Element burn("Fire", "burned with fire", Phys, 10, {});
    StillCloud* cloud = Cloud(12, 10);
    cloud->damage = 5;
    cloud->elem = &burn;
    Frame(right, false);
    Frame(right, true);
    ASSERT_EQ(player->x, 12);
    EXPECT_EQ(Count("You stop: you lost 5 Phys."), 1u) << log.Lines.back();
    Frame(right, true);
    EXPECT_EQ(player->x, 12);
    Frame(right, false);
    EXPECT_EQ(player->x, 13);
}

TEST_F(Walks, TravelToTheShuttleEndsBesideItAndTheNextPressCallsTheCrew) {
    player->Relocate(16, 15);
    Wall(9, 8), Wall(8, 9), Wall(9, 9);
    planet->process_all();
    Frame(MakeKey(TCODK_CHAR, '<'));
    EXPECT_EQ(player->Walk().Kind(), WalkKind::ToShuttle);
    WalkOn();
    EXPECT_EQ(distance(player, Shuttle), 1);
    EXPECT_EQ(player->Target(), nullptr);
    EXPECT_FALSE(AllPanic);
    EXPECT_TRUE(log.Lines.empty());
    const int x = player->x, y = player->y;
    Frame();
    EXPECT_EQ(std::make_pair(player->x, player->y), std::make_pair(x, y));

    Frame(MakeKey(TCODK_CHAR, '<'));
    EXPECT_TRUE(AllPanic);
}

TEST_F(Walks, TravelToAShuttleWalledInSaysSoAndEnds) {
    for (int x = 0; x <= 5; ++x) Wall(x, 5);
    for (int y = 0; y <= 5; ++y) Wall(5, y);
    planet->process_all();
    Frame(MakeKey(TCODK_CHAR, '<'));
    Frame();
    EXPECT_EQ(log.Lines, std::vector<std::string>{"There is no way to the shuttle from here."});
    EXPECT_EQ(player->Walk().Kind(), WalkKind::None);
    EXPECT_EQ(std::make_pair(player->x, player->y), std::make_pair(10, 10));
}

TEST_F(Walks, AnyKeyOrClickEndsATravel) {
    player->Relocate(16, 15);
    Frame(MakeKey(TCODK_CHAR, '<'));
    Frame();
    Frame(MakeKey(TCODK_CHAR, 'x'));
    EXPECT_EQ(player->Walk().Kind(), WalkKind::None);
    EXPECT_EQ(player->Target(), nullptr);
    planet->TargetMode = TTargetMode::None;

    Frame(MakeKey(TCODK_CHAR, 'o'));
    EXPECT_EQ(player->Walk().Kind(), WalkKind::Explore);
    player->process_mouse(player->x, player->y - 1);
    EXPECT_EQ(player->Walk().Kind(), WalkKind::ToCell);
}

// A planet of rooms larger than the view, with one sealed room the walk can never reach.
class Exploring : public PlanetTest {
  protected:
    Exploring() : PlanetTest(kSeed) {}
    void SetUp() override {
        StartNewGame();
        MakePlanet(48, 36);
        for (int x = 0; x < 48; ++x)
            for (int y = 0; y < 36; ++y) {
                const bool wall = (x % 12 == 0 && y % 9 != 4) || (y % 9 == 0 && x % 12 != 6) ||
                                  uniform(0, 100) < 8;
                PlaceNewTile(planet, x, y, wall, !wall, FloorGlyph, wall ? Peak : Ground);
            }
        for (int x = 36; x < 48; ++x) Wall(x, 27);
        for (int y = 27; y < 36; ++y) Wall(36, y);
        Shuttle = Spawn<CustomGameObject>(planet, 2, 2, ShuttleGlyph, "This is your shuttle");
        PlaceNewTile(planet, 3, 3, false, true, FloorGlyph, Ground);
        LandPlayer(3, 3);
        planet->process_all();
        log.Lines.clear();
    }
    void Frame(TCOD_key_t key = NoKey()) {
        if (!ThePlayer->process(key)) ThePlayer->automove();
    }
    int frames = 0;
    void ExploreUntilItStops() {
        Frame(MakeKey(TCODK_CHAR, 'o'));
        for (frames = 0; frames < 3000 && ThePlayer->Walk().Kind() != WalkKind::None; ++frames)
            Frame();
        ASSERT_EQ(ThePlayer->Walk().Kind(), WalkKind::None);
    }
};

TEST_F(Exploring, GoesOnUntilNothingReachableIsLeft) {
    ExploreUntilItStops();
    EXPECT_EQ(log.Lines, std::vector<std::string>{"Nothing left to explore within reach."});
    int reachable = 0;
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 36; ++y) {
            if (planet->blocked(x, y)) continue;
            if (x > 36 && y > 27) EXPECT_FALSE(planet->Tiles[x][y].explored) << x << "," << y;
            if (!planet->Reachable(3, 3, x, y)) continue;
            ++reachable;
            EXPECT_TRUE(planet->Tiles[x][y].explored) << x << "," << y;
        }
    EXPECT_GT(reachable, 1000);
    EXPECT_GT(frames, 100);
    Frame(MakeKey(TCODK_CHAR, 'o'));
    EXPECT_EQ(log.Lines.size(), 2u);
    EXPECT_EQ(ThePlayer->Walk().Kind(), WalkKind::None);
}

TEST_F(Exploring, StopsWhenAPlantedMonsterComesIntoView) {
    auto* monster = Spawn<StillMonster>(planet, 30, 22);
    PlaceNewTile(planet, 30, 22, false, true, FloorGlyph, Ground);
    planet->process_all();
    ASSERT_FALSE(planet->InFov(30, 22));
    ExploreUntilItStops();
    EXPECT_EQ(log.Lines, std::vector<std::string>{"You stop: a monster comes into view."});
    EXPECT_TRUE(planet->InFov(monster->x, monster->y));
}

TEST_F(Walks, ALowValueIsToldOncePerCrossing) {
    PlayerGuy->MaxHealth[Phys] = 60;
    struct Step {
        int32_t phys;
        size_t warnings; // told so far
    };
    const Step steps[] = {{40, 0}, {18, 0}, {17, 1}, {12, 1}, {18, 1}, {12, 2}, {12, 2}};
    for (const Step& step : steps) {
        player->Health[Phys] = step.phys;
        player->timedprocess();
        EXPECT_EQ(Count("Your Phys is low: 17 of 60.") + Count("Your Phys is low: 12 of 60."),
                  step.warnings)
            << step.phys;
    }
    EXPECT_EQ(Count("Your Phys is low: 12 of 60."), 1u);
    EXPECT_TRUE(Messages().History.back().Warning);
}

} // namespace
