// The plain colours the game names, one spelling each.
#pragma once

#include <libtcod.h>

inline constexpr TCOD_color_t White{255, 255, 255};
inline constexpr TCOD_color_t Black{0, 0, 0};
inline constexpr TCOD_color_t Gray{128, 128, 128};
inline constexpr TCOD_color_t Red{255, 0, 0};
inline constexpr TCOD_color_t Yellow{255, 255, 0};
inline constexpr TCOD_color_t Cyan{0, 255, 255};
// Lines and values the player should mind: a value running low.
inline constexpr TCOD_color_t WarningColor = Yellow;
// The log's first-time hints.
inline constexpr TCOD_color_t HintLineColor{120, 200, 255};
