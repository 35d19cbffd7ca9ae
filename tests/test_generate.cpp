// Generated planets: a seed makes one planet and always the same, heights map onto terrain at
// the stated thresholds, monsters stay within their number, and on real terrain the quick path
// and explore answers are still those of the searches they stand in for.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include "ai.h"
#include "crew.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "explore.h"
#include "gamedata.h"
#include "gameobjects.h"
#include "geometry.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planetgen.h"
#include "trap.h"
#include "vault.h"

namespace {

// FNV-1a over everything a player could tell apart on the planet.
class Fingerprint {
  public:
    void Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xff;
            hash *= 1099511628211ull;
        }
    }
    void Add(TCOD_color_t c) { Add(uint64_t{c.r} << 16 | uint64_t{c.g} << 8 | c.b); }
    void Add(const Sym& s) {
        Add(s.c);
        Add(s.Color);
        Add(s.BGColor);
    }
    uint64_t hash = 14695981039346656037ull;
};

uint64_t FingerprintOf(const Map& map) {
    Fingerprint f;
    for (int x = 0; x < map.MAXX; ++x)
        for (int y = 0; y < map.MAXY; ++y) {
            const Tile& t = map.Tiles[x][y];
            f.Add(t.Type);
            f.Add(t.blocked << 2 | t.transparent << 1 | t.vaulted);
            f.Add(t.Glyph);
        }
    for (GameObject* object : map.Objects) {
        f.Add(std::hash<std::string>{}(typeid(*object).name()));
        f.Add(object->x);
        f.Add(object->y);
        f.Add(object->Glyph);
        if (auto* loot = dynamic_cast<LootObject*>(object)) f.Add(loot->Value);
    }
    return f.hash;
}

class Planets : public testing::Test {
  protected:
    static void SetUpTestSuite() { LoadGameData(); }
    void TearDown() override { ResetExpedition(); }

    std::unique_ptr<Map> Generate(uint32_t seed, int risk) {
        SeedRandom(seed);
        auto map = std::make_unique<Map>(MAP_WIDTH, MAP_HEIGHT);
        map->generate(risk);
        return map;
    }
    static int Monsters(const Map& map) {
        int count = 0;
        for (GameObject* object : map.Objects) count += dynamic_cast<DemoUnit*>(object) != nullptr;
        return count;
    }
};

TEST_F(Planets, ASeedAlwaysMakesTheSamePlanet) {
    uint64_t previous = 0;
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const uint64_t first = FingerprintOf(*Generate(seed, 40));
        EXPECT_EQ(FingerprintOf(*Generate(seed, 40)), first);
        EXPECT_NE(first, previous) << "another seed, another planet";
        previous = first;
    }
}

// --- pinned planets ---

// The vaults and elements of the pinned planets are the test's own, so that editing the game's
// data files never moves the pins.
const char* const kPinnedVaults = R"(!10
#####
#.$.#
#.&.#
##.##
  ^
!6
###.###
#&...$#
.. $ ..
#..^..#
###.###
!3
 ^ ^
$   $
)";

