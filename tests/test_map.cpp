// The map container: tiles and templates, drawing the window, the crew's field of view held
// against a plain recomputation, the free-cell draw and the energy clock's ticks.
#include "map.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "crew.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "gameobjects.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "player.h"
#include "ui.h"
#include "vault.h"

namespace {

bool SameColor(TCOD_color_t a, TCOD_color_t b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// --- tiles ---------------------------------------------------------------------------------------

TEST(Tiles, OutsideTheMapIsBlockedAndObjectsDoNotBlock) {
    // Valid cells run from x 0 to 4 and y 0 to 3, so each probe below lies one step past a
    // different edge. A query there has to answer "blocked" instead of indexing the tile array.
    Map map(5, 4);
    EXPECT_TRUE(map.blocked(-1, 0));
    EXPECT_TRUE(map.blocked(5, 0));
    EXPECT_TRUE(map.blocked(0, 4));
    EXPECT_TRUE(map.blocked(0, -1));
    Spawn<CustomGameObject>(&map, 1, 1, ShuttleGlyph, "shuttle");
    EXPECT_FALSE(map.blocked(1, 1));
    // The first flag is blocked and the second transparent: a tile can stop movement while sight
    // passes over it, as water does.
    PlaceNewTile(&map, 2, 2, true, true, FloorGlyph, Water);
    EXPECT_TRUE(map.blocked(2, 2));
}

TEST(Tiles, AFreshMapIsOpenFloorEverywhere) {
    Map map(6, 5);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y) {
            const Tile& t = map.Tiles[x][y];
            ASSERT_EQ(t.x, x);
            ASSERT_EQ(t.y, y);
            ASSERT_EQ(t.Owner, &map);
            ASSERT_FALSE(t.blocked);
            ASSERT_TRUE(t.transparent);
            ASSERT_EQ(t.Glyph.c, FloorGlyph.c);
            // The default type is Water although the tile is open. Type alone does not block; a
            // tile becomes blocked when generate() or PlaceNewTile sets the flag.
            ASSERT_EQ(t.Type, Water);
        }
}

TEST(Tiles, TemplateTileTakesTerrainButNoneOfTheHistory) {
    Map map(5, 5);
    Tile pattern;
    EXPECT_EQ(pattern.Owner, nullptr);
    EXPECT_EQ(pattern.Glyph.c, BlackGlyph.c);
    EXPECT_EQ(pattern.Type, Water);
    SeedRandom(3);
    pattern.generate(Tree);
    // Each of these flags is given the opposite of what the placed tile must have, so a plain copy
    // of the whole pattern would fail one of the checks below.
    pattern.explored = pattern.lighted = pattern.vaulted = true;
    pattern.useful = false;
    PlaceNewTile(&map, 3, 1, pattern);
    const Tile& t = map.Tiles[3][1];
    EXPECT_EQ(t.Owner, &map);
    EXPECT_EQ(t.x, 3);
    EXPECT_EQ(t.y, 1);
    EXPECT_TRUE(t.blocked);
    EXPECT_FALSE(t.transparent);
    EXPECT_EQ(t.Type, Tree);
    EXPECT_EQ(t.Glyph.c, '#');
    EXPECT_TRUE(SameColor(t.Glyph.BGColor, pattern.Glyph.BGColor));
    // The dark look has to be worked out from the pattern's lit glyph on placement. generate()
    // leaves DarkGlyph as it was, as the next test checks, so copying the pattern's own would give
    // a stale colour.
    EXPECT_TRUE(SameColor(t.DarkGlyph.BGColor, pattern.Glyph.Darker().BGColor));
    EXPECT_FALSE(t.explored);
    EXPECT_FALSE(t.lighted);
    EXPECT_FALSE(t.vaulted);
    EXPECT_TRUE(t.useful);
}

TEST(Tiles, EachKindOfTerrainLooksAndBehavesItsWay) {
    struct Case {
        int kind;
        bool blocked, transparent;
        char c;
        TCOD_color_t fg;
        // Backgrounds vary from tile to tile, so each kind is held to a range of colours instead
        // of one value. Thirty tiles of each kind are drawn from a fixed seed, which keeps a
        // failure repeatable.
        std::function<bool(TCOD_color_t)> background;
    } cases[] = {
        {Water,
         true,
         true,
         '~',
         {255, 255, 255},
         [](TCOD_color_t bg) { return bg.r >= 100 || bg.g >= 100 || bg.b >= 100; }},
        {Sand,
         false,
         true,
         '.',
         {255, 255, 255},
         [](TCOD_color_t bg) { return bg.g >= 10 && bg.g < 100 && bg.r >= 100; }},
        {Ground,
         false,
         true,
         '.',
         {255, 255, 255},
         [](TCOD_color_t bg) { return bg.r < 50 && bg.g < 50 && bg.b < 50; }},
        {Peak,
         true,
         false,
         ' ',
         {255, 255, 255},
         [](TCOD_color_t bg) { return bg.r >= 100 && bg.g >= 100 && bg.b >= 100; }},
        {Tree, true, false, '#', {0, 0, 0}, [](TCOD_color_t bg) { return bg.g >= 100; }},
    };
    SeedRandom(21);
    for (const Case& c : cases)
        for (int i = 0; i < 30; ++i) {
            SCOPED_TRACE("seed 21, kind " + std::to_string(c.kind));
            Tile t;
            // Kept from before generate() to show that the call changes the lit glyph and leaves
            // the dark one alone.
            const Sym darkBefore = t.DarkGlyph;
            t.generate(c.kind);
            ASSERT_EQ(t.Type, c.kind);
            ASSERT_EQ(t.blocked, c.blocked);
            ASSERT_EQ(t.transparent, c.transparent);
            ASSERT_EQ(t.Glyph.c, static_cast<unsigned char>(c.c));
            ASSERT_TRUE(SameColor(t.Glyph.Color, c.fg));
            ASSERT_TRUE(c.background(t.Glyph.BGColor));
            ASSERT_TRUE(SameColor(t.DarkGlyph.BGColor, darkBefore.BGColor));
        }
}

// --- drawing -------------------------------------------------------------------------------------

class Drawing : public testing::Test {
  protected:
    // Each tile is marked explored and lighted by hand, so render shows its plain look without any
    // field of view being computed. The letter 'g' tells drawn map from the blank cells of the
    // console.
    void SetUp() override {
        con = TCOD_console_new(74, 30);
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 200; ++y) {
                Sym look = FloorGlyph;
                look.c = 'g';
                look.BGColor = {200, 100, 40};
                PlaceNewTile(&map, x, y, false, true, look, Ground);
                map.Tiles[x][y].explored = true;
                map.Tiles[x][y].lighted = true;
            }
    }
    void TearDown() override { TCOD_console_delete(con); }
    int Char(int x, int y) const { return TCOD_console_get_char(con, x, y); }
    TCOD_color_t Back(int x, int y) const { return TCOD_console_get_char_background(con, x, y); }

