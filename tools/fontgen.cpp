// Renders one of the game's fonts at build time: white glyphs on black in libtcod's own 32 x 8
// layout, at the tile size asked for (10 x 16, font1.png, when none is). Each size is its own
// rendering, never a scaled copy, so text stays sharp. Letters come from a TrueType font; frames,
// shading, block quadrants and the shuttle mark are drawn by hand so that they meet the tile
// edges exactly.
// Usage: fontgen FONT.ttf OUTPUT.png [WIDTHxHEIGHT]
#include <ft2build.h>
#include FT_FREETYPE_H

#include <libtcod.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int Columns = 32;
constexpr int Rows = 8;

// Everything below is measured on the 10 x 16 tile and grows with the tile: a 14 pixel font on
// the baseline of row 12, lines one pixel wide through column 4 and row 7.
int TileWidth = 10;
int TileHeight = 16;
int PixelSize = 14;
int Baseline = 12; // pixel rows above it hold the glyph body, below it the descenders
int LineWidth = 1;
int MiddleX = 4, MiddleY = 7;

void SetTileSize(int width, int height) {
    TileWidth = width;
    TileHeight = height;
    PixelSize = static_cast<int>(std::lround(height * 14.0 / 16.0));
    Baseline = static_cast<int>(std::lround(height * 12.0 / 16.0));
    LineWidth = std::max(1, static_cast<int>(std::lround(width / 10.0)));
    MiddleX = (width - LineWidth) / 2;
    MiddleY = (height - LineWidth) / 2;
}

// [y][x], 0 = black, 1 = white
struct Tile {
    std::vector<std::vector<float>> rows;
    Tile() : rows(TileHeight, std::vector<float>(TileWidth, 0.0f)) {}
    std::vector<float>& operator[](int y) { return rows[y]; }
    const std::vector<float>& operator[](int y) const { return rows[y]; }
};

// --- frames ------------------------------------------------------------------------------------

enum Arm { Up = 1, Down = 2, Left = 4, Right = 8 };

struct BoxGlyph {
    int codePoint;
    int arms;
    bool isDouble;
};

constexpr BoxGlyph BoxGlyphs[] = {
    {0x2500, Left | Right, false},
    {0x2502, Up | Down, false},
    {0x250C, Down | Right, false},
    {0x2510, Down | Left, false},
    {0x2514, Up | Right, false},
    {0x2518, Up | Left, false},
    {0x251C, Up | Down | Right, false},
    {0x2524, Up | Down | Left, false},
    {0x252C, Down | Left | Right, false},
    {0x2534, Up | Left | Right, false},
    {0x253C, Up | Down | Left | Right, false},
    {0x2550, Left | Right, true},
    {0x2551, Up | Down, true},
    {0x2554, Down | Right, true},
    {0x2557, Down | Left, true},
    {0x255A, Up | Right, true},
    {0x255D, Up | Left, true},
    {0x2560, Up | Down | Right, true},
    {0x2563, Up | Down | Left, true},
    {0x2566, Down | Left | Right, true},
    {0x2569, Up | Left | Right, true},
    {0x256C, Up | Down | Left | Right, true},
};

// A single line is LineWidth pixels wide through the middle column and row. A double line is the
// outline of a band five line widths wide around the same middle, so joins come out as real
// corners.
bool OnArmBand(int arms, int x, int y, int halfWidth) {
    const int left = MiddleX - halfWidth, right = MiddleX + LineWidth - 1 + halfWidth;
    const int top = MiddleY - halfWidth, bottom = MiddleY + LineWidth - 1 + halfWidth;
    bool inColumn = x >= left && x <= right;
    bool inRow = y >= top && y <= bottom;
    return (arms & Up && inColumn && y <= bottom) || (arms & Down && inColumn && y >= top) ||
           (arms & Left && inRow && x <= right) || (arms & Right && inRow && x >= left);
}

Tile DrawBox(const BoxGlyph& box) {
    Tile tile{};
    for (int y = 0; y < TileHeight; ++y)
        for (int x = 0; x < TileWidth; ++x) {
            if (!box.isDouble) {
                tile[y][x] = OnArmBand(box.arms, x, y, 0) ? 1.0f : 0.0f;
                continue;
            }
            const int band = 2 * LineWidth;
            if (!OnArmBand(box.arms, x, y, band)) continue;
            // The edge of the band, a line wide, but never the tile's own edge: lines run on into
            // the next tile.
            bool edge = false;
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int i = 0; i < 4; ++i)
                for (int step = 1; step <= LineWidth; ++step) {
                    int nx = x + dx[i] * step, ny = y + dy[i] * step;
                    bool inside = nx >= 0 && nx < TileWidth && ny >= 0 && ny < TileHeight;
                    if (inside && !OnArmBand(box.arms, nx, ny, band)) edge = true;
                }
            tile[y][x] = edge ? 1.0f : 0.0f;
        }
    return tile;
}

// --- shading and blocks ------------------------------------------------------------------------

// Light, medium and dark shade: a quarter, half and three quarters of the pixels lit, the light
// and dark ones staggered row by row so that they read as a texture, not a grid.
Tile DrawShade(int level) {
    Tile tile{};
    for (int y = 0; y < TileHeight; ++y)
        for (int x = 0; x < TileWidth; ++x) {
            bool light = y % 2 == 0 && (x + y / 2) % 2 == 0;
            bool darkGap = y % 2 == 1 && (x + y / 2) % 2 == 0;
            bool lit = level == 1 ? light : level == 2 ? (x + y) % 2 == 0 : !darkGap;
            tile[y][x] = lit ? 1.0f : 0.0f;
        }
    return tile;
}

