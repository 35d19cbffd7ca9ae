// The walk regions and the walk against libtcod's own A* as the oracle: on many seeded maps the
// quick answer must be the library's answer, and a walk that exists must be a walk of legal steps
// exactly as long as the library's.
#include "pathing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai.h"
#include "gamedata.h"
#include "geometry.h"
#include "map.h"
#include "meta.h"
#include "vault.h"

namespace {

class Walker : public Unit {
  public:
    using Unit::Unit;
    std::string Description() override { return "walker"; }
};

void Block(Map& map, int x, int y) { PlaceNewTile(&map, x, y, true, true, FloorGlyph, Peak); }
void Open(Map& map, int x, int y) { PlaceNewTile(&map, x, y, false, true, FloorGlyph, Ground); }

// Terrain shapes that stress different parts of the neighbour rule.
enum class Shape { Scattered, Checker, Rooms, Maze };

// A maze of one-cell corridors between walls, carved depth first from the corner: every walk
// between two of its cells is long and has few equally short rivals.
void CarveMaze(Map& map) {
    for (int x = 0; x < map.MAXX; ++x)
        for (int y = 0; y < map.MAXY; ++y)
            if (x % 2 == 0 || y % 2 == 0) Block(map, x, y);
    std::vector<std::pair<int, int>> trail = {{1, 1}};
    std::vector<bool> carved(static_cast<size_t>(map.MAXX) * map.MAXY);
    carved[1 * map.MAXY + 1] = true;
    while (!trail.empty()) {
        const auto [x, y] = trail.back();
        std::vector<std::pair<int, int>> ways;
        for (const auto& [sx, sy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
            const int nx = x + sx, ny = y + sy;
            if (nx > 0 && ny > 0 && nx < map.MAXX && ny < map.MAXY && !carved[nx * map.MAXY + ny])
                ways.emplace_back(nx, ny);
        }
        if (ways.empty()) {
            trail.pop_back();
            continue;
        }
        const auto [nx, ny] = ways[uniform(0, static_cast<int>(ways.size()))];
        carved[nx * map.MAXY + ny] = true;
        Open(map, (x + nx) / 2, (y + ny) / 2);
        trail.emplace_back(nx, ny);
    }
}

void Build(Map& map, Shape shape, float density) {
    for (int x = 0; x < map.MAXX; ++x)
        for (int y = 0; y < map.MAXY; ++y) {
            bool wall = false;
            switch (shape) {
            case Shape::Scattered:
                wall = uniform(0.0f, 1.0f) < density;
                break;
            case Shape::Checker: // open cells touch only diagonally, between two walls
                wall = (x + y) % 2 == 0 && uniform(0.0f, 1.0f) < density;
                break;
            case Shape::Rooms: // walls every 7 cells with rare doors, some of them diagonal only
                wall = (x % 7 == 0 || y % 7 == 0) && uniform(0.0f, 1.0f) < density;
                break;
            case Shape::Maze: // carved below, then a few walls knocked out for loops
                wall = false;
                break;
            }
            if (wall) Block(map, x, y);
        }
    if (shape == Shape::Maze) {
        CarveMaze(map);
        for (int i = 0; i < map.MAXX * map.MAXY * density / 10; ++i)
            Open(map, uniform(1, map.MAXX - 1), uniform(1, map.MAXY - 1));
    }
    map.SyncTerrain();
}

struct Case {
    Shape shape;
    float density;
    int width, height;
};

const Case Cases[] = {
    {Shape::Scattered, 0.2f, 60, 60},  {Shape::Scattered, 0.45f, 60, 60},
    {Shape::Scattered, 0.55f, 50, 70}, {Shape::Scattered, 0.7f, 60, 40},
    {Shape::Checker, 0.9f, 40, 40},    {Shape::Checker, 1.0f, 41, 37},
    {Shape::Rooms, 0.97f, 64, 64},     {Shape::Rooms, 1.0f, 50, 50},
};

// An origin anywhere (blocked cells too: a walker may stand on a vault wall), an end either
// anywhere or close by, so that both long hopeless searches and short walks are asked.
void PickEnds(const Map& map, int& ox, int& oy, int& dx, int& dy) {
    ox = uniform(0, map.MAXX);
    oy = uniform(0, map.MAXY);
    if (dice(1, 1) == 0) {
        dx = uniform(0, map.MAXX);
        dy = uniform(0, map.MAXY);
    } else {
        dx = std::clamp(ox + uniform(-4, 5), 0, map.MAXX - 1);
        dy = std::clamp(oy + uniform(-4, 5), 0, map.MAXY - 1);
    }
}

using Cells = std::vector<std::pair<int, int>>;

Cells Walk(TCOD_path_t path) {
    std::vector<std::pair<int, int>> cells;
    int x = 0, y = 0;
    while (TCOD_path_walk(path, &x, &y, false)) cells.emplace_back(x, y);
    return cells;
}

Cells Walk(WalkPath& path) {
    Cells cells;
    int x = 0, y = 0;
    while (path.Walk(x, y)) cells.emplace_back(x, y);
    return cells;
}

std::string Where(int ox, int oy, int dx, int dy) {
    return std::to_string(ox) + "," + std::to_string(oy) + " -> " + std::to_string(dx) + "," +
           std::to_string(dy);
}

// The cells TCOD_path_compute's path passes, without walking it.
Cells Listed(TCOD_path_t path) {
    Cells cells(TCOD_path_size(path));
    for (int i = 0; i < TCOD_path_size(path); ++i)
        TCOD_path_get(path, i, &cells[i].first, &cells[i].second);
    return cells;
}

Cells Listed(const WalkPath& path) {
    Cells cells(path.Size());
    for (int i = 0; i < path.Size(); ++i) path.Get(i, cells[i].first, cells[i].second);
    return cells;
}

// A unit's walk: every step to one of the eight neighbours, into a walkable cell, ending at the
// destination. Its length is the sum of its steps' costs.
testing::AssertionResult IsWalk(const Map& map, int ox, int oy, int dx, int dy, const Cells& cells,
                                double& length) {
    length = 0;
    int x = ox, y = oy;
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto [nx, ny] = cells[i];
        const int sx = std::abs(nx - x), sy = std::abs(ny - y);
        if (std::max(sx, sy) != 1)
            return testing::AssertionFailure()
                   << "step " << i << " is no step: " << x << "," << y << " to " << nx << "," << ny;
        if (!TCOD_map_is_walkable(map.Internal, nx, ny))
            return testing::AssertionFailure()
                   << "step " << i << " enters the blocked " << nx << "," << ny;
        length += sx + sy == 2 ? 1.41 : 1.0;
        x = nx;
        y = ny;
    }
    if (x != dx || y != dy)
        return testing::AssertionFailure() << "the walk ends at " << x << "," << y;
    return testing::AssertionSuccess();
}

// The walk's answer after TCOD_path_compute's on probe for the same ends: the same, and a walk of
// legal steps as long as the library's, or no steps at all.
void ExpectMatch(const Map& map, TCOD_path_t probe, bool expected, const WalkPath& path,
                 bool answer, int ox, int oy, int dx, int dy) {
    ASSERT_EQ(answer, expected);
    if (!expected) {
        EXPECT_TRUE(path.IsEmpty());
        return;
    }
    double ours = 0, theirs = 0;
    ASSERT_TRUE(IsWalk(map, ox, oy, dx, dy, Listed(path), ours));
    ASSERT_TRUE(IsWalk(map, ox, oy, dx, dy, Listed(probe), theirs));
    ASSERT_NEAR(ours, theirs, 1e-3);
}

// The same ends put to libtcod and to the walk, which must also come out the same when asked
// again.
void ExpectAsLibtcod(const Map& map, TCOD_path_t probe, WalkPath& path, int ox, int oy, int dx,
                     int dy, int& found) {
    SCOPED_TRACE(Where(ox, oy, dx, dy));
    const bool expected = TCOD_path_compute(probe, ox, oy, dx, dy);
    ExpectMatch(map, probe, expected, path, path.Compute(ox, oy, dx, dy), ox, oy, dx, dy);
    if (testing::Test::HasFatalFailure() || !expected) return;
    const Cells cells = Listed(path);
    ASSERT_TRUE(path.Compute(ox, oy, dx, dy));
    ASSERT_EQ(Listed(path), cells) << "asked again";
    found += ox != dx || oy != dy;
}

TEST(WalkRegions, AnswerAsLibtcodAStarOnManySeededMaps) {
    for (uint32_t seed = 1; seed <= 3; ++seed)
        for (const Case& shape : Cases) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", shape " +
                         std::to_string(static_cast<int>(shape.shape)) + ", density " +
                         std::to_string(shape.density));
            SeedRandom(seed);
            Map map(shape.width, shape.height);
            Build(map, shape.shape, shape.density);
            TCOD_path_t probe = TCOD_path_new_using_map(map.Internal, 1.41f);
            int reachable = 0, refused = 0;
            for (int i = 0; i < 150; ++i) {
                int ox, oy, dx, dy;
                PickEnds(map, ox, oy, dx, dy);
                const bool expected = TCOD_path_compute(probe, ox, oy, dx, dy);
                ASSERT_EQ(map.Reachable(ox, oy, dx, dy), expected) << Where(ox, oy, dx, dy);
                (expected ? reachable : refused) += 1;
            }
            TCOD_path_delete(probe);
            // Both answers must really have been put to the test.
            EXPECT_GT(reachable, 0);
            EXPECT_GT(refused, 0);
        }
}

