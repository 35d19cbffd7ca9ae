// The screen's geometry: the window and the off-screen console are SCREEN_WIDTH x SCREEN_HEIGHT
// cells, a planet is MAP_WIDTH x MAP_HEIGHT, and the frame loop runs LIMIT_FPS times a second. The
// platform layer opens its window from the same numbers the widgets are laid out with.
#pragma once

constexpr int SCREEN_WIDTH = 80;
constexpr int SCREEN_HEIGHT = 40;
constexpr int MAP_WIDTH = 200;
constexpr int MAP_HEIGHT = 200;
constexpr int LIMIT_FPS = 20;
