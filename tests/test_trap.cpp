// Traps and fumes on small hand-made maps: who each kind strikes, the blast, the alarm and the
// life of a fumes cloud.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crew.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "profession.h"
#include "trap.h"
#include "ui.h"

namespace {
// An element without rules of its own, so a strike only wounds.
Element Testium("Testium", "tested", Phys, 1, {});

// Gives each test a fresh 20 by 20 planet and an empty log, plus helpers that place crew and traps
// with known numbers. A strike costs 7 of a member's 1000 health, so the checks can be exact.
class TrapTest : public PlanetTest {
  protected:
    TrapTest() : PlanetTest(20240) {}
    static void SetUpTestSuite() {
        static None ordinary;
        PrepareWithoutGame(&ordinary);
    }

    void SetUp() override {
        // Reseeding makes each test, and each table case that calls SetUp again, start from the
        // same point in the random sequence, whatever ran before it.
        SeedRandom(seed);
        log.Lines.clear();
        // Traps draw their damage from Risk, so it must be set before any trap is spawned.
        MakePlanet(20, 20)->Risk = 30;
    }

    // Sturdy enough that a test strike never sets off an effect.
    CrewMember* Member(int x, int y, const std::string& name) {
        return LandPerson(x, y, NewPerson(1000, name));
    }

    // The constructor draws damage, element and arming at random. They are overwritten here so
    // that a test depends only on the kind of trap and the state it asks for.
    template <class T> T* Armed(int x, int y, bool active = true) {
        T* trap = Spawn<T>(planet, x, y);
        trap->active = active;
        trap->elem = &Testium;
        trap->damage = 7;
        return trap;
    }

    // Holds only for crew made by Member, whose health starts at 1000. A test that sets Phys by
    // hand must read it directly instead.
    static int Lost(const CrewMember* m) { return 1000 - m->Health[Phys]; }

