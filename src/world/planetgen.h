// Planet generation, above the map and the vaults: Map::generate (declared with the map) runs
// its passes here. The pieces below are the ones the tests hold to libtcod's own answers.
#pragma once

#include <libtcod.h>

#include "map.h"

// TCOD_heightmap_add_fbm, the same sum in every cell, with the rows shared among threads.
void AddFbm(TCOD_heightmap_t* hm, TCOD_noise_t noise, float mulx, float muly, float addx,
            float addy, float octaves, float delta, float scale);

// The terrain a first-pass height stands for: truncated toward zero, 0-2 water, 3 sand, 4-6
// ground, 7 and above peaks.
TileType TerrainForHeight(float h);
