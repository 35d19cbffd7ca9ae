// The glyph record every tile and object draws itself with, and the table of predefined glyphs.
#pragma once

#include <libtcod.h>

#include <cstdint>

struct Sym {
    unsigned char c = 255;
    TCOD_color_t BGColor{0, 0, 0};
    TCOD_color_t Color{0, 0, 0};
    bool Transparent = false;
    bool Blinking = false;

    // Draws the glyph; a blinking glyph drifts its own foreground colour first.
    void renderAt(TCOD_console_t con, int x, int y);
    // Draws without ever changing the glyph.
    void constrenderAt(TCOD_console_t con, int x, int y) const;
    // A copy with both colours halved.
    Sym Darker() const;
};

// The ink to draw on paper: ink itself while the two differ enough in brightness, otherwise
// black or white, whichever stands out more.
TCOD_color_t ReadableOn(TCOD_color_t ink, TCOD_color_t paper);

// One colour channel moved by a random -30 … 30 and clamped to 0 … 255.
void UpdateVal(uint8_t& X);

extern const TCOD_color_t BG;
extern const Sym FloorGlyph;
extern const Sym BlackGlyph;
extern const Sym PlayerGlyph;
extern const Sym MonsterGlyph;
extern const Sym EmptyGlyph;
extern const Sym ShuttleGlyph;
extern const Sym LootGlyph;
extern const Sym VaultFloorGlyph;
extern const Sym VaultWallGlyph;
extern const Sym FumesGlyph;
