// Reads the text back from a picture of the game's window, cell by cell, by matching each cell
// with the glyphs of the font it was drawn with: a check that the picture shows the screen, at
// any font size and whole scale, without trusting the game's own account of it.
// Usage: readscreen PICTURE.png FONT.png LEFT TOP SCALE
// Prints 40 lines of 80 characters: the printable ASCII glyph closest to each cell, a blank for a
// cell of one colour.
#include "geometry.h"

#include <libtcod.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

constexpr int FontColumns = 32; // libtcod's own layout
constexpr int FontRows = 8;

int Brightness(const TCOD_color_t& c) { return c.r + c.g + c.b; }
int Key(const TCOD_color_t& c) { return c.r << 16 | c.g << 8 | c.b; }
TCOD_color_t Colour(int key) {
    return {static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 8 & 255),
            static_cast<uint8_t>(key & 255)};
}
float Distance(const TCOD_color_t& a, const TCOD_color_t& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct Reader {
    TCOD_Image* picture;
    TCOD_Image* font;
    int tileWidth, tileHeight, left, top, scale, pictureWidth, pictureHeight;
    // Per printable code, the glyph's coverage of each of its pixels, row by row.
    std::vector<std::vector<float>> glyphs;

    void LoadGlyphs() {
        for (int code = ' '; code <= '~'; ++code) {
            int tile = 0;
            for (int i = 0; i < FontColumns * FontRows; ++i)
                if (TCOD_CHARMAP_TCOD[i] == code) tile = i;
            std::vector<float> glyph;
            for (int y = 0; y < tileHeight; ++y)
                for (int x = 0; x < tileWidth; ++x) {
                    const int fx = (tile % FontColumns) * tileWidth + x;
                    const int fy = (tile / FontColumns) * tileHeight + y;
                    glyph.push_back(Brightness(TCOD_image_get_pixel(font, fx, fy)) / 765.0f);
                }
            glyphs.push_back(glyph);
        }
    }

    // The top-left pixel of each scale x scale block of the cell.
    TCOD_color_t Pixel(int column, int row, int x, int y) const {
        const int px = left + (column * tileWidth + x) * scale;
        const int py = top + (row * tileHeight + y) * scale;
        if (px < 0 || py < 0 || px >= pictureWidth || py >= pictureHeight) return {0, 0, 0};
        return TCOD_image_get_pixel(picture, px, py);
    }

    char Read(int column, int row) const {
        std::vector<TCOD_color_t> cell;
        std::map<int, int> counts;
        for (int y = 0; y < tileHeight; ++y)
            for (int x = 0; x < tileWidth; ++x) {
                cell.push_back(Pixel(column, row, x, y));
                ++counts[Key(cell.back())];
            }
        if (counts.size() == 1) return ' ';
        // The background is the cell's commonest colour, the glyph's colour the one farthest
        // from it; each pixel is then read as how far it lies between the two.
        TCOD_color_t back{}, fore{};
        int most = 0;
        for (const auto& [colour, count] : counts)
            if (count > most) most = count, back = Colour(colour);
        fore = back;
        for (const auto& [colour, count] : counts)
            if (Distance(Colour(colour), back) > Distance(fore, back)) fore = Colour(colour);
        const float span = Distance(fore, back);
        std::vector<float> seen;
        for (const TCOD_color_t& pixel : cell) seen.push_back(Distance(pixel, back) / span);
        char best = ' ';
        float bestError = 1e30f;
        for (size_t code = 0; code < glyphs.size(); ++code) {
            float error = 0;
            for (size_t i = 0; i < seen.size(); ++i) {
                const float d = seen[i] - glyphs[code][i];
                error += d * d;
            }
            if (error < bestError) bestError = error, best = static_cast<char>(' ' + code);
        }
        return best;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: readscreen PICTURE.png FONT.png LEFT TOP SCALE\n");
        return 2;
    }
    Reader reader{TCOD_image_load(argv[1]), TCOD_image_load(argv[2]), 0, 0, std::atoi(argv[3]),
                  std::atoi(argv[4]),       std::atoi(argv[5]),       0, 0, {}};
    if (!reader.picture || !reader.font || reader.scale < 1) {
        std::fprintf(stderr, "readscreen: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    int fontWidth = 0, fontHeight = 0;
    TCOD_image_get_size(reader.font, &fontWidth, &fontHeight);
    TCOD_image_get_size(reader.picture, &reader.pictureWidth, &reader.pictureHeight);
    reader.tileWidth = fontWidth / FontColumns;
    reader.tileHeight = fontHeight / FontRows;
    reader.LoadGlyphs();
    for (int row = 0; row < SCREEN_HEIGHT; ++row) {
        for (int column = 0; column < SCREEN_WIDTH; ++column)
            std::putchar(reader.Read(column, row));
        std::putchar('\n');
    }
    return 0;
}