// Every tile and object in full, and the next draws of both generators: a change in the order
// of any draw of the generation, or in what any step makes, moves one of the three.
struct PlanetPrint {
    uint64_t terrain, objects, generators;
    bool operator==(const PlanetPrint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlanetPrint& p) {
    return out << std::hex << "{0x" << p.terrain << "ull, 0x" << p.objects << "ull, 0x"
               << p.generators << "ull}" << std::dec;
}

void AddFull(Fingerprint& f, const Sym& s) {
    f.Add(s);
    f.Add(s.Transparent << 1 | s.Blinking);
}

int ElementIndex(const Element* e) {
    for (size_t i = 0; i < AllElements.size(); ++i)
        if (AllElements[i].get() == e) return static_cast<int>(i);
    return -1;
}

PlanetPrint PrintOf(const Map& map) {
    PlanetPrint print{};
    Fingerprint terrain;
    for (int x = 0; x < map.MAXX; ++x)
        for (int y = 0; y < map.MAXY; ++y) {
            const Tile& t = map.Tiles[x][y];
            terrain.Add(t.Type);
            terrain.Add(t.blocked << 5 | t.transparent << 4 | t.useful << 3 | t.explored << 2 |
                        t.lighted << 1 | t.vaulted);
            AddFull(terrain, t.Glyph);
            AddFull(terrain, t.DarkGlyph);
        }
    print.terrain = terrain.hash;
    Fingerprint objects;
    for (GameObject* object : map.Objects) {
        // The mangled class name, byte by byte: the same under every compiler of the platform.
        for (const char* c = typeid(*object).name(); *c; ++c) objects.Add(static_cast<uint8_t>(*c));
        objects.Add(object->x);
        objects.Add(object->y);
        objects.Add(object->Energy);
        AddFull(objects, object->Glyph);
        if (auto* loot = dynamic_cast<LootObject*>(object)) objects.Add(loot->Value);
        if (auto* trap = dynamic_cast<Trap*>(object)) {
            objects.Add(trap->damage);
            objects.Add(trap->active);
            objects.Add(ElementIndex(trap->elem));
        }
        if (auto* vent = dynamic_cast<FumesTrap*>(object)) objects.Add(vent->FumeColor);
        if (auto* monster = dynamic_cast<DemoUnit*>(object)) {
            objects.Add(ElementIndex(monster->elem));
            objects.Add(monster->Rules.size());
        }
    }
    print.objects = objects.hash;
    Fingerprint generators;
    for (int i = 0; i < 4; ++i) generators.Add(Rng()());
    for (int i = 0; i < 4; ++i) generators.Add(TCOD_random_get_int(nullptr, 0, 1 << 30));
    print.generators = generators.hash;
    return print;
}

// The planets of a few seeds and risks, checked once step by step against a literal rendering of
// the generation and held since: the land, the templates and the second water, the lakes, the
// woods, the vaults stamped where they were drawn, the monsters.
TEST(PinnedPlanets, EverySeedAndRiskMakesItsOwnPlanetToTheLastDraw) {
    InitEffects();
    SeedRandom(1);
    BuildElements({"Acid", "Cold"}, {"spray", "mist"}, {"Radiation", "Spores", "Ooze"});
    SetVaults(ParseVaults(kPinnedVaults, "pinned vaults"));
    struct Case {
        uint32_t seed;
        int risk;
        PlanetPrint expected;
    };
    const Case cases[] = {
        // woods; monsters drawn, but fewer than one
        {1, 20, {0x391c889827e6eadbull, 0x9667099b60f6b35bull, 0x545b8ff3377e15adull}},
        // woods and six monsters
        {2, 45, {0xef6969ea7199fb85ull, 0xd2d18df47736b7c1ull, 0x4a2e242e85087541ull}},
        // no woods, one monster
        {6, 60, {0x44e680fd9c8c0e8aull, 0xac55fa2c6ce9ebb8ull, 0x6b98ae044e08b64dull}},
        // woods and 320 vaults, many on top of others
        {3, 100, {0xe384fdbaa4e6775ull, 0x222d279571edbf6eull, 0xc151c807ff7580e2ull}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", risk " + std::to_string(c.risk));
        SeedRandom(c.seed);
        Map map(MAP_WIDTH, MAP_HEIGHT);
        map.generate(c.risk);
        EXPECT_EQ(PrintOf(map), c.expected);
    }
    // The game's own data again, for the tests that come after.
    InitVaults("./vaults.txt");
    InitElements();
}

TEST(Terrain, HeightsBecomeTerrainAtTheirThresholds) {
    const struct {
        float height;
        TileType kind;
    } cases[] = {
        {0.0f, Water},    {2.999f, Water}, {3.0f, Sand},  {3.999f, Sand}, {4.0f, Ground},
        {6.999f, Ground}, {7.0f, Peak},    {11.0f, Peak}, {-0.5f, Water},
    };
    for (const auto& c : cases) EXPECT_EQ(TerrainForHeight(c.height), c.kind) << c.height;
}

// The rows are shared among threads; every cell must still hold exactly libtcod's sum, added to
// what was there, also on maps with fewer rows than threads.
TEST(Terrain, ThreadedFbmIsLibtcodsSumToTheBit) {
    const struct {
        int w, h;
        float addx, scale;
    } cases[] = {{200, 200, 200.0f, 2.0f}, {200, 200, 200.0f, 0.5f}, {37, 3, 0.0f, 1.5f}};
    for (uint32_t seed : {11u, 12u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(c.w) + "x" +
                         std::to_string(c.h));
            SeedRandom(seed);
            TCOD_noise_t noise = TCOD_noise_new(2, 0.5f, 5.0f, nullptr);
            TCOD_heightmap_t* expected = TCOD_heightmap_new(c.w, c.h);
            TCOD_heightmap_t* threaded = TCOD_heightmap_new(c.w, c.h);
            for (int i = 0; i < c.w * c.h; ++i)
                expected->values[i] = threaded->values[i] = uniform(-3.0f, 3.0f);
            TCOD_heightmap_add_fbm(expected, noise, 1.0f, 1.0f, c.addx, 0.0f, 6.0f, 0.5f, c.scale);
            AddFbm(threaded, noise, 1.0f, 1.0f, c.addx, 0.0f, 6.0f, 0.5f, c.scale);
            int differing = 0;
            for (int i = 0; i < c.w * c.h; ++i)
                differing += std::memcmp(&expected->values[i], &threaded->values[i], 4) != 0;
            EXPECT_EQ(differing, 0);
            TCOD_heightmap_delete(expected);
            TCOD_heightmap_delete(threaded);
            TCOD_noise_delete(noise);
        }
    }
}