    Map map{200, 200};
    TCOD_console_t con = nullptr;
    // Belongs to no map and just gives render a position to centre on. At x 195 and y 3 it stands
    // close to the right and top edges of the 200 by 200 map, so the window would overrun both.
    CustomGameObject observer{nullptr, 195, 3};
};

// Vertically the window would start at 3 - 15 = -12 and is held at 0, so screen rows equal map
// rows. On the right nothing is held back: screen column 41 shows map column 158 + 41 = 199, the
// last one, and column 42 stays blank.
TEST_F(Drawing, WindowStopsAtTheLeftAndTopEdgesOnly) {
    map.render(con, &observer, 74, 30);
    // x1 = 195 - 37 = 158: 42 columns of map, the rest stays clear.
    EXPECT_EQ(Char(0, 0), 'g');
    EXPECT_EQ(Char(41, 29), 'g');
    EXPECT_EQ(Char(42, 0), ' ');
    EXPECT_EQ(Char(73, 29), ' ');
    // All tiles look alike, so one is marked to prove that the screen's corner really is map cell
    // (158,0).
    map.Tiles[158][0].Glyph.c = 'L';
    map.render(con, &observer, 74, 30);
    EXPECT_EQ(Char(0, 0), 'L');
}

// Screen column is map column minus 158, so tiles 160, 161 and 162 appear at columns 2, 3 and 4.
// The last is untouched and serves as the control.
TEST_F(Drawing, RememberedTilesAreDarkAndUnseenOnesBlack) {
    map.Tiles[160][1].lighted = false;
    // The tile stays lighted, so this also settles precedence: an unexplored tile is drawn black
    // even when its lighted flag is set.
    map.Tiles[161][1].explored = false;
    map.render(con, &observer, 74, 30);
    EXPECT_TRUE(SameColor(Back(2, 1), map.Tiles[160][1].DarkGlyph.BGColor));
    EXPECT_TRUE(SameColor(Back(3, 1), BlackGlyph.BGColor));
    EXPECT_EQ(Char(3, 1), BlackGlyph.c);
    EXPECT_TRUE(SameColor(Back(4, 1), {200, 100, 40}));
}

