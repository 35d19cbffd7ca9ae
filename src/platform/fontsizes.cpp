// Fitting the 80 x 40 console of each font size into windows and screens.
#include "platform/fontsizes.h"

#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace platform {

namespace {
// Reads cell sizes out of text and file names, and picks an index into a list of sizes by testing
// consoles against pixel areas. The window variants take the frame off the area first and leave
// the search to LargestFittingConsole. An exact fit counts as fitting. No state is kept between
// calls.
bool ConsoleFits(const FontSize& size, int width, int height) {
    return SCREEN_WIDTH * size.width <= width && SCREEN_HEIGHT * size.height <= height;
}
} // namespace

std::optional<FontSize> ParseFontSize(const std::string& text) {
    int width = 0, height = 0, used = 0;
    // Three digits at most keep the numbers from overflowing, and %n gives the length consumed:
    // "12x19b" stops at 5 of 6 characters and is refused.
    if (std::sscanf(text.c_str(), "%3dx%3d%n", &width, &height, &used) != 2 ||
        used != static_cast<int>(text.size()) || width <= 0 || height <= 0)
        return std::nullopt;
    return FontSize{width, height};
}

std::vector<std::string> ShippedFontFiles() {
    std::vector<std::string> files{"font1.png"};
    std::istringstream sizes(KORVALIS_FONT_SIZES);
    for (std::string size; sizes >> size;) files.push_back("font1-" + size + ".png");
    return files;
}

std::optional<FontSize> SizeInFontName(const std::string& name) {
    const std::string prefix = "font1-", suffix = ".png";
    // The length test comes first, so that the subtractions below it cannot wrap around.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix))
        return std::nullopt;
    return ParseFontSize(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

int LargestFittingWindow(const std::vector<FontSize>& sizes, int width, int height) {
    return LargestFittingConsole(sizes, static_cast<int>(sizes.size()) - 1,
                                 width - WindowFrameWidth, height - WindowFrameHeight);
}

int LargestFittingConsole(const std::vector<FontSize>& sizes, int chosen, int width, int height) {
    // Index 0 is returned untested, also for an empty list, so a caller must check for that before
    // indexing.
    for (int i = std::min(chosen, static_cast<int>(sizes.size()) - 1); i > 0; --i)
        if (ConsoleFits(sizes[i], width, height)) return i;
    return 0;
}

int WindowedFont(const std::vector<FontSize>& sizes, int chosen, int width, int height) {
    return LargestFittingConsole(sizes, chosen, width - WindowFrameWidth,
                                 height - WindowFrameHeight);
}

int StepFont(const std::vector<FontSize>& sizes, int current, int step, int width, int height) {
    const int next = current + step;
    if (next < 0 || next >= static_cast<int>(sizes.size())) return current;
    // Only growing is tested: a step down is allowed even when the smaller console does not fit
    // either.
    if (step > 0 && !ConsoleFits(sizes[next], width, height)) return current;
    return next;
}

Cell CellAt(const FontSize& size, int width, int height, int x, int y) {
    const double consoleWidth = SCREEN_WIDTH * size.width;
    const double consoleHeight = SCREEN_HEIGHT * size.height;
    if (consoleWidth <= 0 || consoleHeight <= 0) return {};
    double scale = std::min(width / consoleWidth, height / consoleHeight);
    // 2.7 becomes 2, but a scale below 1 stays fractional, since floor would make it 0.
    if (scale >= 1) scale = std::floor(scale);
    if (scale <= 0) return {};
    const double left = (width - consoleWidth * scale) / 2;
    const double top = (height - consoleHeight * scale) / 2;
    // With 10 x 10 cells in 1000 x 500 the scale is 1 and left is 100: pixel 99 gives -0.1, which
    // floor takes to -1, where the cast alone would give cell 0.
    return {static_cast<int>(std::floor((x - left) / (size.width * scale))),
            static_cast<int>(std::floor((y - top) / (size.height * scale)))};
}

} // namespace platform
