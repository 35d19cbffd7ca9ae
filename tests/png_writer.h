// Writing small PNG files by hand, for the tests of the font check: chunks with their checksums
// and zlib streams.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

inline std::string BigEndian32(uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
    return bytes;
}

inline std::string Chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    return BigEndian32(static_cast<uint32_t>(data.size())) + body +
           BigEndian32(static_cast<uint32_t>(crc));
}

// A zlib stream of those bytes.
inline std::string DeflatedBytes(const std::string& raw) {
    uLongf size = compressBound(raw.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
    out.resize(size);
    return out;
}

// A zlib stream of that many zeros.
inline std::string Deflated(size_t zeros) { return DeflatedBytes(std::string(zeros, '\0')); }

// A PNG of the given header and further chunks, IEND last.
inline std::string Png(uint32_t width, uint32_t height, char bitDepth, char colourType,
                       char interlace, const std::string& chunks) {
    const std::string header = BigEndian32(width) + BigEndian32(height) + bitDepth + colourType +
                               std::string(2, '\0') + interlace;
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + chunks + Chunk("IEND", "");
}