TEST(WalkRegions, DiagonalSqueezeBetweenTwoWallsIsAWay) {
    Map map(4, 4);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (!((x == 1 && y == 1) || (x == 2 && y == 2))) Block(map, x, y);
    map.SyncTerrain();
    EXPECT_TRUE(map.Reachable(1, 1, 2, 2));
    EXPECT_TRUE(map.Reachable(0, 0, 2, 2)) << "a walker on a wall steps off it";
    EXPECT_FALSE(map.Reachable(1, 1, 3, 3)) << "the end itself is blocked";
    EXPECT_FALSE(map.Reachable(1, 1, 4, 1)) << "outside the map";
    EXPECT_TRUE(map.Reachable(3, 3, 3, 3)) << "coinciding ends, as libtcod says";
}

TEST(WalkRegions, FollowInternalNotTheTilesUntilTheTerrainIsSynced) {
    Map map(9, 9);
    for (int y = 0; y < 9; ++y) Block(map, 4, y);
    map.SyncTerrain();
    EXPECT_FALSE(map.Reachable(1, 1, 7, 7));
    Open(map, 4, 4);
    // The path finder works on Internal, refreshed with the field of view.
    EXPECT_FALSE(map.Reachable(1, 1, 7, 7));
    map.SyncTerrain();
    EXPECT_TRUE(map.Reachable(1, 1, 7, 7));
}

