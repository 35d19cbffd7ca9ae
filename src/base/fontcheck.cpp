// The font image's checks: the PNG header's layout of tiles and the inflated size of its
// compressed chunks, counted before libtcod's loader inflates them whole, and a palette image's
// palette against the indices its pixels use.
#include "fontcheck.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafile.h"

namespace {
uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// How many bytes a zlib stream inflates to, counted in a small buffer and only until it passes
// limit; a broken or unfinished stream counts what it gave before it stopped.
size_t InflatedSize(const char* data, size_t size, size_t limit) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return 0;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    unsigned char out[65536];
    size_t total = 0;
    int status = Z_OK;
    while (status == Z_OK && total <= limit) {
        stream.next_out = out;
        stream.avail_out = sizeof out;
        status = inflate(&stream, Z_NO_FLUSH);
        total += sizeof out - stream.avail_out;
    }
    inflateEnd(&stream);
    return total;
}

// Bits a pixel takes for a PNG colour type and bit depth, or 0 for a pair PNG does not know.
uint32_t BitsPerPixel(unsigned colourType, unsigned bitDepth) {
    const bool wide = bitDepth == 8 || bitDepth == 16;
    const bool narrow = bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    switch (colourType) {
    case 0: // grey
        return narrow || wide ? bitDepth : 0;
    case 2: // red, green, blue
        return wide ? 3 * bitDepth : 0;
    case 3: // palette
        return narrow ? bitDepth : 0;
    case 4: // grey and alpha
        return wide ? 2 * bitDepth : 0;
    case 6: // red, green, blue and alpha
        return wide ? 4 * bitDepth : 0;
    default:
        return 0;
    }
}

