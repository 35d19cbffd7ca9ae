// Glyphs: the colour drift of blinking glyphs, darkening, and drawing opaque and transparent.
#include "glyph.h"
#include "meta.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Tests glyphs at three levels: the random drift of one colour byte, the values held by the named
// glyphs, and what drawing one writes into a console cell. Colours are compared channel by channel
// with Same and printed with Show when a check fails. Tests that draw make a small console of
// their own and read the cell back from it. Tests that depend on chance seed the generator first
// and put the seed in the trace, so a failing run can be repeated.
constexpr uint32_t kSeed = 4711;

bool Same(TCOD_color_t a, TCOD_color_t b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Lets unique_ptr free the console through libtcod's own function instead of delete, on whichever
// path the test ends.
struct ConsoleDeleter {
    void operator()(TCOD_Console* con) const { TCOD_console_delete(con); }
};
using Console = std::unique_ptr<TCOD_Console, ConsoleDeleter>;

TEST(UpdateValTest, DriftIsClampedToAByte) {
    SeedRandom(kSeed);
    SCOPED_TRACE("seed " + std::to_string(kSeed));
    struct Case {
        uint8_t start, low, high;
    };
    // The middle case shows the full reach, 30 either way: 128 gives 98 to 158. The others run
    // into an end of the byte: 250 + 30 stops at 255 and 10 - 30 stops at 0, where unchecked byte
    // arithmetic would wrap round.
    for (Case c : {Case{250, 220, 255}, Case{10, 0, 40}, Case{128, 98, 158}}) {
        bool reachedLow = false, reachedHigh = false;
        for (int i = 0; i < 3000; ++i) {
            // Each try starts again from the same value, so the bounds are those of a single step
            // and not of a long walk.
            uint8_t channel = c.start;
            UpdateVal(channel);
            EXPECT_GE(channel, c.low);
            EXPECT_LE(channel, c.high);
            reachedLow |= channel == c.low;
            reachedHigh |= channel == c.high;
        }
        // Both ends must turn up in the 3000 tries, so a drift that is too narrow fails too. The
        // int{} makes the start print as a number, not as a character.
        EXPECT_TRUE(reachedLow && reachedHigh) << "start " << int{c.start};
    }
}

std::string Show(TCOD_color_t c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Every field of every glyph the game draws with, and of a glyph made without values. The
// colours are written out here rather than taken from the table's own constants.
TEST(SymTest, EveryGlyphOfTheTableInEveryField) {
    const TCOD_color_t dark{40, 40, 60}, white{255, 255, 255}, black{0, 0, 0}, green{0, 255, 0},
        blue{0, 0, 255}, cyan{0, 255, 255};
    struct Row {
        const char* name;
        const Sym& glyph;
        int c;
        TCOD_color_t background, foreground;
        bool transparent, blinking;
    };
    const Sym blank;
    const Row rows[] = {
        {"made without values", blank, 255, black, black, false, false},
        {"FloorGlyph", FloorGlyph, '.', dark, white, false, false},
        {"BlackGlyph", BlackGlyph, ' ', black, black, false, false},
        {"PlayerGlyph", PlayerGlyph, '@', dark, white, true, false},
        {"MonsterGlyph", MonsterGlyph, 'z', dark, white, true, false},
        {"EmptyGlyph", EmptyGlyph, ' ', green, black, true, false},
        {"ShuttleGlyph", ShuttleGlyph, 10, dark, white, true, false},
        {"LootGlyph", LootGlyph, '$', dark, white, true, true},
        {"VaultFloorGlyph", VaultFloorGlyph, '.', blue, cyan, false, false},
        {"VaultWallGlyph", VaultWallGlyph, ' ', cyan, cyan, false, false},
        {"FumesGlyph", FumesGlyph, '?', dark, cyan, false, false},
    };
    EXPECT_TRUE(Same(BG, dark)) << Show(BG);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.glyph.c, row.c);
        EXPECT_TRUE(Same(row.glyph.BGColor, row.background)) << Show(row.glyph.BGColor);
        EXPECT_TRUE(Same(row.glyph.Color, row.foreground)) << Show(row.glyph.Color);
        EXPECT_EQ(row.glyph.Transparent, row.transparent);
        EXPECT_EQ(row.glyph.Blinking, row.blinking);
    }
}

