// Where the planet screen shows a map cell, and the direction keys, for the play-through tests.
#pragma once

#include <libtcod.h>

#include <algorithm>

#include "expedition.h"
#include "harness.h"
#include "player.h"

// The map view's box on the planet screen.
constexpr int ViewX = 2, ViewY = 2, ViewW = 76, ViewH = 30;

struct Direction {
    TCOD_keycode_t key;
    int dx, dy;
};
constexpr Direction Directions[] = {
    {TCODK_RIGHT, 1, 0}, {TCODK_LEFT, -1, 0}, {TCODK_DOWN, 0, 1}, {TCODK_UP, 0, -1},
    {TCODK_KP3, 1, 1},   {TCODK_KP7, -1, -1}, {TCODK_KP1, -1, 1}, {TCODK_KP9, 1, -1},
};

// The screen cell that shows map cell (mx, my) while the player's character stands where it does.
inline int ScreenX(int mx) { return mx + ViewX - std::max(ThePlayer->x - ViewW / 2, -1); }
inline int ScreenY(int my) { return my + ViewY - std::max(ThePlayer->y - ViewH / 2, -1); }
inline char ShownAt(int mx, int my) { return GameHarness::Row(ScreenY(my))[ScreenX(mx)]; }
