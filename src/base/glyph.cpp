// Drawing a glyph, the shimmer of blinking ones, and the table of the game's glyphs.
#include "glyph.h"

#include <cstdlib>

#include "meta.h"
#include "palette.h"

void UpdateVal(uint8_t& X) {
    int value = X + uniform(-30, 31);
    if (value > 255) value = 255;
    if (value < 0) value = 0;
    X = static_cast<uint8_t>(value);
}

namespace {
// Perceived brightness, 0 to 255.
int Brightness(TCOD_color_t c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }
constexpr int MinContrast = 100;
} // namespace

TCOD_color_t ReadableOn(TCOD_color_t ink, TCOD_color_t paper) {
    const int back = Brightness(paper);
    if (std::abs(Brightness(ink) - back) >= MinContrast) return ink;
    return back >= 128 ? Black : White;
}

void Sym::renderAt(TCOD_console_t con, int x, int y) {
    if (Blinking) {
        UpdateVal(Color.r);
        UpdateVal(Color.g);
        UpdateVal(Color.b);
    }
    constrenderAt(con, x, y);
}

void Sym::constrenderAt(TCOD_console_t con, int x, int y) const {
    if (Transparent) {
        TCOD_console_set_default_foreground(con, Color);
        TCOD_console_put_char(con, x, y, c, TCOD_BKGND_NONE);
    } else {
        TCOD_console_put_char_ex(con, x, y, c, Color, BGColor);
    }
}

Sym Sym::Darker() const {
    Sym darker = *this;
    darker.Color = TCOD_color_lerp(Color, Black, 0.5f);
    darker.BGColor = TCOD_color_lerp(BGColor, Black, 0.5f);
    return darker;
}

namespace {

constexpr Sym MakeSym(unsigned char c, TCOD_color_t background, TCOD_color_t foreground,
                      bool transparent, bool blinking) {
    Sym sym;
    sym.c = c;
    sym.BGColor = background;
    sym.Color = foreground;
    sym.Transparent = transparent;
    sym.Blinking = blinking;
    return sym;
}
} // namespace

// Defined constexpr so that other modules' globals copying them never see them unset.
constexpr TCOD_color_t BG{40, 40, 60};
constexpr Sym FloorGlyph = MakeSym('.', BG, White, false, false);
constexpr Sym BlackGlyph = MakeSym(' ', Black, Black, false, false);
constexpr Sym PlayerGlyph = MakeSym('@', BG, White, true, false);
constexpr Sym MonsterGlyph = MakeSym('z', BG, White, true, false);
constexpr Sym EmptyGlyph = MakeSym(' ', TCOD_color_t{0, 255, 0}, Black, true, false);
// The shuttle's code 10 shows whatever the font holds there; it is never a line break.
constexpr Sym ShuttleGlyph = MakeSym(10, BG, White, true, false);
constexpr Sym LootGlyph = MakeSym('$', BG, White, true, true);
constexpr Sym VaultFloorGlyph = MakeSym('.', TCOD_color_t{0, 0, 255}, Cyan, false, false);
constexpr Sym VaultWallGlyph = MakeSym(' ', Cyan, Cyan, false, false);
constexpr Sym FumesGlyph = MakeSym('?', BG, Cyan, false, false);