TEST(Terrain, RiskBelowTenStopsTheProgram) {
    Map map(20, 20);
    EXPECT_DEATH(map.generate(9), "risk of at least 10");
}

TEST_F(Planets, EveryCellIsFreshTerrainOfItsKind) {
    auto map = Generate(17, 20);
    for (int x = 0; x < map->MAXX; ++x)
        for (int y = 0; y < map->MAXY; ++y) {
            const Tile& t = map->Tiles[x][y];
            ASSERT_EQ(t.Owner, map.get());
            ASSERT_EQ(t.x, x);
            ASSERT_EQ(t.y, y);
            ASSERT_GE(t.Type, Water);
            ASSERT_LE(t.Type, Tree);
            ASSERT_FALSE(t.explored);
            ASSERT_FALSE(t.lighted);
            if (t.vaulted) continue;
            // Outside vaults one look per kind, but for the second water of the lakes.
            const bool closed = t.Type == Water || t.Type == Peak || t.Type == Tree;
            ASSERT_EQ(t.blocked, closed) << x << "," << y;
            ASSERT_EQ(t.transparent, t.Type != Peak && t.Type != Tree) << x << "," << y;
        }
}

TEST_F(Planets, MonstersStayWithinTheirNumber) {
    int planetsWithMonsters = 0;
    for (uint32_t seed = 100; seed < 124; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto map = Generate(seed, seed < 112 ? 20 : 100);
        const int monsters = Monsters(*map);
        EXPECT_LE(monsters, seed < 112 ? 2 : 18);
        planetsWithMonsters += monsters > 0;
    }
    EXPECT_GT(planetsWithMonsters, 0);
}

TEST_F(Planets, RealTerrainWalksAsLibtcodSays) {
    for (uint32_t seed : {5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto map = Generate(seed, 30);
        map->SyncTerrain();
        TCOD_path_t probe = TCOD_path_new_using_map(map->Internal, 1.41f);
        for (int i = 0; i < 40; ++i) {
            int ox, oy;
            map->random_freetile(ox, oy);
            int dx = uniform(0, map->MAXX);
            int dy = uniform(0, map->MAXY);
            if (i % 2 == 0) map->random_freetile(dx, dy);
            ASSERT_EQ(map->Reachable(ox, oy, dx, dy), TCOD_path_compute(probe, ox, oy, dx, dy))
                << ox << "," << oy << " -> " << dx << "," << dy;
        }
        TCOD_path_delete(probe);
    }
}

TEST_F(Planets, RealTerrainExploresAsTheScanSays) {
    SCOPED_TRACE("seed 9");
    auto map = Generate(9, 30);
    map->SyncTerrain();
    // Looks from all over the planet explore most of it.
    for (int vx = 4; vx < map->MAXX; vx += 9)
        for (int vy = 4; vy < map->MAXY; vy += 9) {
            if (uniform(0, 10) == 0) continue;
            TCOD_map_compute_fov(map->Internal, vx, vy, 8, true, FOV_BASIC);
            for (int x = 0; x < map->MAXX; ++x)
                for (int y = 0; y < map->MAXY; ++y)
                    if (TCOD_map_is_in_fov(map->Internal, x, y)) {
                        map->Tiles[x][y].explored = true;
                        map->TileChanged(x, y);
                    }
        }
    for (int i = 0; i < 30; ++i) {
        int ox, oy;
        map->random_freetile(ox, oy);
        const bool revx = i & 1, revy = i & 2;
        int ex = -1, ey = -1, gx = -1, gy = -1;
        const bool expected = ScanForExploreTarget(*map, ox, oy, revx, revy, ex, ey);
        ASSERT_EQ(map->FindExploreTarget(ox, oy, revx, revy, gx, gy), expected);
        if (expected) ASSERT_EQ(std::make_pair(gx, gy), std::make_pair(ex, ey));
    }
}

} // namespace
