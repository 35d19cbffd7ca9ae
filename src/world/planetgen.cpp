// Planet generation: land and sea from heightmaps, lakes, woods, vaults and monsters, in named
// passes that draw from the shared generator in a fixed order, so a seed is a planet.
#include "planetgen.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include "crew.h"
#include "gameobjects.h"
#include "map.h"
#include "meta.h"
#include "vault.h"

namespace {
constexpr int MinimumRisk = 10;

// Heightmaps and noise are released however generation ends.
struct HeightmapDeleter {
    void operator()(TCOD_heightmap_t* hm) const { TCOD_heightmap_delete(hm); }
};
struct NoiseDeleter {
    void operator()(std::remove_pointer_t<TCOD_noise_t>* noise) const { TCOD_noise_delete(noise); }
};
using Heightmap = std::unique_ptr<TCOD_heightmap_t, HeightmapDeleter>;
using Noise = std::unique_ptr<std::remove_pointer_t<TCOD_noise_t>, NoiseDeleter>;

Heightmap NewHeightmap(int w, int h) { return Heightmap(TCOD_heightmap_new(w, h)); }
// No generator of our own: the noise draws from libtcod's default one.
Noise NewNoise() { return Noise(TCOD_noise_new(2, 0.5f, 5.0f, nullptr)); }

// TCOD_heightmap_add_fbm's sum over rows first … last - 1, with its very expressions.
struct FbmPass {
    TCOD_heightmap_t* hm;
    TCOD_noise_t noise;
    float xCoefficient, yCoefficient, addx, addy, octaves, delta, scale;

    // By value, so that no thread reads the caller's stack, which its writes keep stealing.
    void operator()(int first, int last) const {
        for (int y = first; y < last; ++y)
            for (int x = 0; x < hm->w; ++x) {
                float f[2] = {(x + addx) * xCoefficient, (y + addy) * yCoefficient};
                hm->values[x + y * hm->w] += delta + TCOD_noise_get_fbm(noise, f, octaves) * scale;
            }
    }
};
} // namespace

void AddFbm(TCOD_heightmap_t* hm, TCOD_noise_t noise, float mulx, float muly, float addx,
            float addy, float octaves, float delta, float scale) {
    const FbmPass pass{hm, noise, mulx / hm->w, muly / hm->h, addx, addy, octaves, delta, scale};
    // Each cell's sum is libtcod's own call and libtcod's noise is only read, so the rows can be
    // shared out: only who computes which rows changes.
    const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, hm->h));
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (int band = 1; band < threads; ++band)
        helpers.emplace_back(pass, hm->h * band / threads, hm->h * (band + 1) / threads);
    pass(0, hm->h / threads);
}

TileType TerrainForHeight(float h) {
    const int level = static_cast<int>(h);
    if (level <= 2) return Water;
    if (level == 3) return Sand;
    if (level <= 6) return Ground;
    return Peak;
}

namespace {
// The five terrain kinds as a planet draws them: each template's look, and the tile it makes.
struct Terrains {
    Tile templates[5];
    Tile shaped[5];

    Terrains() {
        for (int kind = Water; kind <= Tree; ++kind) templates[kind].generate(kind);
        for (int kind = Water; kind <= Tree; ++kind) Shape(kind);
    }
    void Redraw(int kind) {
        templates[kind].generate(kind);
        Shape(kind);
    }
    // What PlaceNewTile(map, x, y, template) would make of each, its darker look worked out once.
    void Shape(int kind) { shaped[kind] = Tile(nullptr, 0, 0, templates[kind]); }
};

void AddHills(const Map& map, TCOD_heightmap_t* hm, int nbHill, float baseRadius, float radiusVar,
              float height) {
    for (int i = 0; i < nbHill; ++i) {
        const float radius =
            uniform(baseRadius * (1.0f - radiusVar), baseRadius * (1.0f + radiusVar));
        const int xh = uniform(0, map.MAXX);
        const int yh = uniform(0, map.MAXY);
        if (dice(1, 1) == 0)
            TCOD_heightmap_add_hill(hm, xh, yh, radius, height);
        else
            TCOD_heightmap_dig_hill(hm, xh, yh, radius, height);
    }
}

void LayLandAndSea(Map& map, const Terrains& terrains) {
    Heightmap land = NewHeightmap(map.MAXX, map.MAXY);
    Noise landNoise = NewNoise();
    AddFbm(land.get(), landNoise.get(), 1.0f, 1.0f, 200.0f, 0.0f, 6.0f, 0.5f, 2.0f);
    AddHills(map, land.get(), 202, 5.0f, 2.0f, 1.0f);
    TCOD_heightmap_normalize(land.get(), 0.0f, 11.0f);
    for (int x = 0; x < map.MAXX; ++x)
        for (int y = 0; y < map.MAXY; ++y) {
            const float h = land->values[x + y * land->w];
            terrains.shaped[TerrainForHeight(h)].placeCopyAt(&map, x, y);
        }
}

// Lakes, in a water colour of their own.
void FloodLakes(Map& map, Terrains& terrains) {
    terrains.Redraw(Water);
    Heightmap lakes = NewHeightmap(map.MAXX, map.MAXY);
    Noise lakeNoise = NewNoise();
    AddFbm(lakes.get(), lakeNoise.get(), 1.0f, 1.0f, 200.0f, 0.0f, 6.0f, 0.5f, 0.5f);
    AddHills(map, lakes.get(), 202, 5.0f, 2.0f, 10.0f);
    TCOD_heightmap_normalize(lakes.get(), 0.0f, 10.0f);
    const int WaterLevel = uniform(5, 9);
    for (int x = 0; x < map.MAXX; ++x)
        for (int y = 0; y < map.MAXY; ++y)
            if (lakes->values[x + y * lakes->w] > static_cast<float>(WaterLevel))
                terrains.shaped[Water].placeCopyAt(&map, x, y);
}

// Woods on one planet in two; seeds that fall on anything but ground are lost.
void PlantWoods(Map& map, const Terrains& terrains) {
    if (dice(50, 50) != 1) return;
    for (int i = 0; i < map.MAXX * map.MAXY / 10 - 1; ++i) {
        const int x = uniform(0, map.MAXX);
        const int y = uniform(0, map.MAXY);
        if (map.Tiles[x][y].Type == Ground) terrains.shaped[Tree].placeCopyAt(&map, x, y);
    }
}

void StampVaults(Map& map) {
    const int vaults = uniform(map.Risk, 5 * map.Risk);
    for (int n = 1; n < vaults; ++n) {
        int x = 0, y = 0;
        map.random_freetile(x, y);
        Vault* vault = RandomVault();
        KORVALIS_CHECK(vault != nullptr, "no vault to stamp");
        vault->Apply(&map, x, y);
    }
}

void LetMonstersIn(Map& map) {
    if (dice(200, map.Risk) != 1) return;
    const int monsters = uniform(1, map.Risk / 5);
    for (int i = 1; i < monsters; ++i) {
        int x = 0, y = 0;
        map.random_freetile(x, y);
        Spawn<DemoUnit>(&map, x, y);
    }
}
} // namespace

// The passes in their order; each draws from the shared generator, so the order is the planet.
void Map::generate(int aRisk) {
    KORVALIS_CHECK(aRisk >= MinimumRisk,
                   "planet generation needs a risk of at least 10, not " + std::to_string(aRisk));
    Risk = aRisk;
    Terrains terrains;
    LayLandAndSea(*this, terrains);
    FloodLakes(*this, terrains);
    PlantWoods(*this, terrains);
    StampVaults(*this);
    LetMonstersIn(*this);
}