TEST_F(Drawing, ObjectsOverdrawInListOrderAndTheHighlightIsRed) {
    Sym first = FloorGlyph, second = FloorGlyph;
    first.c = '1';
    second.c = '2';
    Spawn<CustomGameObject>(&map, 170, 5, first, "first");
    // Shares the cell with the first object. The one spawned later is drawn later and is the one
    // that shows, at screen column 170 - 158 = 12.
    Spawn<CustomGameObject>(&map, 170, 5, second, "second");
    // The selected cell is given in map coordinates and must come out at screen cell (13,6).
    map.SelX = 171;
    map.SelY = 6;
    map.render(con, &observer, 74, 30);
    EXPECT_EQ(Char(12, 5), '2');
    EXPECT_TRUE(SameColor(Back(13, 6), {255, 0, 0}));
}

// --- field of view -------------------------------------------------------------------------------

// A fresh person's crew member stands wherever a test wants one; the player's character as well.
class Crewed : public PlanetTest {
  protected:
    Crewed() : PlanetTest(1234) {}
    // The order matters: the character needs a planet to land on. It starts at (1,1) with 0
    // energy, which the clock tests below build on.
    void SetUp() override {
        StartNewGame();
        MakePlanet(width, height);
        LandPlayer(1, 1);
    }
    CrewMember* Land(int x, int y) { return LandPerson(x, y, ::NewPerson()); }

    static constexpr int width = 80, height = 60;
};

// The plain recomputation: every cell's properties, then every cell read back per viewer.
struct PlainFov {
    // Owned by this struct: created in the constructor and freed in the destructor, apart from
    // whatever the map under test keeps for itself.
    TCOD_map_t fov;
    std::vector<std::vector<bool>> lit, explored;
    PlainFov(int w, int h)
        : fov(TCOD_map_new(w, h)), lit(w, std::vector<bool>(h)), explored(w, std::vector<bool>(h)) {
    }
    ~PlainFov() { TCOD_map_delete(fov); }
    // Must run before the map's own UpdateFov. It takes the explored flags as they stand and adds
    // what the viewers see now; run afterwards, it would start from the very result it is meant to
    // check.
    void Update(const Map& map, const std::vector<CrewMember*>& viewers, int radius) {
        for (int x = 0; x < map.MAXX; ++x)
            for (int y = 0; y < map.MAXY; ++y) {
                TCOD_map_set_properties(fov, x, y, map.Tiles[x][y].transparent,
                                        !map.Tiles[x][y].blocked);
                lit[x][y] = false;
                explored[x][y] = map.Tiles[x][y].explored;
            }
        for (CrewMember* viewer : viewers) {
            // Each call replaces the previous viewer's result, so the cells are read back inside
            // this loop and gathered into a union. Reading once after the loop would keep the last
            // viewer alone.
            TCOD_map_compute_fov(fov, viewer->x, viewer->y, radius, true, FOV_BASIC);
            for (int x = 0; x < map.MAXX; ++x)
                for (int y = 0; y < map.MAXY; ++y)
                    if (TCOD_map_is_in_fov(fov, x, y)) lit[x][y] = explored[x][y] = true;
        }
    }
};

