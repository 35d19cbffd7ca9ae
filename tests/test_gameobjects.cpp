// The one movement rule and leaving the map, on a small hand-made planet: who is asked, who
// enters, what it costs, and the treasure and described objects that stand in the way or not.
#include "gameobjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai.h"
#include "crew.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "ui.h"

namespace {

// Something that stands on a cell and reports how often it was walked into.
class Spy : public GameObject {
  public:
    // A null map is allowed, as in the FirstObjectNear test: such a spy only lends its coordinates
    // and is never listed on any map.
    Spy(Map* aMap, int ax, int ay, bool stops)
        : GameObject(aMap, ax, ay, FloorGlyph), stops(stops) {}
    bool stops;
    // Raised before onAsk runs, so the count holds even when the callback kills this spy.
    int asked = 0;
    // A spy the map owns.
    static Spy* Place(Map& map, int x, int y, bool stops) { return Spawn<Spy>(&map, x, y, stops); }
    // Runs in the middle of the mover's step, which lets a test kill or spawn objects while the
    // cell is still being asked.
    std::function<void(GameObject*)> onAsk;
    // True refuses the mover. The stops flag is read after onAsk, which may have called die() on
    // this spy; that works because the dead are not freed before FreeDeparted.
    bool blockmove(GameObject* mover) override {
        ++asked;
        if (onAsk) onAsk(mover);
        return stops;
    }
    std::string Description() override { return "spy"; }
};

class Walker : public Unit {
  public:
    using Unit::Unit;
    std::string Description() override { return "walker"; }
};

// A 10 × 10 field of ground with one wall at (7, 7) and the shuttle at (2, 2).
class Field : public PlanetTest {
  protected:
    Field() : PlanetTest(99) {}
    // Loot is global and outlives a test, so it starts from 0 here; the tests compare it with the
    // exact value of what was picked up.
    void SetUp() override {
        StartOnPlain(10, 10);
        Wall(7, 7);
        Loot = 0;
    }

    CrewMember* Land(int x, int y) { return LandPerson(x, y, ::NewPerson()); }
    // This is the map's own list, not a copy: it changes with every step, spawn and death, and a
    // test that wants to sort it must copy it first.
    const std::vector<GameObject*>& Cell(int x, int y) const { return planet->Cache[x][y]; }
    // Compares addresses only and never looks into the object, so it can be asked about one that
    // has already died.
    bool Listed(const GameObject* object) const {
        const auto& all = planet->Objects;
        return std::find(all.begin(), all.end(), object) != all.end();
    }
};

TEST_F(Field, WalkingIntoTwoTreasuresCollectsBothAndEnters) {
    CrewMember* member = Land(4, 4);
    auto* first = Spawn<NormalLoot>(planet, 5, 4);
    auto* second = Spawn<NiceLoot>(planet, 5, 4);
    EXPECT_TRUE(member->step(1, 0));
    // Both treasures are gone from the map by now, but their values can still be read because
    // nothing has called FreeDeparted.
    EXPECT_EQ(Loot, first->Value + second->Value);
    EXPECT_FALSE(first->OnMap());
    EXPECT_FALSE(second->OnMap());
    EXPECT_FALSE(Listed(first));
    EXPECT_FALSE(Listed(second));
    EXPECT_EQ(Cell(5, 4), std::vector<GameObject*>{member});
    EXPECT_TRUE(Cell(4, 4).empty());
    // The member goes from 0 to -50: a step that succeeds is charged even when there is no energy
    // in hand.
    EXPECT_EQ(member->Energy, -50);
}

// Each treasure a crew member takes is told with who took it and what it is worth; a monster
// walking over treasure says nothing, as it takes nothing.
TEST_F(Field, EveryTreasureTakenIsToldWithWhoAndItsWorth) {
    Man* person = NewPerson();
    person->name = "Ann Lee";
    CrewMember* member = LandPerson(4, 4, person);
    auto* first = Spawn<NormalLoot>(planet, 5, 4);
    auto* second = Spawn<NiceLoot>(planet, 5, 4);
    auto* monster = Spawn<Walker>(planet, 1, 6, MonsterGlyph);
    Spawn<NormalLoot>(planet, 2, 6);
    // Cleared after the landing and the spawns, so that only lines from the two steps below are
    // compared.
    log.Lines.clear();
    EXPECT_TRUE(monster->step(1, 0));
    EXPECT_TRUE(member->step(1, 0));
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{
                  "Ann Lee picked up vessari treasure worth " + std::to_string(first->Value) + "$",
                  "Ann Lee picked up vessari treasure worth " + std::to_string(second->Value) + "$",
              }));
}

