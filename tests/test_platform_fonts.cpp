// Choosing among the font's sizes: at start-up by the desktop's usable area, on a window made
// smaller or larger by hand, and on the size keys; the names of the size files and the keys that
// change the size.
#include "keys.h"
#include "platform/fontsizes.h"
#include "platform/keytranslator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::FontSize;

// The sizes the build renders, smallest first; consoles of 800 x 640 up to 2240 x 1840.
const std::vector<FontSize> Sizes{{10, 16}, {12, 19}, {14, 22}, {16, 25},
                                  {19, 30}, {24, 40}, {28, 46}};

// Only the sizes the build renders are loaded, whatever else lies beside them: a folder of
// hundreds of files named like sizes once cost seconds and gigabytes at start-up.
TEST(FontSizes, TheGameLoadsTheSizesItShipsByName) {
    std::vector<FontSize> named;
    const std::vector<std::string> files = platform::ShippedFontFiles();
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), "font1.png");
    named.push_back({10, 16});
    for (size_t i = 1; i < files.size(); ++i) named.push_back(*platform::SizeInFontName(files[i]));
    EXPECT_EQ(named, Sizes);
}

TEST(FontSizes, StartUpTakesTheLargestWindowThatFitsTheUsableArea) {
    struct Case {
        int width, height, font;
    } cases[] = {
        {640, 480, 0},   // smaller than the smallest: never below it
        {1024, 768, 0},  // 960 x 760 with its frame is too tall
        {1280, 1024, 2}, // 1120 x 880
        {1920, 1080, 3}, // 1280 x 1000
        {1920, 1047, 2}, // a panel takes 33 rows: 1000 plus the frame no longer fits
        {2560, 1440, 4}, // 1520 x 1200
        {3840, 2160, 6}, // 2240 x 1840
        {1290, 2160, 2}, // a tall narrow screen: the width decides
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::LargestFittingWindow(Sizes, c.width, c.height), c.font)
            << c.width << " x " << c.height;
}

TEST(FontSizes, AWindowTooSmallForTheChosenSizeShowsTheLargestThatFits) {
    EXPECT_EQ(platform::LargestFittingConsole(Sizes, 3, 1280, 1000), 3) << "exactly the console";
    EXPECT_EQ(platform::LargestFittingConsole(Sizes, 3, 1279, 1000), 2) << "a pixel narrower";
    EXPECT_EQ(platform::LargestFittingConsole(Sizes, 3, 1280, 999), 2) << "a pixel lower";
    EXPECT_EQ(platform::LargestFittingConsole(Sizes, 3, 3840, 2160), 3)
        << "a larger window keeps the chosen size, scaled by whole numbers";
    EXPECT_EQ(platform::LargestFittingConsole(Sizes, 5, 900, 700), 0);
    EXPECT_EQ(platform::LargestFittingConsole(Sizes, 5, 300, 200), 0)
        << "smaller than every console: the smallest, scaled down";
}

TEST(FontSizes, TheKeysStepOneSizeAndUpOnlyWhileTheConsoleFits) {
    EXPECT_EQ(platform::StepFont(Sizes, 0, +1, 1904, 1032), 1);
    EXPECT_EQ(platform::StepFont(Sizes, 3, +1, 1904, 1032), 3) << "1200 rows do not fit";
    EXPECT_EQ(platform::StepFont(Sizes, 3, -1, 1904, 1032), 2);
    EXPECT_EQ(platform::StepFont(Sizes, 0, -1, 1904, 1032), 0) << "nothing below the smallest";
    EXPECT_EQ(platform::StepFont(Sizes, 6, +1, 9999, 9999), 6) << "nothing above the largest";
    EXPECT_EQ(platform::StepFont(Sizes, 6, -1, 100, 100), 5) << "down always goes";
}