// On hand-made terrain of every kind, open and cramped, with mazes and diagonal squeezes, ends
// anywhere, blocked origins and destinations included.
TEST(WalkPathSearch, AsShortAsLibtcodsOnManySeededMaps) {
    const Case cases[] = {{Shape::Scattered, 0.3f, 120, 90}, {Shape::Scattered, 0.45f, 60, 60},
                          {Shape::Rooms, 0.9f, 70, 70},      {Shape::Checker, 0.8f, 40, 40},
                          {Shape::Checker, 1.0f, 41, 37},    {Shape::Maze, 0.0f, 61, 41},
                          {Shape::Maze, 0.5f, 81, 81},       {Shape::Scattered, 0.1f, 200, 200}};
    for (uint32_t seed = 21; seed <= 25; ++seed)
        for (const Case& c : cases) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", shape " +
                         std::to_string(static_cast<int>(c.shape)) + ", " +
                         std::to_string(c.width) + "x" + std::to_string(c.height));
            SeedRandom(seed);
            Map map(c.width, c.height);
            Build(map, c.shape, c.density);
            TCOD_path_t probe = TCOD_path_new_using_map(map.Internal, 1.41f);
            WalkPath path(map.Internal);
            int found = 0;
            for (int i = 0; i < 60; ++i) {
                int ox = uniform(0, map.MAXX), oy = uniform(0, map.MAXY);
                int dx = uniform(0, map.MAXX), dy = uniform(0, map.MAXY);
                if (i % 3 == 0) PickEnds(map, ox, oy, dx, dy);
                ExpectAsLibtcod(map, probe, path, ox, oy, dx, dy, found);
                if (HasFatalFailure()) break;
            }
            TCOD_path_delete(probe);
            EXPECT_GT(found, 0);
        }
}

// Generated planets as the crew meets them: lakes, forests, peaks and vaults, walks from free
// cells (vault walls among them) to free cells near and far.
TEST(WalkPathSearch, AsShortAsLibtcodsOnGeneratedPlanets) {
    LoadGameData();
    for (const auto& [seed, risk] : {std::pair{41u, 10}, {42u, 30}, {43u, 60}, {44u, 100}}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", risk " + std::to_string(risk));
        SeedRandom(seed);
        Map map(MAP_WIDTH, MAP_HEIGHT);
        map.generate(risk);
        map.SyncTerrain();
        TCOD_path_t probe = TCOD_path_new_using_map(map.Internal, 1.41f);
        WalkPath path(map.Internal, map.Walkability());
        int found = 0;
        for (int i = 0; i < 80; ++i) {
            int ox, oy, dx, dy;
            map.random_freetile(ox, oy);
            map.random_freetile(dx, dy);
            if (i % 2 == 0) {
                dx = std::clamp(ox + uniform(-30, 31), 0, map.MAXX - 1);
                dy = std::clamp(oy + uniform(-30, 31), 0, map.MAXY - 1);
            }
            ExpectAsLibtcod(map, probe, path, ox, oy, dx, dy, found);
            if (HasFatalFailure()) break;
        }
        TCOD_path_delete(probe);
        EXPECT_GT(found, 40);
    }
}