TEST_F(Field, MonsterStopsTheWalkerButTheTreasureIsStillTaken) {
    CrewMember* member = Land(4, 4);
    auto* monster = Spawn<Walker>(planet, 5, 5, MonsterGlyph);
    // Spawned after the monster, so it stands behind it in the cell: it is collected only if step
    // goes on asking after the first refusal.
    auto* treasure = Spawn<NormalLoot>(planet, 5, 5);
    EXPECT_FALSE(member->step(1, 1));
    EXPECT_EQ(Loot, treasure->Value);
    EXPECT_FALSE(treasure->OnMap());
    EXPECT_EQ(member->x, 4);
    EXPECT_EQ(member->Energy, 0);
    EXPECT_EQ(Cell(5, 5), std::vector<GameObject*>{monster});
}

TEST_F(Field, MonsterWalksOverTreasureAndLeavesIt) {
    auto* monster = Spawn<Walker>(planet, 4, 4, MonsterGlyph);
    auto* treasure = Spawn<NormalLoot>(planet, 4, 5);
    EXPECT_TRUE(monster->step(0, 1));
    EXPECT_TRUE(treasure->OnMap());
    EXPECT_EQ(Loot, 0);
    // The one who enters is appended, so the cell keeps its order of arrival.
    EXPECT_EQ(Cell(4, 5), (std::vector<GameObject*>{treasure, monster}));
}

TEST_F(Field, ShuttleRefusesEveryoneFreeOfChargeButTheOthersThereAreAsked) {
    CrewMember* member = Land(3, 3);
    // This spy would let the member in, so the refusal can only come from the shuttle, and the
    // spy's count shows that the refusal did not cut the asking short.
    auto* spy = Spawn<Spy>(planet, 2, 2, false);
    EXPECT_FALSE(member->step(-1, -1));
    EXPECT_EQ(spy->asked, 1);
    EXPECT_EQ(member->Energy, 0);
    EXPECT_EQ(member->x, 3);
}

TEST_F(Field, WallsAndTheEdgeRefuseWithoutAskingAnyone) {
    auto* onWall = Spawn<Spy>(planet, 7, 7, false);
    // The first case steps from (6, 6) onto the wall at (7, 7), where the spy stands. The other
    // four leave the 10 × 10 field, to x = -1, x = 10, y = -1 and y = 10.
    struct Case {
        int x, y, dx, dy;
    } cases[] = {{6, 6, 1, 1}, {0, 3, -1, 0}, {9, 3, 1, 0}, {3, 0, 0, -1}, {3, 9, 0, 1}};
    for (const Case& c : cases) {
        Walker* walker = Spawn<Walker>(planet, c.x, c.y, FloorGlyph);
        EXPECT_FALSE(walker->step(c.dx, c.dy)) << c.x << "," << c.y;
        EXPECT_EQ(walker->Energy, 0);
        walker->die();
    }
    EXPECT_EQ(onWall->asked, 0);
}

TEST_F(Field, AUnitNeverStepsInPlace) {
    Walker* walker = Spawn<Walker>(planet, 4, 4, FloorGlyph);
    // The target would be the walker's own cell, where the walker itself is among the objects to
    // be asked.
    EXPECT_FALSE(walker->step(0, 0));
    EXPECT_EQ(walker->Energy, 0);
}

TEST_F(Field, EveryoneStandingThereIsAskedOnceWhateverHappensOnTheWay) {
    Walker* walker = Spawn<Walker>(planet, 4, 4, FloorGlyph);
    auto* first = Spawn<Spy>(planet, 5, 4, false);
    auto* doomed = Spawn<Spy>(planet, 5, 4, false);
    auto* last = Spawn<Spy>(planet, 5, 4, false);
    Spy* newcomer = nullptr;
    // The cell changes while step is working through it: two objects leave and one arrives. Going
    // through the live list by position could skip the last spy or reach the newcomer, so step has
    // to settle whom to ask at the start and still pass over those who died before their turn.
    first->onAsk = [&](GameObject*) {
        first->die(); // leaving the cell reorders it
        doomed->die();
        newcomer = Spawn<Spy>(planet, 5, 4, false);
    };
    EXPECT_TRUE(walker->step(1, 0));
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(doomed->asked, 0) << "killed before its turn came";
    EXPECT_EQ(last->asked, 1);
    ASSERT_NE(newcomer, nullptr);
    EXPECT_EQ(newcomer->asked, 0) << "arrived after the step began";
    EXPECT_EQ(walker->x, 5);
}

