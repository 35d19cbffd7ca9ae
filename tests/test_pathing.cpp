// The walk regions and the walk against libtcod's own A*: on many seeded maps the quick answer
// must be the search's answer, and a path that exists must be exactly the library's path.
#include "pathing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai.h"
#include "map.h"
#include "meta.h"

namespace {

class Walker : public Unit {
  public:
    using Unit::Unit;
    std::string Description() override { return "walker"; }
};

void Block(Map& map, int x, int y) { Tile(&map, x, y, true, true, FloorGlyph, Peak); }
void Open(Map& map, int x, int y) { Tile(&map, x, y, false, true, FloorGlyph, Ground); }

// Terrain shapes that stress different parts of the neighbour rule.
enum class Shape { Scattered, Checker, Rooms };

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
            }
            if (wall) Block(map, x, y);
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

std::vector<std::pair<int, int>> Walk(TCOD_path_t path) {
    std::vector<std::pair<int, int>> cells;
    int x = 0, y = 0;
    while (TCOD_path_walk(path, &x, &y, false)) cells.emplace_back(x, y);
    return cells;
}

std::vector<std::pair<int, int>> Walk(WalkPath& path) {
    std::vector<std::pair<int, int>> cells;
    int x = 0, y = 0;
    while (path.Walk(x, y)) cells.emplace_back(x, y);
    return cells;
}

std::string Where(int ox, int oy, int dx, int dy) {
    return std::to_string(ox) + "," + std::to_string(oy) + " -> " + std::to_string(dx) + "," +
           std::to_string(dy);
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

// Every answer, every step and every cell read back as libtcod's, on open and cramped maps, with
// libtcod's own diagonal costs (0 walks only straight), ends anywhere, blocked origins included.
TEST(WalkPathSearch, FindsLibtcodsPathStepForStep) {
    const struct {
        Case terrain;
        float diagonalCost;
    } cases[] = {
        {{Shape::Scattered, 0.3f, 120, 90}, 1.41f}, {{Shape::Scattered, 0.45f, 60, 60}, 1.0f},
        {{Shape::Rooms, 0.9f, 70, 70}, 1.41f},      {{Shape::Checker, 0.8f, 40, 40}, 1.41f},
        {{Shape::Scattered, 0.25f, 50, 50}, 0.0f},  {{Shape::Scattered, 0.1f, 200, 200}, 1.41f}};
    for (uint32_t seed = 21; seed <= 23; ++seed)
        for (const auto& c : cases) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(c.terrain.width) +
                         "x" + std::to_string(c.terrain.height) + ", diagonal " +
                         std::to_string(c.diagonalCost));
            SeedRandom(seed);
            Map map(c.terrain.width, c.terrain.height);
            Build(map, c.terrain.shape, c.terrain.density);
            TCOD_path_t probe = TCOD_path_new_using_map(map.Internal, c.diagonalCost);
            WalkPath path(map.Internal, c.diagonalCost);
            int found = 0;
            for (int i = 0; i < 60; ++i) {
                int ox = uniform(0, map.MAXX), oy = uniform(0, map.MAXY);
                int dx = uniform(0, map.MAXX), dy = uniform(0, map.MAXY);
                if (i % 3 == 0) PickEnds(map, ox, oy, dx, dy);
                const bool expected = TCOD_path_compute(probe, ox, oy, dx, dy);
                ASSERT_EQ(path.Compute(ox, oy, dx, dy), expected) << Where(ox, oy, dx, dy);
                ASSERT_EQ(path.Size(), TCOD_path_size(probe)) << Where(ox, oy, dx, dy);
                for (int step = 0; step < path.Size(); ++step) {
                    int ex, ey, gx, gy;
                    TCOD_path_get(probe, step, &ex, &ey);
                    path.Get(step, gx, gy);
                    ASSERT_EQ(std::make_pair(gx, gy), std::make_pair(ex, ey))
                        << Where(ox, oy, dx, dy) << " step " << step;
                }
                ASSERT_EQ(Walk(path), Walk(probe)) << Where(ox, oy, dx, dy);
                found += expected && ox != dx;
            }
            TCOD_path_delete(probe);
            EXPECT_GT(found, 0);
        }
}

// A walk stops at a cell that closed after the search, as libtcod's does; the step is spent.
TEST(WalkPathSearch, StopsWhereTheWayClosedSinceAsLibtcodDoes) {
    Map map(12, 5);
    map.SyncTerrain();
    TCOD_path_t probe = TCOD_path_new_using_map(map.Internal, 1.41f);
    WalkPath path(map.Internal, 1.41f);
    ASSERT_TRUE(TCOD_path_compute(probe, 1, 2, 10, 2));
    ASSERT_TRUE(path.Compute(1, 2, 10, 2));
    Block(map, 4, 2);
    map.SyncTerrain();
    EXPECT_EQ(Walk(path), Walk(probe));
    EXPECT_TRUE(path.IsEmpty() == TCOD_path_is_empty(probe));
    TCOD_path_delete(probe);
}

TEST(UnitComputePath, GivesTheLibraryPathOrAnEmptyOne) {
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
            const bool expected = TCOD_path_compute(probe, ox, oy, dx, dy);
            ASSERT_EQ(walker->ComputePath(dx, dy), expected) << Where(ox, oy, dx, dy);
            ASSERT_EQ(Walk(*walker->Path), Walk(probe)) << Where(ox, oy, dx, dy);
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
        const bool expected = TCOD_path_compute(probe, ox, oy, dx, dy);
        ASSERT_EQ(walker->ComputePath(dx, dy), expected) << Where(ox, oy, dx, dy);
        ASSERT_EQ(Walk(*walker->Path), Walk(probe)) << Where(ox, oy, dx, dy);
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