enum Quadrant { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };

struct BlockGlyph {
    int codePoint;
    int quadrants;
};

constexpr BlockGlyph BlockGlyphs[] = {
    {0x2580, TopLeft | TopRight},
    {0x2584, BottomLeft | BottomRight},
    {0x2588, 15},
    {0x258C, TopLeft | BottomLeft},
    {0x2590, TopRight | BottomRight},
    {0x2596, BottomLeft},
    {0x2597, BottomRight},
    {0x2598, TopLeft},
    {0x259A, TopLeft | BottomRight},
    {0x259D, TopRight},
};

Tile DrawBlock(int quadrants) {
    Tile tile{};
    for (int y = 0; y < TileHeight; ++y)
        for (int x = 0; x < TileWidth; ++x) {
            int q = (y < TileHeight / 2 ? 0 : 2) + (x < TileWidth / 2 ? 0 : 1);
            tile[y][x] = (quadrants & (1 << q)) ? 1.0f : 0.0f;
        }
    return tile;
}

// --- circles -----------------------------------------------------------------------------------

// Coverage-sampled rings and discs around the tile's middle: ○ is the ring, ◉ (the shuttle) the
// ring with a solid core.
Tile DrawCircle(bool withCore) {
    constexpr int Samples = 4;
    const float cx = TileWidth / 2.0f, cy = TileHeight / 2.0f, scale = TileWidth / 10.0f;
    const float ringInner = 3.3f * scale, ringOuter = 4.6f * scale, coreRadius = 2.2f * scale;
    Tile tile{};
    for (int y = 0; y < TileHeight; ++y)
        for (int x = 0; x < TileWidth; ++x) {
            int lit = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    float px = x + (sx + 0.5f) / Samples, py = y + (sy + 0.5f) / Samples;
                    float d = std::hypot(px - cx, py - cy);
                    if ((d >= ringInner && d <= ringOuter) || (withCore && d <= coreRadius)) ++lit;
                }
            tile[y][x] = static_cast<float>(lit) / (Samples * Samples);
        }
    return tile;
}

std::optional<Tile> HandDrawn(int codePoint) {
    for (const BoxGlyph& box : BoxGlyphs)
        if (box.codePoint == codePoint) return DrawBox(box);
    for (const BlockGlyph& block : BlockGlyphs)
        if (block.codePoint == codePoint) return DrawBlock(block.quadrants);
    if (codePoint >= 0x2591 && codePoint <= 0x2593) return DrawShade(codePoint - 0x2590);
    if (codePoint == 0x25CB) return DrawCircle(false);
    if (codePoint == 0x25C9) return DrawCircle(true);
    return std::nullopt;
}

// --- glyphs from the TrueType font -------------------------------------------------------------

// The glyph centred on its advance and sat on the baseline; a code point the font lacks stays
// blank.
Tile Rasterise(FT_Face face, int codePoint) {
    Tile tile{};
    if (codePoint == 0 || FT_Get_Char_Index(face, codePoint) == 0) return tile;
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return tile;
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    int advance = static_cast<int>(glyph->advance.x >> 6);
    int left = (TileWidth - advance) / 2 + glyph->bitmap_left;
    int top = Baseline - glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col) {
            int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
            if (x < 0 || x >= TileWidth || y < 0 || y >= TileHeight) continue;
            tile[y][x] = bitmap.buffer[row * bitmap.pitch + col] / 255.0f;
        }
    return tile;
}

void PutTile(TCOD_Image* image, int index, const Tile& tile) {
    int ox = (index % Columns) * TileWidth, oy = (index / Columns) * TileHeight;
    for (int y = 0; y < TileHeight; ++y)
        for (int x = 0; x < TileWidth; ++x) {
            auto grey = static_cast<uint8_t>(std::lround(std::clamp(tile[y][x], 0.0f, 1.0f) * 255));
            TCOD_image_put_pixel(image, ox + x, oy + y, TCOD_color_t{grey, grey, grey});
        }
}

} // namespace

int main(int argc, char** argv) {
    int width = 10, height = 16;
    if ((argc != 3 && argc != 4) ||
        (argc == 4 && (std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width < 4 ||
                       height < 4 || width > 64 || height > 64))) {
        std::fprintf(stderr, "usage: fontgen FONT.ttf OUTPUT.png [WIDTHxHEIGHT]\n");
        return 2;
    }
    SetTileSize(width, height);
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, PixelSize) != 0) {
        std::fprintf(stderr, "fontgen: cannot load the font %s\n", argv[1]);
        return 1;
    }
    TCOD_Image* image = TCOD_image_new(Columns * TileWidth, Rows * TileHeight);
    for (int index = 0; index < Columns * Rows; ++index) {
        int codePoint = TCOD_CHARMAP_TCOD[index];
        std::optional<Tile> drawn = HandDrawn(codePoint);
        PutTile(image, index, drawn ? *drawn : Rasterise(face, codePoint));
    }
    bool saved = TCOD_image_save(image, argv[2]) == TCOD_E_OK;
    TCOD_image_delete(image);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!saved) {
        std::fprintf(stderr, "fontgen: cannot write %s: %s\n", argv[2], TCOD_get_error());
        return 1;
    }
    return 0;
}
