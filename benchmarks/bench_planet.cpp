// Planet work that runs on every key press, each against the plain way of doing it: choosing a
// cell to explore on a nearly explored planet, refusing hopeless walks, updating the field of
// view; and generating the terrain of a planet of risk 100 (the whole landing is timed with the
// key presses).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai.h"
#include "crew.h"
#include "expedition.h"
#include "explore.h"
#include "main.h"
#include "map.h"
#include "meta.h"
#include "people.h"

namespace {

// Each scene adds its own offset to this seed (42 for exploring, 43 for walks, 44 for the field of
// view), and the long walks draw their ends from 42 again.
constexpr uint32_t PlanetSeed = 42;

// Seeding comes first, so a seed and risk bring the same terrain. The scenes go on drawing from
// the same random stream afterwards, so adding or reordering draws changes their cells too.
std::unique_ptr<Map> NewPlanetMap(uint32_t seed, int risk) {
    SeedRandom(seed);
    auto map = std::make_unique<Map>(MAP_WIDTH, MAP_HEIGHT);
    map->generate(risk);
    map->SyncTerrain();
    return map;
}

// --- exploring a nearly explored planet ----------------------------------------------------------

struct ExploreQuery {
    int x, y;
    bool revx, revy;
};

struct ExploreScene {
    std::unique_ptr<Map> map = NewPlanetMap(PlanetSeed, 30);
    std::vector<ExploreQuery> queries;

    // Everything seen but a couple of dozen cells scattered over the planet.
    ExploreScene() {
        for (auto& column : map->Tiles)
            for (Tile& t : column) t.explored = true;
        // Two draws may hit the same cell, so 25 is the most that can be left unexplored.
        for (int i = 0; i < 25; ++i) {
            const int x = uniform(0, map->MAXX);
            const int y = uniform(0, map->MAXY);
            map->Tiles[x][y].explored = false;
        }
        // The tiles were written directly, so the map is synced again before it answers any query.
        map->SyncTerrain();
        for (int i = 0; i < 32; ++i) {
            ExploreQuery q{};
            map->random_freetile(q.x, q.y);
            // The two low bits of i give the scan directions: 0 is neither, 1 is revx, 2 is revy,
            // 3 is both. The 32 queries thus hold eight of each combination.
            q.revx = i & 1;
            q.revy = i & 2;
            queries.push_back(q);
        }
    }
};

// Built on the first call, which comes after main has loaded the data files; a global would be
// built before them. Both ways then share one map and one set of queries, and the building stays
// outside the timed loop.
ExploreScene& Explore() {
    static ExploreScene scene;
    return scene;
}

template <bool Literal> void BM_Explore(benchmark::State& state) {
    ExploreScene& scene = Explore();
    for (auto _ : state)
        for (const ExploreQuery& q : scene.queries) {
            int cx = 0, cy = 0;
            const bool found =
                Literal ? ScanForExploreTarget(*scene.map, q.x, q.y, q.revx, q.revy, cx, cy)
                        : scene.map->FindExploreTarget(q.x, q.y, q.revx, q.revy, cx, cy);
            // The answers are used for nothing else, so they are handed to the library to keep the
            // compiler from dropping the searches.
            benchmark::DoNotOptimize(found);
            benchmark::DoNotOptimize(cx);
        }
    state.SetItemsProcessed(state.iterations() * scene.queries.size());
}

// --- hopeless walks ------------------------------------------------------------------------------

class Walker : public Unit {
  public:
    using Unit::Unit;
    std::string Description() override { return "walker"; }
};

struct PathScene {
    std::unique_ptr<Map> map = NewPlanetMap(PlanetSeed + 1, 30);
    std::vector<std::pair<int, int>> from, to;
    // Members are initialised in the order they are declared, so the map must stay above this
    // line, which reads it.
    TCOD_path_t literal = TCOD_path_new_using_map(map->Internal, 1.41f);
    Walker* walker = nullptr;