TEST_F(Field, AMoverKilledOnTheWayStaysOffTheMap) {
    Walker* walker = Spawn<Walker>(planet, 4, 4, FloorGlyph);
    auto* trap = Spawn<Spy>(planet, 5, 4, false);
    // The trap itself answers false, so the step can fail only because the mover is dead. Without
    // a check after the asking, step would put the dead walker into the new cell.
    trap->onAsk = [](GameObject* mover) { mover->die(); };
    EXPECT_FALSE(walker->step(1, 0));
    EXPECT_FALSE(walker->OnMap());
    EXPECT_EQ(Cell(5, 4), std::vector<GameObject*>{trap});
    EXPECT_TRUE(Cell(4, 4).empty());
}

TEST_F(Field, DyingLeavesBothListsAndEveryonesAim) {
    auto* a = Spawn<NormalLoot>(planet, 6, 6);
    auto* b = Spawn<NormalLoot>(planet, 6, 6);
    auto* c = Spawn<NormalLoot>(planet, 6, 6);
    Walker* hunter = Spawn<Walker>(planet, 1, 1, FloorGlyph);
    hunter->SetTarget(b);
    planet->Selected = b;
    b->die();
    b->die(); // a second death changes nothing
    EXPECT_FALSE(b->OnMap());
    EXPECT_EQ(hunter->Target(), nullptr);
    EXPECT_EQ(planet->Selected, nullptr);
    // Objects closes the gap left by b without moving the others. The cell gives no such promise,
    // which is why its contents are sorted before they are compared.
    const std::vector<GameObject*> expected{Shuttle, a, c, hunter};
    EXPECT_EQ(planet->Objects, expected) << "the others keep their order";
    // A copy, so that sorting by address does not disturb the map's own cell.
    auto cell = Cell(6, 6);
    std::sort(cell.begin(), cell.end());
    std::vector<GameObject*> left{a, c};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(cell, left);
}

// The fallen are freed at the next FreeDeparted, as soon as only references name them; a
// reference then reads as gone, even once the freed object's slot holds a newcomer. The
// player's character and the shuttle stay, named by module-level state.
TEST_F(Field, TheDepartedAreFreedAndTheirReferencesReadAsGone) {
    auto* taken = Spawn<NormalLoot>(planet, 6, 6);
    auto* kept = Spawn<NormalLoot>(planet, 5, 5);
    const ObjectRef takenRef(taken), keptRef(kept);
    const Ref<NormalLoot> typed(taken);
    LandPlayer(4, 4);
    Walker* hunter = Spawn<Walker>(planet, 1, 1, FloorGlyph);
    hunter->SetTarget(taken);
    taken->die();
    EXPECT_EQ(takenRef.get(), taken) << "not freed before the next FreeDeparted";
    // The player and the shuttle die before the same FreeDeparted as the treasure, so the checks
    // below show that being off the map is not enough for these two to be freed.
    ThePlayer->die();
    Shuttle->die();
    // From here on the raw pointer taken dangles; the checks below go only through the references.
    planet->FreeDeparted();
    EXPECT_EQ(takenRef.get(), nullptr);
    EXPECT_EQ(typed.get(), nullptr);
    EXPECT_EQ(hunter->Target(), nullptr) << "told when its target fell";
    EXPECT_EQ(keptRef.get(), kept);
    EXPECT_EQ(ObjectRef(ThePlayer).get(), ThePlayer);
    EXPECT_FALSE(ThePlayer->OnMap());
    EXPECT_EQ(ObjectRef(Shuttle).get(), Shuttle);
    // Newcomers take the freed slots, never the old references.
    for (int i = 0; i < 8; ++i) Spawn<NormalLoot>(planet, 3, 3);
    EXPECT_EQ(takenRef.get(), nullptr);
    // Spawn appends to Objects, so back() is the last newcomer. Its key must differ from the old
    // one even where the storage is the same, or an old reference would find the wrong object.
    EXPECT_NE(takenRef.Key(), ObjectRef(planet->Objects.back()).Key());
    EXPECT_EQ(ObjectRef().get(), nullptr);
}