// Blocked and transparent are varied independently, since sight depends on the second flag and not
// the first. Each round moves the viewers, then compares lighted, explored and InFov for the whole
// map with the plain result.
TEST_F(Crewed, FieldOfViewIsThatOfThePlainRecomputation) {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (uniform(0, 100) < 25)
                PlaceNewTile(planet, x, y, true, uniform(0, 2) == 0, FloorGlyph, Peak);
    // Five more people plus the player's character make six viewers, one for each entry in the
    // edges table below. Adding viewers means adding entries, because the last rounds index that
    // table by viewer.
    for (int i = 0; i < 5; ++i) {
        const int x = uniform(0, width);
        const int y = uniform(0, height);
        Land(x, y);
    }
    PlainFov plain(width, height);
    // Sights of every kind (0 is libtcod's unlimited one), viewers anywhere and on the edges.
    const int sights[] = {8, 8, 8, 1, 0, 8, 3, 12, 8, 5};
    const std::pair<int, int> edges[] = {
        {0, 0}, {width - 1, height - 1}, {0, height - 1}, {width - 1, 0}, {4, 0}, {0, 7}};
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The player's character's sight is the radius for all viewers, both in the map and in the
        // recomputation.
        ThePlayer->Sight = sights[round];
        for (size_t i = 0; i < LandedCrew.size(); ++i) {
            int x = uniform(0, width);
            int y = uniform(0, height);
            // Rounds 8 and 9 use the same six cells while the sight drops from 8 to 5, so a view
            // remembered by position alone would be caught.
            if (round >= 8) std::tie(x, y) = edges[i];
            LandedCrew[i]->Relocate(x, y);
        }
        if (round == 2) // terrain changes reach the view, also where nobody edits Internal
            for (int x = 0; x < width; ++x)
                PlaceNewTile(planet, x, 30, x % 2 == 0, false, FloorGlyph, Peak);
        if (round == 5) { // by hand, and told
            planet->Tiles[10][10].transparent = false;
            // Writing to a tile's fields directly does not tell the map, so the change has to be
            // announced here. PlaceNewTile, used in round 2, needs no such call.
            planet->TileChanged(10, 10);
        }
        plain.Update(*planet, LandedCrew, ThePlayer->Sight);
        planet->UpdateFov(LandedCrew);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                ASSERT_EQ(planet->Tiles[x][y].lighted, plain.lit[x][y]) << x << "," << y;
                ASSERT_EQ(planet->Tiles[x][y].explored, plain.explored[x][y]) << x << "," << y;
                ASSERT_EQ(planet->InFov(x, y), plain.lit[x][y]);
            }
    }
}

TEST_F(Crewed, TwoViewersFarApartBothSee) {
    ThePlayer->Relocate(5, 5);
    Land(70, 50);
    planet->UpdateFov(LandedCrew);
    EXPECT_TRUE(planet->InFov(5, 5));
    EXPECT_TRUE(planet->InFov(70, 50));
    // Over 35 cells from both viewers, so it shows that the two views are joined as separate areas
    // and nothing between them is lit.
    EXPECT_FALSE(planet->InFov(40, 30));
    ThePlayer->Relocate(20, 20);
    planet->UpdateFov(LandedCrew);
    EXPECT_FALSE(planet->InFov(5, 5));
    EXPECT_TRUE(planet->Tiles[5][5].explored) << "once seen, always known";
}

// --- the clock -----------------------------------------------------------------------------------

// Something that acts on the clock at a cost of its own and reports its turns.
class Ticker : public GameObject {
  public:
    Ticker(Map* aMap, int ax, int ay, int cost)
        : GameObject(aMap, ax, ay, FloorGlyph), cost(cost) {}
    int cost;
    int turns = 0;
    std::function<void()> onTurn;
    // The cost is charged before the callback runs, so onTurn sees the turn already counted and
    // paid for. With cost 0 the energy never falls and a turn comes on each tick.
    void process() override {
        ++turns;
        Energy -= cost;
        if (onTurn) onTurn();
    }
    bool blockmove(GameObject*) override { return false; }
    std::string Description() override { return "ticker"; }
};

TEST_F(Crewed, ATickVisitsThosePresentWhenItBegan) {
    auto* killer = Spawn<Ticker>(planet, 3, 3, 5);
    auto* victim = Spawn<Ticker>(planet, 4, 3, 5);
    auto* bystander = Spawn<Ticker>(planet, 5, 3, 5);
    Ticker* newcomer = nullptr;
    killer->onTurn = [&] {
        // Limits the plot to the killer's first turn; later turns must neither kill the victim
        // again nor spawn another newcomer.
        if (newcomer) return;
        // The victim was spawned after the killer, so it is still waiting for its visit in this
        // tick. Its turns are read after its death, so a removed object must remain allocated.
        victim->die();
        newcomer = Spawn<Ticker>(planet, 6, 3, 5);
    };
    planet->Tick();
    EXPECT_EQ(killer->turns, 1);
    EXPECT_EQ(victim->turns, 0);
    EXPECT_EQ(bystander->turns, 1) << "a death does not make the tick skip the next one";
    ASSERT_NE(newcomer, nullptr);
    EXPECT_EQ(newcomer->Energy, 0) << "a newcomer waits for the next tick";
    EXPECT_EQ(ThePlayer->Energy, 1) << "the player's character gains, but never acts";
    planet->Tick();
    EXPECT_EQ(newcomer->turns, 1);
    EXPECT_EQ(killer->turns, 1) << "still paying for its first turn";
    // One tick gives 1 energy and the turn costs 5: 0 + 1 - 5 = -4 after the first tick, then -3
    // after the second. A turn needs at least 0, so none is given.
    EXPECT_EQ(killer->Energy, -3);
}

