// Which of the font's sizes the window shows: the largest whose window fits the desktop at
// start-up, the next one up or down on Ctrl+= and Ctrl+-, and the largest that fits a window
// made smaller by hand. Pure logic: the tests hand it sizes and screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FontSize {
    int width = 0; // of one cell, in pixels
    int height = 0;
    bool operator==(const FontSize&) const = default;
};

// A window frame and title bar around the console, which the desktop's usable area must hold
// too: more than most window managers draw, so the frame never pushes the window off the
// screen.
constexpr int WindowFrameWidth = 16;
constexpr int WindowFrameHeight = 48;

// The font files the game ships, by name: font1.png, then font1-WxH.png for each larger size the
// build renders, smallest first. The game loads these and never opens any other file.
std::vector<std::string> ShippedFontFiles();

// The size in the name of a font beside font1.png, "font1-12x19.png" for 12 x 19; nothing for
// any other name.
std::optional<FontSize> SizeInFontName(const std::string& name);
// "12x19", the form KORVALIS_FONT and the names use.
std::optional<FontSize> ParseFontSize(const std::string& text);

// In each of these the sizes are in ascending order and the answer is an index into them.

// The largest whose 80 x 40 window with its frame fits an area of width x height; the smallest
// when none does.
int LargestFittingWindow(const std::vector<FontSize>& sizes, int width, int height);
// The largest, up to the one chosen, whose console fits width x height at a whole scale; the
// smallest when none does.
int LargestFittingConsole(const std::vector<FontSize>& sizes, int chosen, int width, int height);
// The next one up (step +1) or down (-1) from current; up only as far as a console that fits
// width x height. Current itself when there is no such step.
int StepFont(const std::vector<FontSize>& sizes, int current, int step, int width, int height);
// The size a window takes on leaving full screen: the one chosen there, or else the largest whose
// window with its frame fits the usable area width x height, as at start-up.
int WindowedFont(const std::vector<FontSize>& sizes, int chosen, int width, int height);
// The console cell under pixel (x, y) of an output of width x height showing the console at a
// size as the window lays it out: at the largest whole scale that fits, centred, or scaled down
// to fit when not even the size itself does. Outside the picture the cell lies outside the
// console too.
struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
};
Cell CellAt(const FontSize& size, int width, int height, int x, int y);

} // namespace platform
