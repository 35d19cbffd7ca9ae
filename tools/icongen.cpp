// Renders the game's icon at build time from the generated font1.png: the shuttle's glyph, cut to
// its lit pixels and blown up by a whole factor so that it stays crisp, white on a dark square.
// Usage: icongen FONT1.PNG SIZE OUTPUT.png
#include <libtcod.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int Columns = 32; // libtcod's own layout: 32 x 8 tiles
constexpr int Rows = 8;
constexpr int ShuttleCodePoint = 0x25C9; // ◉, the shuttle's mark on the map
constexpr TCOD_color_t Backdrop{16, 22, 44};
constexpr TCOD_color_t Glyph{255, 255, 255};

struct Box {
    int x0, y0, x1, y1; // inclusive, in image pixels
};

int ShuttleTile() {
    for (int index = 0; index < Columns * Rows; ++index)
        if (TCOD_CHARMAP_TCOD[index] == ShuttleCodePoint) return index;
    return -1;
}

int Grey(TCOD_Image* font, int x, int y) { return TCOD_image_get_pixel(font, x, y).r; }

// The smallest box around the tile's lit pixels; an empty tile gives x1 < x0.
Box LitBox(TCOD_Image* font, int tileX, int tileY, int tileWidth, int tileHeight) {
    Box box{tileX + tileWidth, tileY + tileHeight, tileX - 1, tileY - 1};
    for (int y = tileY; y < tileY + tileHeight; ++y)
        for (int x = tileX; x < tileX + tileWidth; ++x)
            if (Grey(font, x, y) > 0) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

TCOD_color_t Blend(TCOD_color_t under, TCOD_color_t over, int alpha) {
    auto mix = [alpha](int a, int b) {
        return static_cast<uint8_t>((a * (255 - alpha) + b * alpha) / 255);
    };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b)};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icongen FONT1.PNG SIZE OUTPUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    TCOD_Image* font = TCOD_image_load(argv[1]);
    int width = 0, height = 0;
    if (font) TCOD_image_get_size(font, &width, &height);
    const int tile = ShuttleTile();
    if (!font || width % Columns || height % Rows || width == 0 || tile < 0 || size < 8) {
        std::fprintf(stderr, "icongen: %s is no font in libtcod's 32 x 8 layout (or bad size %s)\n",
                     argv[1], argv[2]);
        return 1;
    }
    const int tileWidth = width / Columns, tileHeight = height / Rows;
    const Box lit = LitBox(font, (tile % Columns) * tileWidth, (tile / Columns) * tileHeight,
                           tileWidth, tileHeight);
    if (lit.x1 < lit.x0) {
        std::fprintf(stderr, "icongen: the shuttle's tile in %s is empty\n", argv[1]);
        return 1;
    }
    const int litWidth = lit.x1 - lit.x0 + 1, litHeight = lit.y1 - lit.y0 + 1;
    // The glyph fills at most four fifths of the icon, so the backdrop frames it.
    const int scale = std::max(1, std::min(size * 4 / 5 / litWidth, size * 4 / 5 / litHeight));
    const int left = (size - litWidth * scale) / 2, top = (size - litHeight * scale) / 2;

    TCOD_Image* icon = TCOD_image_new(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            TCOD_color_t colour = Backdrop;
            const int fx = (x - left) / scale, fy = (y - top) / scale;
            if (x >= left && y >= top && fx < litWidth && fy < litHeight)
                colour = Blend(Backdrop, Glyph, Grey(font, lit.x0 + fx, lit.y0 + fy));
            TCOD_image_put_pixel(icon, x, y, colour);
        }
    const bool saved = TCOD_image_save(icon, argv[3]) == TCOD_E_OK;
    TCOD_image_delete(icon);
    TCOD_image_delete(font);
    if (!saved) {
        std::fprintf(stderr, "icongen: cannot write %s: %s\n", argv[3], TCOD_get_error());
        return 1;
    }
    return 0;
}
