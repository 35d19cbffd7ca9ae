// Writes a font image that is small on disk but inflates far past its picture, for the data-error
// tests: a 320 x 128 grey PNG whose picture data ("picture") or whose one text chunk ("text")
// inflates to the given number of MiB of zeros. The stream is one compressed MiB repeated, so a
// gigabyte takes no longer to write than its few megabytes on disk.
// Usage: fontbomb picture|text MIB >font1.png
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::string BigEndian32(uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
    return bytes;
}

std::string Chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    return BigEndian32(static_cast<uint32_t>(data.size())) + body +
           BigEndian32(static_cast<uint32_t>(crc));
}

// One MiB of zeros as deflate blocks that end on a byte and look at nothing before them, so that
// copies of it follow each other in one stream.
std::string CompressedMiB() {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> zeros(1 << 20), out(1 << 16);
    stream.next_in = zeros.data();
    stream.avail_in = static_cast<uInt>(zeros.size());
    std::string segment;
    do {
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FULL_FLUSH);
        segment.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
    deflateEnd(&stream);
    return segment;
}

// A whole zlib stream of mib MiB of zeros, its checksum included.
std::string ZlibStreamOfZeros(uint32_t mib) {
    const std::string segment = CompressedMiB();
    std::string stream = "\x78\xda";
    for (uint32_t i = 0; i < mib; ++i) stream += segment;
    stream += std::string("\x03\x00", 2); // an empty last block
    // Over zeros the first sum stays 1 and the second counts the bytes.
    const uint64_t bytes = uint64_t{mib} << 20;
    return stream + BigEndian32(static_cast<uint32_t>((bytes % 65521) << 16 | 1));
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontbomb picture|text MIB\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::string bomb = ZlibStreamOfZeros(static_cast<uint32_t>(std::atoi(argv[2])));
    const std::string header = BigEndian32(320) + BigEndian32(128) + std::string("\x08\0\0\0\0", 5);
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header);
    if (kind == "text") {
        png += Chunk("zTXt", std::string("Comment\0\0", 9) + bomb);
        // A real picture after it: without the check the game would start.
        const std::string rows(128 * 321, '\0');
        uLongf size = compressBound(rows.size());
        std::string picture(size, '\0');
        compress2(reinterpret_cast<Bytef*>(picture.data()), &size,
                  reinterpret_cast<const Bytef*>(rows.data()), rows.size(), 9);
        picture.resize(size);
        png += Chunk("IDAT", picture);
    } else {
        png += Chunk("IDAT", bomb);
    }
    png += Chunk("IEND", "");
    return std::fwrite(png.data(), 1, png.size(), stdout) == png.size() ? 0 : 1;
}