    // Counts lines that contain the text, not occurrences of it, so a line holding it twice still
    // counts once.
    int LinesWith(const std::string& text) const {
        return static_cast<int>(std::count_if(log.Lines.begin(), log.Lines.end(), [&](auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }
};
} // namespace

TEST_F(TrapTest, ConstructorDrawsDamageThenElementThenArming) {
    for (uint32_t s = 1; s <= 20; ++s) {
        // The expected values are drawn by hand from the seed, then the same seed is set again for
        // the constructor. An extra draw or a changed order in the constructor would shift the
        // sequence and fail here. With Risk 30 the damage bounds are 10 and 30 / 3 + 10 = 20.
        SeedRandom(s);
        const int damage = uniform(10, 30 / 3 + 10);
        Element* element = RandomElement();
        const bool active = dice(1, 1) == 0;
        SeedRandom(s);
        Trap* trap = Spawn<DemoTrap>(planet, 3, 3);
        EXPECT_EQ(trap->damage, damage) << s;
        EXPECT_EQ(trap->elem, element) << s;
        EXPECT_EQ(trap->active, active) << s;
    }
}

TEST_F(TrapTest, RandomTrapMapsTheDiceToTheKinds) {
    int counts[4] = {0, 0, 0, 0};
    for (uint32_t s = 1; s <= 400; ++s) {
        SeedRandom(s);
        // The result doubles as an index into matches and counts, so those arrays must keep the
        // order of the kinds. With weights 3, 3, 1, 1 the expected counts over 400 seeds are about
        // 150, 150, 50 and 50, which leaves the comparisons below a wide margin.
        const int kind = dice(3, 3, 1, 1);
        SeedRandom(s);
        Trap* trap = RandomTrap(planet, 4, 4);
        const bool matches[4] = {
            dynamic_cast<DemoTrap*>(trap) != nullptr, dynamic_cast<ExplosiveTrap*>(trap) != nullptr,
            dynamic_cast<TriggerTrap*>(trap) != nullptr, dynamic_cast<FumesTrap*>(trap) != nullptr};
        ASSERT_TRUE(matches[kind]) << "seed " << s << " kind " << kind;
        ++counts[kind];
        // All 400 traps pile up on one cell, so the newest must be the last entry in its cache.
        EXPECT_EQ(planet->Cache[4][4].back(), trap);
    }
    EXPECT_GT(counts[0], counts[2]);
    EXPECT_GT(counts[1], counts[3]);
}

TEST_F(TrapTest, HiddenKindsLookLikeTheFloorAndFumesVentsShow) {
    // The floor is laid before the traps are spawned, because their look is compared with this
    // glyph.
    PlaceNewTile(planet, 5, 5, false, true, VaultFloorGlyph, Ground);
    Trap* hidden[] = {Armed<DemoTrap>(5, 5), Armed<ExplosiveTrap>(5, 5), Armed<TriggerTrap>(5, 5)};
    for (Trap* trap : hidden) {
        EXPECT_EQ(trap->Glyph.c, VaultFloorGlyph.c);
        EXPECT_EQ(trap->Glyph.BGColor.b, VaultFloorGlyph.BGColor.b);
        EXPECT_EQ(trap->Description(), "");
    }
    auto* vent = Armed<FumesTrap>(5, 5);
    EXPECT_EQ(vent->Glyph.c, '^');
    EXPECT_EQ(vent->Glyph.Color.r, 255);
    EXPECT_EQ(vent->Glyph.BGColor.b, VaultFloorGlyph.BGColor.b);
    EXPECT_GE(vent->FumeColor.r, 100);
    EXPECT_EQ(vent->Description(), "Generate fumes and Testium");
    // A cloud is built from its vent: it starts on the vent's cell, takes the fume colour as its
    // background and names the same element.
    auto* cloud = Spawn<Fumes>(vent);
    EXPECT_EQ(cloud->x, 5);
    EXPECT_EQ(cloud->Glyph.c, FumesGlyph.c);
    EXPECT_EQ(cloud->Glyph.BGColor.g, vent->FumeColor.g);
    EXPECT_EQ(cloud->Glyph.Color.b, 255);
    EXPECT_EQ(cloud->Live, 5);
    EXPECT_EQ(cloud->Description(), "Dangerous fumes and Testium");
}

TEST_F(TrapTest, EachKindMeetsCrewAndMonsters) {
    enum Kind { Demo, Explosive, Trigger, Vent, Cloud };
    struct Case {
        const char* what;
        Kind kind;
        bool active;
        bool crewMover;
        bool blocks;
        bool struck;      // the crew mover loses health / the monster mover dies
        bool trapRemains; // the trap or cloud is still on the map
    };
    // Read a row as one step from (4, 5) to (5, 5). For "armed explosive, crew" the step is
    // refused, the mover stays at x 4, health falls from 1000 to 993 with one "Ada tested" line,
    // and the trap is gone. The arming flag does not matter to a trigger touched by crew, nor to a
    // cloud, which strikes even when its vent is unarmed.
    const Case cases[] = {
        {"armed demo, crew", Demo, true, true, false, true, true},
        {"armed demo, monster", Demo, true, false, false, false, true},
        {"unarmed demo, crew", Demo, false, true, false, false, true},
        {"armed explosive, crew", Explosive, true, true, true, true, false},
        {"armed explosive, monster", Explosive, true, false, true, true, false},
        {"unarmed explosive, crew", Explosive, false, true, false, false, true},
        {"unarmed explosive, monster", Explosive, false, false, false, false, true},
        {"unarmed trigger, crew", Trigger, false, true, false, false, false},
        {"armed trigger, monster", Trigger, true, false, false, false, true},
        {"armed vent, crew", Vent, true, true, false, false, true},
        {"armed vent, monster", Vent, true, false, false, false, true},
        {"cloud of an unarmed vent, crew", Cloud, false, true, false, true, true},
        {"cloud of an armed vent, monster", Cloud, true, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own planet and log, or lines and traps of earlier cases would count
        // in this one.
        SetUp();
        // The casts are needed because the two branches have different pointer types and the
        // conditional operator does not look for a common base.
        GameObject* mover = c.crewMover ? static_cast<GameObject*>(Member(4, 5, "Ada"))
                                        : static_cast<GameObject*>(Spawn<DemoUnit>(planet, 4, 5));
        GameObject* trap = nullptr;
        switch (c.kind) {
        case Demo:
            trap = Armed<DemoTrap>(5, 5, c.active);
            break;
        case Explosive:
            trap = Armed<ExplosiveTrap>(5, 5, c.active);
            break;
        case Trigger:
            trap = Armed<TriggerTrap>(5, 5, c.active);
            break;
        case Vent:
            trap = Armed<FumesTrap>(5, 5, c.active);
            break;
        case Cloud:
            // The vent stands at (9, 9), away from the mover, and only its cloud is moved into the
            // path. The step therefore meets the cloud alone.
            trap = Spawn<Fumes>(Armed<FumesTrap>(9, 9, c.active));
            trap->Relocate(5, 5);
            break;
        }
        // Touching the trap's cell through the one movement rule.
        const bool moved = mover->step(1, 0);
        EXPECT_EQ(moved, !c.blocks);
        EXPECT_EQ(mover->x, c.blocks ? 4 : 5);
        EXPECT_EQ(trap->OnMap(), c.trapRemains);
        if (c.crewMover) {
            auto* member = static_cast<CrewMember*>(mover);
            EXPECT_EQ(Lost(member), c.struck ? 7 : 0);
            EXPECT_EQ(LinesWith("Ada tested"), c.struck ? 1 : 0);
        } else {
            EXPECT_EQ(!mover->OnMap(), c.struck);
        }
        EXPECT_EQ(LinesWith("intrusion alert"), c.kind == Trigger && c.crewMover ? 1 : 0);
        // A hidden demo trap shows itself as '^' only once it has struck; a monster passing or an
        // unarmed trap leaves it looking like floor.
        if (c.kind == Demo) {
            EXPECT_EQ(trap->Glyph.c == '^', c.struck);
        }
        TearDown();
    }
}

TEST_F(TrapTest, ArmedDemoTrapStrikesEveryComradeAlike) {
    auto* trap = Armed<DemoTrap>(5, 5);
    CrewMember* first = Member(5, 4, "Ada");
    CrewMember* second = Member(5, 6, "Bo");
    // Calling blockmove directly leaves both members where they stand. The trap stays armed after
    // the first strike, so the second member loses the same 7.
    EXPECT_FALSE(trap->blockmove(first));
    EXPECT_FALSE(trap->blockmove(second));
    EXPECT_EQ(Lost(first), 7);
    EXPECT_EQ(Lost(second), 7);
    EXPECT_TRUE(trap->OnMap());
    EXPECT_TRUE(trap->active);
}

TEST_F(TrapTest, ExplosionInACornerHitsOnlyTheCellsInsideTheMap) {
    auto* trap = Armed<ExplosiveTrap>(0, 0);
    // Chosen so that the blast's added 100 overflows the byte: 200 + 100 = 300, which wraps to 44.
    // It must be set before redBefore is filled.
    planet->Tiles[1][1].Glyph.BGColor.r = 200;
    std::vector<uint8_t> redBefore;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) redBefore.push_back(planet->Tiles[i][j].Glyph.BGColor.r);
    DemoUnit* mover = Spawn<DemoUnit>(planet, 1, 0);
    DemoUnit* bystander = Spawn<DemoUnit>(planet, 0, 1);
    CrewMember* near = Member(1, 1, "Ada");
    CrewMember* far = Member(2, 2, "Bo");
    // Two cells from the trap, so just beyond a blast that reaches one cell each way. From (0, 0)
    // that leaves only the four cells with both coordinates below 2.
    DemoUnit* outside = Spawn<DemoUnit>(planet, 0, 2);

    // The mover never enters the trap's cell, but it dies all the same because (1, 0) lies within
    // the blast.
    EXPECT_FALSE(mover->step(-1, 0));
    EXPECT_FALSE(trap->OnMap());
    EXPECT_FALSE(mover->OnMap());
    EXPECT_FALSE(bystander->OnMap());
    EXPECT_TRUE(outside->OnMap());
    EXPECT_EQ(Lost(near), 7);
    EXPECT_EQ(Lost(far), 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const uint8_t before = redBefore[i * 3 + j];
            const uint8_t expected = (i < 2 && j < 2) ? static_cast<uint8_t>(before + 100) : before;
            EXPECT_EQ(planet->Tiles[i][j].Glyph.BGColor.r, expected) << i << "," << j;
        }
    EXPECT_EQ(planet->Tiles[1][1].Glyph.BGColor.r, 44);
}

TEST_F(TrapTest, ExplosionTreatsEveryoneInACellOnceWhileTheyDie) {
    auto* trap = Armed<ExplosiveTrap>(5, 5);
    std::vector<DemoUnit*> pack;
    // Several victims share a cell because the dying leave its list during the blast. A loop over
    // the live list could skip the neighbour of each one removed.
    for (int i = 0; i < 3; ++i) pack.push_back(Spawn<DemoUnit>(planet, 6, 6));
    std::vector<CrewMember*> doomed;
    for (const char* name : {"Ada", "Bo", "Cy"}) {
        CrewMember* member = Member(4, 4, name);
        // The blast takes the last of their health: the generic death rule always fires at 0.
        member->Health[Phys] = 7;
        doomed.push_back(member);
    }
    // The member who sets off the trap also stands in the blast, and must still be struck just
    // once, as the count of one line per name checks.
    EXPECT_TRUE(trap->blockmove(doomed[0]));
    for (DemoUnit* monster : pack) EXPECT_FALSE(monster->OnMap());
    for (CrewMember* member : doomed) {
        EXPECT_EQ(member->Health[Phys], 0) << member->Who->name;
        EXPECT_FALSE(member->OnMap()) << member->Who->name;
        EXPECT_EQ(LinesWith(member->Who->name + " tested"), 1) << member->Who->name;
    }
    EXPECT_TRUE(planet->Cache[4][4].empty());
    EXPECT_TRUE(planet->Cache[6][6].empty());
    EXPECT_TRUE(LandedCrew.empty());
    EXPECT_FALSE(trap->OnMap());
}

TEST_F(TrapTest, AlarmArmsAboutHalfOfAllTrapsOnce) {
    auto* alarm = Armed<TriggerTrap>(5, 5, false);
    std::vector<Trap*> others;
    // Fills row 10 with 20 traps and row 11 with the other 10, clear of the alarm at (5, 5).
    for (int i = 0; i < 30; ++i) others.push_back(Armed<DemoTrap>(i % 20, 10 + i / 20, false));
    auto* alreadyArmed = Armed<ExplosiveTrap>(15, 15, true);
    CrewMember* member = Member(5, 4, "Ada");

    EXPECT_FALSE(alarm->blockmove(member));
    EXPECT_TRUE(alarm->triggered);
    EXPECT_FALSE(alarm->OnMap());
    EXPECT_EQ(LinesWith("Ada activated some sort of intrusion alert"), 1);
    const auto armed =
        std::count_if(others.begin(), others.end(), [](Trap* t) { return t->active; });
    // About 15 of 30 are expected; the wide bounds accept 6 to 24, so the test does not hang on
    // one exact sequence.
    EXPECT_GT(armed, 5);
    EXPECT_LT(armed, 25);
    EXPECT_TRUE(alreadyArmed->active);
    // A second touch does nothing: the alarm has gone off.
    EXPECT_FALSE(alarm->blockmove(member));
    EXPECT_EQ(LinesWith("intrusion alert"), 1);
}

TEST_F(TrapTest, VentReleasesCloudsHalfOfItsTurns) {
    auto* vent = Armed<FumesTrap>(5, 5, false);
    int clouds = 0;
    for (int turn = 1; turn <= 100; ++turn) {
        const size_t before = planet->Objects.size();
        // Only the vent is processed, so its clouds neither drift nor fade. That is why the cell
        // ends up holding every cloud plus the vent itself. The turn costs 50 energy whether or
        // not a cloud comes out, and an unarmed vent releases them too.
        vent->process();
        EXPECT_EQ(vent->Energy, -50 * turn);
        clouds += static_cast<int>(planet->Objects.size() - before);
    }
    EXPECT_GT(clouds, 30);
    EXPECT_LT(clouds, 70);
    EXPECT_EQ(planet->Cache[5][5].size(), static_cast<size_t>(clouds + 1));
}

TEST_F(TrapTest, CloudActsSevenTimesWhereverItCanGo) {
    for (bool hemmedIn : {false, true}) {
        SCOPED_TRACE(hemmedIn ? "hemmed in" : "in the open");
        SetUp();
        if (hemmedIn)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx || dy)
                        PlaceNewTile(planet, 10 + dx, 10 + dy, true, false, FloorGlyph, Peak);
        auto* cloud = Spawn<Fumes>(Armed<FumesTrap>(10, 10));
        // Live starts at 5 and ends at -2 after seven actions. The cloud is still on the map
        // before the seventh, when Live is -1, and leaves during it. Being unable to move must not
        // lengthen or shorten that life.
        for (int action = 1; action <= 7; ++action) {
            EXPECT_TRUE(cloud->OnMap()) << "before action " << action;
            cloud->process();
            if (hemmedIn) {
                EXPECT_EQ(cloud->x, 10);
                EXPECT_EQ(cloud->y, 10);
            }
            // A cloud drifts at most one cell per action, so its distance from the start cannot
            // exceed the number of actions.
            EXPECT_LE(std::abs(cloud->x - 10), action);
        }
        EXPECT_FALSE(cloud->OnMap());
        EXPECT_EQ(cloud->Live, -2);
        TearDown();
    }
}

TEST_F(TrapTest, HemmedInCloudActsOnTheVeryNextTick) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) PlaceNewTile(planet, 10 + dx, 10 + dy, true, false, FloorGlyph, Peak);
    auto* cloud = Spawn<Fumes>(Armed<FumesTrap>(10, 10));
    // A refused step costs nothing, so the energy only ever falls by whole steps in place.
    for (int action = 0; action < 7; ++action) {
        cloud->process();
        // The remainder test also works below zero: -150 % 50 is 0 in C++, while a charge for a
        // refused step that was not a multiple of 50 would show up here.
        EXPECT_EQ(cloud->Energy % 50, 0);
        EXPECT_LE(cloud->Energy, 0);
    }
}