TEST_F(Crewed, TheClockRunsAsManyTicksAsTheActionCost) {
    auto* ticker = Spawn<Ticker>(planet, 3, 3, 0);
    // Targeting state is planted to show when process_all clears it: it survives a call in which
    // no tick runs and is reset once time passes.
    planet->TargetMode = TTargetMode::Look;
    planet->SelX = 4;
    ThePlayer->Energy = 0;
    planet->process_all();
    EXPECT_EQ(ticker->turns, 0);
    EXPECT_EQ(planet->TargetMode, TTargetMode::Look) << "no time passed";
    EXPECT_EQ(planet->SelX, 4);
    EXPECT_TRUE(planet->InFov(1, 1)) << "the view is updated all the same";

    // Each tick gives the character 1 energy and the clock stops at 0, so -7 buys seven ticks. The
    // free ticker acts on all of them and keeps the 7 energy it gained.
    ThePlayer->Energy = -7;
    planet->process_all();
    EXPECT_EQ(ticker->turns, 7);
    EXPECT_EQ(ticker->Energy, 7);
    EXPECT_EQ(ThePlayer->Energy, 0);
    EXPECT_EQ(planet->TargetMode, TTargetMode::None);
    EXPECT_EQ(planet->SelX, -1);
}

// Treasure has nothing to do on its turns, so the clock stops visiting it; it must still gain
// every tick's energy it was there for, also when it is taken away in the middle of a tick.
TEST_F(Crewed, ObjectsWithNothingToDoStillGainEveryTicksEnergy) {
    // Spawn order is part of the test, because objects are visited in that order: the first two
    // treasures come before the killer in each tick, the last two after it.
    auto* before = Spawn<NormalLoot>(planet, 2, 2);
    auto* sameTick = Spawn<NormalLoot>(planet, 2, 3);
    auto* killer = Spawn<Ticker>(planet, 3, 3, 5);
    auto* after = Spawn<NormalLoot>(planet, 4, 4);
    auto* stays = Spawn<NormalLoot>(planet, 5, 5);
    killer->onTurn = [&] {
        if (killer->turns == 1) sameTick->die(); // at tick 1, right after it went idle
        if (killer->turns == 2) after->die();    // at tick 6, before its own turn
        if (killer->turns == 3) before->die();   // at tick 11, after its own turn
    };
    ThePlayer->Energy = -20;
    planet->process_all();
    // The killer reaches 1 on tick 1, pays 5 and stands at -4, so it is back at 0 on tick 5. From
    // there each turn leaves -5 and the next comes five ticks later.
    EXPECT_EQ(killer->turns, 5); // at ticks 1, 5, 10, 15 and 20
    // Removed on the killer's third turn, in tick 10, after it had received that tick's energy.
    EXPECT_EQ(before->Energy, 10);
    // Removed on the killer's second turn, in tick 5, before the clock reached it, so it keeps the
    // gains of four ticks.
    EXPECT_EQ(after->Energy, 4);
    EXPECT_EQ(stays->Energy, 20);
    planet->Tick();
    planet->Tick();
    EXPECT_EQ(stays->Energy, 22) << "a single tick counts at once";
    EXPECT_EQ(before->Energy, 10) << "no more once gone";
    EXPECT_EQ(sameTick->Energy, 1);
    // Idle treasure and removed objects are both off the clock's list, while the player's
    // character stays on it although it is never given a turn.
    EXPECT_EQ(planet->OnTheClock(), (std::vector<GameObject*>{ThePlayer, killer}));
}

// Every treasure of a planet-sized vault goes idle on the first tick at once; the clock lets them
// all go in one pass and keeps their energy and the treasure a step picks up.
class TreasurePlanet : public PlanetTest {
  protected:
    TreasurePlanet() : PlanetTest(77) {}
};