// libtcod steps diagonally between two blocked cells, so the walk does too: here that squeeze is
// the only way from one side to the other.
TEST(WalkPathSearch, SqueezesDiagonallyBetweenTwoWalls) {
    // . . # .
    // . # . .
    Map map(4, 2);
    Block(map, 2, 0);
    Block(map, 1, 1);
    map.SyncTerrain();
    TCOD_path_t probe = TCOD_path_new_using_map(map.Internal, 1.41f);
    ASSERT_TRUE(TCOD_path_compute(probe, 0, 1, 3, 0));
    EXPECT_EQ(Listed(probe), (Cells{{1, 0}, {2, 1}, {3, 0}}));
    TCOD_path_delete(probe);
    WalkPath path(map.Internal, map.Walkability());
    ASSERT_TRUE(path.Compute(0, 1, 3, 0));
    EXPECT_EQ(Listed(path), (Cells{{1, 0}, {2, 1}, {3, 0}}));
}

// A walk stops at a cell that closed after the search, as libtcod's does; the step is spent.
TEST(WalkPathSearch, StopsWhereTheWayClosedSinceAsLibtcodDoes) {
    Map map(12, 5);
    map.SyncTerrain();
    TCOD_path_t probe = TCOD_path_new_using_map(map.Internal, 1.41f);
    WalkPath path(map.Internal);
    ASSERT_TRUE(TCOD_path_compute(probe, 1, 2, 10, 2));
    ASSERT_TRUE(path.Compute(1, 2, 10, 2));
    Block(map, 4, 2);
    map.SyncTerrain();
    EXPECT_EQ(Walk(path), Walk(probe));
    EXPECT_TRUE(path.IsEmpty() == TCOD_path_is_empty(probe));
    TCOD_path_delete(probe);
}

TEST(UnitComputePath, GivesAWalkAsShortAsTheLibrarysOrAnEmptyOne) {
    for (uint32_t seed = 11; seed <= 13; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRandom(seed);
        Map map(60, 60);
        Build(map, Shape::Scattered, 0.4f);
        Walker* walker = Spawn<Walker>(&map, 0, 0, FloorGlyph);
        walker->SetTarget(nullptr);
        TCOD_path_t probe = TCOD_path_new_using_map(map.Internal, 1.41f);
        for (int i = 0; i < 100; ++i) {
            int ox, oy, dx, dy;
            PickEnds(map, ox, oy, dx, dy);
            walker->Relocate(ox, oy);
            // Half the time a path is left over from before; it must go whatever the answer.
            if (i % 2 == 0) walker->Path->Clear(ox, oy);
            SCOPED_TRACE(Where(ox, oy, dx, dy));
            const bool expected = TCOD_path_compute(probe, ox, oy, dx, dy);
            const bool answer = walker->ComputePath(dx, dy);
            ExpectMatch(map, probe, expected, *walker->Path, answer, ox, oy, dx, dy);
            if (HasFatalFailure()) break;
        }
        TCOD_path_delete(probe);
    }
}

// The map keeps the search's copy of its walkability in step with Internal: every cell written,
// and only when the terrain is synced; the walker's next search follows the new terrain.
TEST(UnitComputePath, FollowsTheTerrainAsSynced) {
    SeedRandom(31);
    Map map(70, 50);
    Build(map, Shape::Scattered, 0.3f);
    ASSERT_TRUE(map.Walkability()->Matches(map.Internal));
    Walker* walker = Spawn<Walker>(&map, 0, 0, FloorGlyph);
    walker->SetTarget(nullptr);
    TCOD_path_t probe = TCOD_path_new_using_map(map.Internal, 1.41f);
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 40; ++i) {
            const int x = uniform(0, map.MAXX), y = uniform(0, map.MAXY);
            if (dice(1, 1) == 0)
                Block(map, x, y);
            else
                Open(map, x, y);
        }
        map.SyncTerrain();
        ASSERT_TRUE(map.Walkability()->Matches(map.Internal)) << "round " << round;
        int ox, oy, dx, dy;
        PickEnds(map, ox, oy, dx, dy);
        walker->Relocate(ox, oy);
        SCOPED_TRACE(Where(ox, oy, dx, dy));
        const bool expected = TCOD_path_compute(probe, ox, oy, dx, dy);
        const bool answer = walker->ComputePath(dx, dy);
        ExpectMatch(map, probe, expected, *walker->Path, answer, ox, oy, dx, dy);
        if (HasFatalFailure()) break;
    }
    TCOD_path_delete(probe);
}