// A size key in full screen may choose a console that fits the screen but whose window, with
// its frame, would not: leaving full screen then takes the largest that fits, as at start-up.
TEST(FontSizes, LeavingFullScreenTakesTheLargestWindowThatFits) {
    struct Case {
        int chosen, width, height, font;
    } cases[] = {
        {3, 1280, 1024, 2}, // 1280 x 1000 fills the screen; its window would reach off it
        {2, 1280, 1024, 2}, // the chosen one fits
        {0, 1280, 1024, 0}, // never larger than the chosen one
        {6, 3840, 2160, 6}, {6, 1920, 1080, 3},
        {3, 640, 480, 0}, // smaller than the smallest: the smallest
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::WindowedFont(Sizes, c.chosen, c.width, c.height), c.font)
            << "chosen " << c.chosen << " on " << c.width << " x " << c.height;
}

// The pointer's cell from its pixel and the layout drawn now: the same pixel lies on another
// cell once a size key or a resize changed the layout under a still pointer.
TEST(FontSizes, ThePointersCellFollowsTheLayoutItIsDrawnIn) {
    using platform::Cell;
    struct Case {
        FontSize font;
        int width, height, x, y;
        Cell cell;
    } cases[] = {
        {{12, 19}, 960, 760, 426, 218, {35, 11}},   // the console exactly
        {{10, 16}, 800, 640, 426, 218, {42, 13}},   // a size down, the pointer still
        {{10, 16}, 960, 760, 426, 218, {34, 9}},    // centred in a larger window
        {{10, 16}, 1600, 1280, 426, 218, {21, 6}},  // at twice the size
        {{10, 16}, 1700, 1300, 476, 228, {21, 6}},  // twice, centred
        {{10, 16}, 400, 320, 213, 109, {42, 13}},   // a window smaller than any whole scale
        {{10, 16}, 960, 760, 10, 10, {-7, -4}},     // on the black border: off the console
        {{16, 25}, 1280, 1024, 648, 349, {40, 13}}, // full screen at 1280 x 1024
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::CellAt(c.font, c.width, c.height, c.x, c.y), c.cell)
            << c.font.width << "x" << c.font.height << " in " << c.width << "x" << c.height
            << " at " << c.x << "," << c.y;
}

TEST(FontSizes, OnlyFontOneSizesAreReadFromFileNames) {
    EXPECT_EQ(platform::SizeInFontName("font1-12x19.png"), (FontSize{12, 19}));
    EXPECT_EQ(platform::SizeInFontName("font1-28x46.png"), (FontSize{28, 46}));
    for (const char* name :
         {"font1.png", "font1-12x19.png.part", "font2-12x19.png", "font1-12x.png", "font1-0x19.png",
          "font1-12x19x3.png", "font1-x19.png", "font1-12y19.png", "font1--12x19.png"})
        EXPECT_FALSE(platform::SizeInFontName(name)) << name;
    EXPECT_EQ(platform::ParseFontSize("16x25"), (FontSize{16, 25}));
    EXPECT_FALSE(platform::ParseFontSize("16x25 "));
    EXPECT_FALSE(platform::ParseFontSize(""));
}

TCOD_key_t Key(TCOD_keycode_t vk, char c, bool ctrl, bool shift = false, bool alt = false) {
    return MakeKey(vk, c, Held{.ctrl = ctrl, .shift = shift, .alt = alt});
}

// As the translator hands them out for keystrokes typed under Xvfb with a US keymap.
TEST(FontSizes, CtrlEqualsPlusAndMinusChangeTheSizeAndNoOtherKeyDoes) {
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_CHAR, '=', true)), 1);
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_CHAR, '+', true, true)), 1);
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_KPADD, '+', true)), 1);
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_CHAR, '-', true)), -1);
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_KPSUB, '-', true)), -1);
    TCOD_key_t rightCtrl = Key(TCODK_CHAR, '-', false);
    rightCtrl.rctrl = true;
    EXPECT_EQ(platform::FontSizeStep(rightCtrl), -1);
    // The game's own keys stay the game's.
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_CHAR, '=', false)), 0);
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_CHAR, '+', false, true)), 0);
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_CHAR, '-', false)), 0);
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_KPADD, '+', false)), 0);
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_CHAR, 'p', true)), 0);
    EXPECT_EQ(platform::FontSizeStep(Key(TCODK_CHAR, '=', true, false, true)), 0) << "Ctrl+Alt";
    TCOD_key_t released = Key(TCODK_CHAR, '=', true);
    released.pressed = false;
    EXPECT_EQ(platform::FontSizeStep(released), 0);
}

} // namespace
