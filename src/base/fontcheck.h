// The font image checked before the window's loader decodes it: its layout of tiles, its size on
// disk and how far its compressed chunks inflate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The font image: libtcod's own layout of 32 columns by 8 rows of tiles, each tile between 4 and
// 64 pixels a side (the game's font is 10 x 16).
constexpr uint32_t FONT_COLUMNS = 32;
constexpr uint32_t FONT_ROWS = 8;
constexpr uint32_t MIN_FONT_TILE = 4;
constexpr uint32_t MAX_FONT_TILE = 64;

struct FontImageSize {
    int tileWidth, tileHeight;
};

// A font image file far larger than any font of that layout is refused before it is read.
constexpr size_t MAX_FONT_FILE_BYTES = size_t{4} << 20;

// Checks a font image before the window's loader decodes it, and throws DataError naming the file
// unless it is a regular file of at most MAX_FONT_FILE_BYTES holding a PNG image of that layout
// whose compressed chunks stay small: the picture data may not inflate past the size its own
// header gives, nor its texts and colour profile together past MAX_FONT_FILE_BYTES. The loader
// would inflate them whole, so a few megabytes could otherwise cost gigabytes. A palette image
// must have a palette (PLTE) with an entry for every index its pixels use. A file cut short is
// left to the loader, which refuses it. Returns the tile size.
FontImageSize CheckFontImage(const std::string& path, const std::string& shownName);
