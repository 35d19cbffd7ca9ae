// Writes a font image that is small on disk but inflates far past its picture, for the data-error
// tests: a 320 x 128 grey PNG whose picture data ("picture") or whose one text chunk ("text")
// inflates to the given number of MiB of zeros. The stream is one compressed MiB repeated, so a
// gigabyte takes no longer to write than its few megabytes on disk.
// Usage: fontbomb picture|text MIB >font1.png
#include "png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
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
    std::string chunks;
    if (kind == "text") {
        chunks += Chunk("zTXt", std::string("Comment\0\0", 9) + bomb);
        // A real picture after it: without the check the game would start.
        chunks += Chunk("IDAT", Deflated(128 * 321));
    } else {
        chunks += Chunk("IDAT", bomb);
    }
    const std::string png = Png(320, 128, 8, 0, 0, chunks);
    return std::fwrite(png.data(), 1, png.size(), stdout) == png.size() ? 0 : 1;
}