TEST_F(Field, TreasureIsWorthWhatItSays) {
    // The values are drawn at random, so the limits are tried on 200 of each kind.
    for (int i = 0; i < 200; ++i) {
        auto* common = Spawn<NormalLoot>(planet, 1, 1);
        ASSERT_GE(common->Value, 10);
        ASSERT_LE(common->Value, 99);
        ASSERT_EQ(common->Description(),
                  "Common vessari \ndevices\n approx. cost: " + std::to_string(common->Value));
        auto* nice = Spawn<NiceLoot>(planet, 1, 1);
        ASSERT_GE(nice->Value, 10000);
        ASSERT_LE(nice->Value, 99000);
        ASSERT_EQ(nice->Value % 1000, 0);
        ASSERT_NE(std::find(std::begin(NiceLoot::Items), std::end(NiceLoot::Items), nice->Glyph.c),
                  std::end(NiceLoot::Items));
        // Only half the value is told, as a lower bound: an artifact worth 37000 reads "> 18500".
        // Whole thousands halve without a remainder.
        ASSERT_EQ(nice->Description(),
                  "Unknown vessari \nartifact\n approx. cost > " + std::to_string(nice->Value / 2));
    }
}

// The lookup around a cell must find what a walk through Objects in their order finds: on a
// crowded map (looked up cell by cell) and a sparse one (walked), with the dead gone, near the
// edges, and among several objects on one cell.
TEST(FirstObjectNear, FindsTheFirstOfObjectsInOrderWithinTheRange) {
    // On 40 × 30 = 1200 cells, 700 objects crowd the map and 30 leave it nearly empty, so both
    // ways of searching are compared with the plain walk.
    for (const int objects : {700, 30}) {
        SCOPED_TRACE(std::to_string(objects) + " objects, seed 7");
        SeedRandom(7);
        Map map(40, 30);
        std::vector<Spy*> spies;
        for (int i = 0; i < objects; ++i)
            spies.push_back(Spy::Place(map, uniform(0, 40), uniform(0, 30), i % 3 == 0));
        // The same spy may be drawn twice, which is harmless as a second death changes nothing.
        // The pointers stay valid because FreeDeparted is not called here.
        for (int i = 0; i < objects / 5; ++i) spies[uniform(0, objects)]->die();
        const auto wanted = [](GameObject* object) { return static_cast<Spy*>(object)->stops; };
        for (int q = 0; q < 60; ++q) {
            // The centre belongs to no map and so cannot be found itself. Every fourth query lies
            // on the left edge and every fifth on the bottom one; q = 0, 20 and 40 fall in the
            // corner (0, 29).
            Spy center(nullptr, q % 4 == 0 ? 0 : uniform(0, 40), q % 5 == 0 ? 29 : uniform(0, 30),
                       false);
            // Ranges run from 1 to 9 and the limit is exclusive: range 1 covers the centre's own
            // cell alone, range 2 adds its eight neighbours.
            const int range = 1 + q % 9;
            GameObject* expected = nullptr;
            // The first match in the order of Objects is wanted, not the nearest one.
            for (GameObject* object : map.Objects)
                if (distance(object, &center) < range && wanted(object)) {
                    expected = object;
                    break;
                }
            ASSERT_EQ(map.FirstObjectNear(&center, range, wanted), expected)
                << "around " << center.x << "," << center.y << " within " << range;
        }
    }
}

TEST(Distance, IsTheLargerOfTheTwoDifferences) {
    // From a to b the differences are 4 and 1, giving 4; from a to c they are 1 and 1, so a
    // diagonal neighbour is as near as a straight one.
    CustomGameObject a(nullptr, 3, 4), b(nullptr, 7, 5), c(nullptr, 4, 5);
    EXPECT_EQ(distance(&a, &b), 4);
    EXPECT_EQ(distance(&a, &c), 1);
    EXPECT_EQ(distance(&a, &a), 0);
}

TEST_F(Field, ObjectsShowInViewAndTheShuttleOnceSeen) {
    TCOD_console_t con = TCOD_console_new(10, 10);
    auto* treasure = Spawn<NormalLoot>(planet, 5, 5);
    const auto drawn = [&](int x, int y) { return TCOD_console_get_char(con, x, y); };
    TCOD_console_clear(con);
    treasure->render(con, 0, 0);
    Shuttle->render(con, 0, 0);
    EXPECT_EQ(drawn(5, 5), ' ');
    EXPECT_EQ(drawn(2, 2), ' ');
    // The treasure needs its tile lighted, while for the shuttle an explored tile is enough,
    // though it is not lighted now.
    planet->Tiles[5][5].lighted = true;
    planet->Tiles[2][2].explored = true;
    // The last two arguments shift the drawing: the treasure at (5, 5) appears at (5 + 1, 5 + 2) =
    // (6, 7).
    treasure->render(con, 1, 2);
    Shuttle->render(con, 0, 0);
    EXPECT_EQ(drawn(6, 7), LootGlyph.c);
    EXPECT_EQ(drawn(2, 2), ShuttleGlyph.c);
    TCOD_console_delete(con);
}

} // namespace