TEST(UnitComputePath, RefusalEmptiesAnEarlierPath) {
    Map map(10, 10);
    for (int y = 0; y < 10; ++y) Block(map, 5, y);
    map.SyncTerrain();
    Walker* walker = Spawn<Walker>(&map, 1, 1, FloorGlyph);
    walker->SetTarget(nullptr);
    ASSERT_TRUE(walker->ComputePath(1, 8));
    ASSERT_FALSE(walker->Path->IsEmpty());
    EXPECT_FALSE(walker->ComputePath(8, 8));
    EXPECT_TRUE(walker->Path->IsEmpty());
}

} // namespace

// Where nothing is marked, the walk that avoids marks is the plain walk, step for step: a click's
// walk on a planet without known dangers goes exactly as it did before walks avoided anything.
TEST(WalkPathMarks, WithoutMarksTheAvoidingWalkIsThePlainOne) {
    for (uint32_t seed = 31; seed <= 33; ++seed)
        for (const Case& c : {Case{Shape::Scattered, 0.3f, 120, 90},
                              Case{Shape::Rooms, 0.9f, 70, 70}, Case{Shape::Maze, 0.5f, 81, 81}}) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            SeedRandom(seed);
            Map map(c.width, c.height);
            Build(map, c.shape, c.density);
            map.SyncTerrain();
            WalkPath plain(map.Internal, map.Walkability()),
                avoiding(map.Internal, map.Walkability());
            for (int i = 0; i < 80; ++i) {
                int ox = 0, oy = 0, dx = 0, dy = 0;
                PickEnds(map, ox, oy, dx, dy);
                SCOPED_TRACE(Where(ox, oy, dx, dy));
                ASSERT_EQ(avoiding.ComputeAvoidingMarks(ox, oy, dx, dy),
                          plain.Compute(ox, oy, dx, dy));
                ASSERT_EQ(Listed(avoiding), Listed(plain));
            }
        }
}

// A row of marks across an open field: the avoiding walk takes the one gap however far round
// it lies within reason, takes the fewest marks where there is no gap, and the plain walk of the
// units never sees the marks at all.
TEST(WalkPathMarks, AvoidingWalksGoRoundMarksWherePossible) {
    Map map(31, 12);
    for (int x = 0; x < 31; ++x)
        for (int y = 0; y < 12; ++y) Open(map, x, y);
    map.SyncTerrain();
    WalkPath plain(map.Internal, map.Walkability()), avoiding(map.Internal, map.Walkability());
    ASSERT_TRUE(plain.Compute(5, 5, 25, 5));
    const Cells straight = Listed(plain);
    auto marksOn = [&](const Cells& cells) {
        return std::count_if(cells.begin(), cells.end(), [&](const auto& cell) {
            return map.Walkability()->Mark(cell.first, cell.second) >= WalkGrid::Costly;
        });
    };
    for (int y = 0; y < 11; ++y) map.MarkForWalks(15, y, WalkGrid::Costly);
    ASSERT_TRUE(avoiding.ComputeAvoidingMarks(5, 5, 25, 5));
    const Cells round = Listed(avoiding);
    EXPECT_EQ(marksOn(round), 0);
    EXPECT_NE(std::find(round.begin(), round.end(), std::pair{15, 11}), round.end());
    ASSERT_TRUE(plain.Compute(5, 5, 25, 5));
    EXPECT_EQ(Listed(plain), straight);

    map.MarkForWalks(15, 11, WalkGrid::Costly + 1);
    ASSERT_TRUE(avoiding.ComputeAvoidingMarks(5, 5, 25, 5));
    EXPECT_EQ(marksOn(Listed(avoiding)), 1);
    EXPECT_EQ(Listed(avoiding).size(), straight.size());

    map.ClearWalkMarks();
    ASSERT_TRUE(avoiding.ComputeAvoidingMarks(5, 5, 25, 5));
    EXPECT_EQ(Listed(avoiding), straight);
    EXPECT_TRUE(map.Walkability()->Matches(map.Internal));
}