// Halving is in whole numbers, so 255 becomes 127, and the background 40, 40, 60 becomes 20, 20,
// 30.
TEST(SymTest, DarkerHalvesBothColoursAndKeepsTheRest) {
    Sym floor = FloorGlyph.Darker();
    EXPECT_TRUE(Same(floor.Color, TCOD_color_t{127, 127, 127}));
    EXPECT_TRUE(Same(floor.BGColor, TCOD_color_t{20, 20, 30}));
    EXPECT_EQ(floor.c, '.');
    EXPECT_TRUE(Same(FloorGlyph.Color, TCOD_color_t{255, 255, 255})) << "original unchanged";

    Sym black = BlackGlyph.Darker();
    EXPECT_TRUE(Same(black.Color, BlackGlyph.Color) && Same(black.BGColor, BlackGlyph.BGColor));

    // Both flags are true on this glyph, so a result that fell back to the default false would
    // show.
    Sym loot = LootGlyph.Darker();
    EXPECT_TRUE(loot.Transparent && loot.Blinking);
}

TEST(SymTest, OpaqueGlyphSetsTheWholeCell) {
    Console con(TCOD_console_new(5, 5));
    // Draws a copy, because renderAt may change the colour of the glyph it is called on.
    Sym wall = VaultWallGlyph;
    wall.renderAt(con.get(), 2, 3);
    EXPECT_EQ(TCOD_console_get_char(con.get(), 2, 3), ' ');
    EXPECT_TRUE(Same(TCOD_console_get_char_background(con.get(), 2, 3), TCOD_color_t{0, 255, 255}));
    EXPECT_TRUE(Same(TCOD_console_get_char_foreground(con.get(), 2, 3), TCOD_color_t{0, 255, 255}));
}

TEST(SymTest, TransparentGlyphKeepsTheCellBackground) {
    Console con(TCOD_console_new(5, 5));
    const TCOD_color_t blue{0, 0, 255};
    // Blue differs from the glyph's own background of 40, 40, 60, so finding it after the draw
    // shows that the cell's background was left alone.
    TCOD_console_set_char_background(con.get(), 1, 1, blue, TCOD_BKGND_SET);
    PlayerGlyph.constrenderAt(con.get(), 1, 1);
    EXPECT_EQ(TCOD_console_get_char(con.get(), 1, 1), '@');
    EXPECT_TRUE(Same(TCOD_console_get_char_background(con.get(), 1, 1), blue));
    EXPECT_TRUE(Same(TCOD_console_get_char_foreground(con.get(), 1, 1), PlayerGlyph.Color));

    ShuttleGlyph.constrenderAt(con.get(), 3, 1);
    EXPECT_EQ(TCOD_console_get_char(con.get(), 3, 1), 10) << "code 10 is a glyph, not a break";
}

TEST(SymTest, OnlyBlinkingGlyphsDriftWhenDrawn) {
    SeedRandom(kSeed);
    SCOPED_TRACE("seed " + std::to_string(kSeed));
    Console con(TCOD_console_new(5, 5));
    Sym floor = FloorGlyph;
    for (int i = 0; i < 20; ++i) floor.renderAt(con.get(), 0, 0);
    EXPECT_TRUE(Same(floor.Color, FloorGlyph.Color));

    Sym loot = LootGlyph;
    int changes = 0;
    for (int i = 0; i < 20; ++i) {
        TCOD_color_t before = loot.Color;
        loot.renderAt(con.get(), 0, 0);
        changes += !Same(before, loot.Color);
        EXPECT_TRUE(Same(loot.BGColor, BG));
        // The cell shows the colour the glyph has after the draw, so the drift must come before
        // the cell is written.
        EXPECT_TRUE(Same(TCOD_console_get_char_foreground(con.get(), 0, 0), loot.Color));
    }
    // The colour starts at white, where a push upward is cut off at 255, so a draw may change
    // nothing; two such draws in 20 are allowed.
    EXPECT_GE(changes, 18) << "a draw leaves all three channels unchanged only by chance";

    Sym shared = LootGlyph;
    shared.constrenderAt(con.get(), 0, 0);
    EXPECT_TRUE(Same(shared.Color, LootGlyph.Color));
}

} // namespace