// The seven passes of an interlaced picture: first column and row, column and row steps.
constexpr uint32_t AdamPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// The bytes of the filtered rows a picture of that size inflates to: each row a filter byte and
// its packed pixels, and interlaced, the rows of each of the seven passes.
size_t RawImageBytes(uint32_t width, uint32_t height, uint32_t bitsPerPixel, bool interlaced) {
    auto rows = [bitsPerPixel](size_t w, size_t h) {
        return w == 0 || h == 0 ? 0 : h * (1 + (w * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) return rows(width, height);
    size_t total = 0;
    for (const auto& pass : AdamPasses) {
        const size_t w = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const size_t h = height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        total += rows(w, h);
    }
    return total;
}

// Where the compressed text of a text or colour profile chunk starts in its data, or npos for a
// chunk that holds none: zTXt and iCCP after their name and method, iTXt after its name, its flag
// and method, its language and translated name, when the flag says compressed.
size_t CompressedPartOf(const std::string& type, const std::string& data) {
    const size_t name = data.find('\0');
    if (name == std::string::npos) return std::string::npos;
    if (type == "zTXt" || type == "iCCP") return name + 2 <= data.size() ? name + 2 : data.npos;
    if (type != "iTXt" || name + 3 > data.size() || data[name + 1] != 1) return std::string::npos;
    const size_t language = data.find('\0', name + 3);
    if (language == std::string::npos) return std::string::npos;
    const size_t translated = data.find('\0', language + 1);
    return translated == std::string::npos ? translated : translated + 1;
}

// The picture data and the compressed texts of a PNG file, from its chunks up to IEND or to the
// first chunk the file is too short to hold, and the entries of its palette (-1: no PLTE chunk).
struct PngStreams {
    std::string pictureData;
    std::vector<std::string> texts;
    int paletteEntries = -1;
};

PngStreams StreamsOf(const std::string& file) {
    PngStreams streams;
    size_t at = 8;
    while (at + 12 <= file.size()) {
        const size_t length = BigEndian(file, at);
        if (length > file.size() - at - 12) break;
        const std::string type = file.substr(at + 4, 4);
        const std::string data = file.substr(at + 8, length);
        at += 12 + length;
        if (type == "IEND") break;
        if (type == "IDAT") {
            streams.pictureData += data;
            continue;
        }
        if (type == "PLTE") {
            streams.paletteEntries = static_cast<int>(length / 3);
            continue;
        }
        const size_t compressed = CompressedPartOf(type, data);
        if (compressed != std::string::npos) streams.texts.push_back(data.substr(compressed));
    }
    return streams;
}

// The bytes a zlib stream inflates to, at most limit of them; a broken or unfinished stream
// gives what came before it stopped.
std::string Inflated(const std::string& data, size_t limit) {
    std::string out;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    unsigned char buffer[65536];
    int status = Z_OK;
    while (status == Z_OK && out.size() < limit) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(reinterpret_cast<char*>(buffer), sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    if (out.size() > limit) out.resize(limit);
    return out;
}

uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The highest palette index among width x height pixels of `bits` (1 to 8) each, in filtered
// rows from raw[at] on, which moves past them; the rows cut short at the end are left out (the
// loader refuses them). Filters are undone a row at a time: a palette picture stores each
// row's differences, so its raw bytes alone do not tell the indices.
int HighestIndexOfPass(const std::string& raw, size_t& at, uint32_t width, uint32_t height,
                       uint32_t bits) {
    const size_t rowBytes = (size_t{width} * bits + 7) / 8;
    std::vector<uint8_t> prior(rowBytes, 0), row(rowBytes, 0);
    int highest = -1;
    for (uint32_t y = 0; y < height && width > 0 && at + 1 + rowBytes <= raw.size(); ++y) {
        const auto filter = static_cast<uint8_t>(raw[at]);
        for (size_t i = 0; i < rowBytes; ++i) {
            const int x = static_cast<uint8_t>(raw[at + 1 + i]);
            const int a = i > 0 ? row[i - 1] : 0, b = prior[i], c = i > 0 ? prior[i - 1] : 0;
            const int predicted = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? Paeth(a, b, c)
                                                : 0;
            row[i] = static_cast<uint8_t>(x + predicted);
        }
        at += 1 + rowBytes;
        for (uint32_t pixel = 0; pixel < width; ++pixel) {
            const size_t bit = size_t{pixel} * bits;
            const int shift = static_cast<int>(8 - bits - bit % 8);
            highest = std::max(highest, (row[bit / 8] >> shift) & ((1 << bits) - 1));
        }
        prior.swap(row);
    }
    return highest;
}

// The same over the whole picture, pass by pass when interlaced.
int HighestPaletteIndex(const std::string& raw, uint32_t width, uint32_t height, uint32_t bits,
                        bool interlaced) {
    size_t at = 0;
    if (!interlaced) return HighestIndexOfPass(raw, at, width, height, bits);
    int highest = -1;
    for (const auto& pass : AdamPasses) {
        const uint32_t w = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const uint32_t h = height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        highest = std::max(highest, HighestIndexOfPass(raw, at, w, h, bits));
    }
    return highest;
}

// A palette picture draws each pixel in the colour of its entry: without a palette, or with one
// shorter than the indices used, the loader would draw the font invisible.
void CheckPalette(const PngStreams& streams, uint32_t width, uint32_t height, uint32_t bits,
                  bool interlaced, size_t rawBytes, const std::string& shownName) {
    if (streams.paletteEntries < 0)
        ThrowDataError(shownName, "the palette image has no palette (no PLTE chunk)");
    const std::string raw = Inflated(streams.pictureData, rawBytes);
    const int highest = HighestPaletteIndex(raw, width, height, bits, interlaced);
    if (highest >= streams.paletteEntries)
        ThrowDataError(shownName, "the picture uses palette index " + std::to_string(highest) +
                                      ", but the palette has " +
                                      std::to_string(streams.paletteEntries) + " entries");
}

// Refuses a font whose compressed chunks inflate past what a picture of its size needs.
void CheckInflatedSizes(const std::string& file, uint32_t width, uint32_t height,
                        const std::string& shownName) {
    const unsigned bitDepth = static_cast<unsigned char>(file[24]);
    const unsigned colourType = static_cast<unsigned char>(file[25]);
    const uint32_t bits = BitsPerPixel(colourType, bitDepth);
    if (bits == 0)
        ThrowDataError(shownName, "the image's colour type " + std::to_string(colourType) +
                                      " at bit depth " + std::to_string(bitDepth) +
                                      " is no PNG pixel format");
    const PngStreams streams = StreamsOf(file);
    const size_t expected = RawImageBytes(width, height, bits, file[28] != 0);
    if (InflatedSize(streams.pictureData.data(), streams.pictureData.size(), expected) > expected)
        ThrowDataError(shownName, "the picture data inflates past the " + std::to_string(width) +
                                      " x " + std::to_string(height) +
                                      " pixels the header gives (" + std::to_string(expected) +
                                      " bytes)");
    if (colourType == 3)
        CheckPalette(streams, width, height, bits, file[28] != 0, expected, shownName);
    size_t textBytes = 0;
    for (const std::string& text : streams.texts) {
        textBytes += InflatedSize(text.data(), text.size(), MAX_FONT_FILE_BYTES - textBytes);
        if (textBytes > MAX_FONT_FILE_BYTES)
            ThrowDataError(shownName, "the texts and colour profile inflate past " +
                                          std::to_string(MAX_FONT_FILE_BYTES) + " bytes (4 MiB)");
    }
}

// The whole font file, refused unread when it is larger than any font image should be.
std::string ReadFontFile(const std::string& path, const std::string& shownName) {
    FileCloser closer{OpenRegularFile(path, shownName)};
    struct stat opened {};
    const bool sized = ::fstat(closer.fd, &opened) == 0;
    const auto tooLarge = [&shownName]() {
        ThrowDataError(shownName, "file too large: more than " +
                                      std::to_string(MAX_FONT_FILE_BYTES) + " bytes (4 MiB)");
    };
    if (sized && static_cast<uintmax_t>(opened.st_size) > MAX_FONT_FILE_BYTES) tooLarge();
    // It may have grown since.
    std::string file = ReadUpTo(closer.fd, MAX_FONT_FILE_BYTES + 1, shownName);
    if (file.size() > MAX_FONT_FILE_BYTES) tooLarge();
    return file;
}
} // namespace

FontImageSize CheckFontImage(const std::string& path, const std::string& shownName) {
    const std::string file = ReadFontFile(path, shownName);
    // The signature, then the header chunk: its length and name, width, height, bit depth, colour
    // type, compression, filter and interlace methods.
    static const char signature[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    if (file.size() < 29 || file.compare(0, 16, signature, 16) != 0)
        ThrowDataError(shownName, "not a PNG image");
    const uint32_t width = BigEndian(file, 16), height = BigEndian(file, 20);
    const bool tiles = width % FONT_COLUMNS == 0 && height % FONT_ROWS == 0;
    const uint32_t tileWidth = width / FONT_COLUMNS, tileHeight = height / FONT_ROWS;
    if (!tiles || tileWidth < MIN_FONT_TILE || tileWidth > MAX_FONT_TILE ||
        tileHeight < MIN_FONT_TILE || tileHeight > MAX_FONT_TILE)
        ThrowDataError(shownName, "the image is " + std::to_string(width) + " x " +
                                      std::to_string(height) + " pixels, not " +
                                      std::to_string(FONT_COLUMNS) + " x " +
                                      std::to_string(FONT_ROWS) + " tiles of " +
                                      std::to_string(MIN_FONT_TILE) + " to " +
                                      std::to_string(MAX_FONT_TILE) + " pixels a side");
    CheckInflatedSizes(file, width, height, shownName);
    return {static_cast<int>(tileWidth), static_cast<int>(tileHeight)};
}