    // Walks from free cells to cells they cannot reach: half onto blocked cells, half into other
    // regions (lakes' islands, closed vaults).
    PathScene() {
        while (from.size() < 8) {
            int ox, oy;
            map->random_freetile(ox, oy);
            const int dx = uniform(0, map->MAXX);
            const int dy = uniform(0, map->MAXY);
            // Even places take a blocked goal and odd ones an open goal out of reach, four of
            // each. A rejected draw leaves the size alone, so the same kind is tried again. The
            // loop has no other exit: the seed must give a map with both kinds.
            const bool wantBlocked = from.size() % 2 == 0;
            if (map->Reachable(ox, oy, dx, dy) || map->blocked(dx, dy) != wantBlocked) continue;
            from.emplace_back(ox, oy);
            to.emplace_back(dx, dy);
        }
        walker = Spawn<Walker>(map.get(), from[0].first, from[0].second, FloorGlyph);
        walker->SetTarget(nullptr);
    }
    // The body runs before the members are destroyed, so the path goes while the map it was made
    // from still exists.
    ~PathScene() { TCOD_path_delete(literal); }
};

PathScene& Paths() {
    static PathScene scene;
    return scene;
}

template <bool Literal> void BM_Path(benchmark::State& state) {
    PathScene& scene = Paths();
    for (auto _ : state)
        for (size_t i = 0; i < scene.from.size(); ++i) {
            const auto [ox, oy] = scene.from[i];
            const auto [dx, dy] = scene.to[i];
            bool found;
            if (Literal) {
                found = TCOD_path_compute(scene.literal, ox, oy, dx, dy);
            } else {
                // ComputePath takes only the goal and starts where the walker stands, so the
                // walker is moved first; the move counts in our time.
                scene.walker->Relocate(ox, oy);
                found = scene.walker->ComputePath(dx, dy);
            }
            benchmark::DoNotOptimize(found);
        }
    state.SetItemsProcessed(state.iterations() * scene.from.size());
}

// Long walks that do exist: the search itself, against libtcod's.
template <bool Literal> void BM_LongWalks(benchmark::State& state) {
    PathScene& scene = Paths();
    std::vector<std::pair<int, int>> from, to;
    // The library may call this function several times, and both ways need the same walks. The
    // seeding must follow Paths(), whose first call seeds the generator itself.
    SeedRandom(PlanetSeed);
    while (from.size() < 8) {
        int ox, oy, dx, dy;
        scene.map->random_freetile(ox, oy);
        scene.map->random_freetile(dx, dy);
        // The longer of the two axis distances must be at least 80: offsets of 85 and 30 pass, 50
        // and 70 do not.
        if (std::max(std::abs(ox - dx), std::abs(oy - dy)) < 80 || scene.map->blocked(ox, oy) ||
            !scene.map->Reachable(ox, oy, dx, dy))
            continue;
        from.emplace_back(ox, oy);
        to.emplace_back(dx, dy);
    }
    for (auto _ : state)
        for (size_t i = 0; i < from.size(); ++i) {
            const auto [ox, oy] = from[i];
            const auto [dx, dy] = to[i];
            if (Literal) {
                benchmark::DoNotOptimize(TCOD_path_compute(scene.literal, ox, oy, dx, dy));
            } else {
                scene.walker->Relocate(ox, oy);
                benchmark::DoNotOptimize(scene.walker->ComputePath(dx, dy));
            }
        }
}

// --- the crew's field of view --------------------------------------------------------------------

struct FovScene {
    std::unique_ptr<Map> map = NewPlanetMap(PlanetSeed + 2, 30);
    std::vector<CrewMember*> crew;
    // A libtcod map of its own, so the plain way computes its view apart from the planet's.
    TCOD_map_t plain = TCOD_map_new(MAP_WIDTH, MAP_HEIGHT);

    // Six crew members scattered over the planet.
    FovScene() {
        for (int i = 0; i < 6; ++i) {
            int x, y;
            map->random_freetile(x, y);
            crew.push_back(Spawn<CrewMember>(map.get(), x, y, NewPerson()));
        }
    }
    ~FovScene() { TCOD_map_delete(plain); }

    // Every cell's properties written, and every cell read back for every viewer.
    void PlainUpdate() {
        // Light is cleared once, before any viewer, so that the viewers' views add up; clearing
        // per viewer would leave only the last one's. The explored flag is only ever set here.
        for (int x = 0; x < map->MAXX; ++x)
            for (int y = 0; y < map->MAXY; ++y) {
                Tile& t = map->Tiles[x][y];
                TCOD_map_set_properties(plain, x, y, t.transparent, !t.blocked);
                t.lighted = false;
            }
        for (CrewMember* viewer : crew) {
            // Each call replaces the previous viewer's result in the plain map, so it is read back
            // into the tiles before the next viewer's turn.
            TCOD_map_compute_fov(plain, viewer->x, viewer->y, 8, true, FOV_BASIC);
            for (int x = 0; x < map->MAXX; ++x)
                for (int y = 0; y < map->MAXY; ++y)
                    if (TCOD_map_is_in_fov(plain, x, y)) {
                        map->Tiles[x][y].lighted = true;
                        map->Tiles[x][y].explored = true;
                    }
        }
    }
};

FovScene& Fov() {
    static FovScene scene;
    return scene;
}

template <bool Literal> void BM_Fov(benchmark::State& state) {
    FovScene& scene = Fov();
    for (auto _ : state) {
        if (Literal)
            scene.PlainUpdate();
        else
            scene.map->UpdateFov(scene.crew);
        // The result lies in the tiles and not in a returned value, so the compiler is made to
        // treat those writes as seen.
        benchmark::ClobberMemory();
    }
}

// --- generating ----------------------------------------------------------------------------------

void BM_Generate(benchmark::State& state) {
    // Each iteration takes the next seed, so the time is an average over different planets,
    // starting from 1000 on each run.
    uint32_t seed = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        SeedRandom(seed++);
        auto map = std::make_unique<Map>(MAP_WIDTH, MAP_HEIGHT);
        state.ResumeTiming();
        map->generate(100);
        state.PauseTiming();
        // Freed by hand while the clock is stopped; left to the end of the scope, the map would be
        // destroyed after timing resumes.
        map.reset();
        state.ResumeTiming();
    }
}

// The two ways of each pair share the name before the slash. No iteration count is fixed, so the
// library picks one.
BENCHMARK(BM_Explore<true>)->Name("explore_ratio/literal")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Explore<false>)->Name("explore_ratio/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Path<true>)->Name("path_ratio/literal")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Path<false>)->Name("path_ratio/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongWalks<true>)->Name("long_walk_ratio/literal")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongWalks<false>)->Name("long_walk_ratio/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fov<true>)->Name("fov_ratio/literal")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fov<false>)->Name("fov_ratio/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate)->Name("generate_map")->Unit(benchmark::kMillisecond);

} // namespace