TEST_F(TreasurePlanet, AllGoIdleOnTheFirstStepAndKeepTheirEnergy) {
    StartNewGame();
    MakePlanet(200, 200);
    Vault hoard;
    // Each '$' becomes one treasure, so 200 rows of 200 fill the whole map with 40000 objects.
    // They are counted before the character lands and adds one more.
    for (int row = 0; row < 200; ++row) hoard.AddStr(std::string(200, '$'));
    hoard.Apply(planet, 0, 0);
    ASSERT_EQ(planet->Objects.size(), 40000u);
    LandPlayer(100, 100);
    // Read before the step, which takes the treasure off the map. The cast relies on the cell
    // holding nothing but loot, which is so because the character lands one cell to the left.
    const int32_t lootThere = static_cast<LootObject*>(planet->Cache[101][100][0])->Value;
    ASSERT_TRUE(ThePlayer->step(1, 0));
    planet->process_all();
    EXPECT_EQ(Loot, lootThere);
    EXPECT_EQ(planet->Objects.size(), 40000u) << "39 999 treasures and the player";
    EXPECT_EQ(planet->OnTheClock(), std::vector<GameObject*>{ThePlayer});
    for (GameObject* object : planet->Objects)
        if (object != ThePlayer) {
            // A step costs 50 energy, so the clock runs 50 ticks to bring the character back to 0.
            // The idle treasures must be credited with all of them although they are no longer
            // visited.
            ASSERT_EQ(object->Energy, 50) << "one step's worth of ticks";
        }
}

TEST_F(Crewed, ClockStopsWhenThePlayersCharacterDiesOnTheWay) {
    auto* ticker = Spawn<Ticker>(planet, 3, 3, 0);
    ticker->onTurn = [&] {
        // The energy is still far below 0 at this point, so the clock cannot go by energy alone.
        // It must also notice the death, or it would run all 50 ticks.
        if (ticker->turns == 3) ThePlayer->die();
    };
    ThePlayer->Energy = -50;
    planet->process_all();
    EXPECT_EQ(ticker->turns, 3);
}

TEST_F(Crewed, CalledBackCrewIsReadyOnceAllTheLivingAreAtTheShuttle) {
    Shuttle = Spawn<CustomGameObject>(planet, 10, 10, ShuttleGlyph, "This is your shuttle");
    ThePlayer->Relocate(11, 11);
    CrewMember* straggler = Land(20, 20);
    AllPanic = true;
    // The character has 0 energy, so no tick runs and the straggler stays where the test puts it.
    // The check for a ready crew is made on such a call too.
    planet->process_all();
    EXPECT_FALSE(ConfirmReturn);
    straggler->Relocate(12, 10);
    planet->process_all();
    EXPECT_FALSE(ConfirmReturn) << "two cells from the shuttle";
    straggler->Relocate(11, 9);
    planet->process_all();
    EXPECT_TRUE(ConfirmReturn) << "next to it, diagonally";
    // Cleared by hand so that the next expectation cannot pass on the earlier answer.
    ConfirmReturn = false;
    straggler->Relocate(20, 20);
    // Just the person's flag is set; the straggler stays on the map far from the shuttle.
    // Readiness therefore has to go by the flag and not by who is still present.
    straggler->Who->dead = true;
    planet->process_all();
    EXPECT_TRUE(ConfirmReturn) << "the dead are not waited for";

    ConfirmReturn = false;
    AllPanic = false;
    straggler->Who->dead = false;
    // Both are now alive and next to the shuttle, so the missing call back is the one thing that
    // can keep the answer false.
    straggler->Relocate(9, 10);
    planet->process_all();
    EXPECT_FALSE(ConfirmReturn) << "nobody called them back";
}

// --- free cells ----------------------------------------------------------------------------------

TEST(FreeTile, AcceptsOpenCellsAndVaultWallsOnly) {
    Map map(6, 6);
    // Blocks all 36 cells first, so that the two exceptions made below are the only acceptable
    // results.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) PlaceNewTile(&map, x, y, true, false, FloorGlyph, Peak);
    // Still blocked, but marked as part of a vault, which makes it acceptable. The flag is set
    // after placement because a newly placed tile starts without it.
    map.Tiles[4][1].vaulted = true;
    PlaceNewTile(&map, 2, 5, false, true, FloorGlyph, Ground);
    SeedRandom(8);
    bool sawWall = false, sawOpen = false;
    for (int i = 0; i < 100; ++i) {
        // Starts outside the map, so a call that reports success without setting the coordinates
        // fails the check below.
        int x = -1, y = -1;
        ASSERT_TRUE(map.random_freetile(x, y));
        const bool wall = x == 4 && y == 1, open = x == 2 && y == 5;
        ASSERT_TRUE(wall || open) << x << "," << y;
        sawWall |= wall;
        sawOpen |= open;
    }
    // Checking each draw alone would also pass if one kind of cell were never chosen; over 100
    // draws both must turn up.
    EXPECT_TRUE(sawWall);
    EXPECT_TRUE(sawOpen);
}

} // namespace
