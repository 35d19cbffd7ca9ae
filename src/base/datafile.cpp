// The error type of bad data files and the small readers every loader shares.
#include "datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

[[noreturn]] void ThrowDataError(const std::string& file, int line, const std::string& what) {
    throw DataError(file + ":" + std::to_string(line) + ": " + what);
}

[[noreturn]] void ThrowDataError(const std::string& file, const std::string& what) {
    throw DataError(file + ": " + what);
}

std::string ReadWholeFile(const std::string& path) { return ReadWholeFile(path, path); }

namespace {
// What a path is when it is no regular file, for the message that refuses it.
const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

[[noreturn]] void ThrowCannotOpen(const std::string& shownName, int error) {
    ThrowDataError(shownName,
                   std::string("cannot open for reading (mode \"r\"): ") + std::strerror(error));
}

struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

// The line of text that holds byte `at`, counting from 1.
int LineOf(const std::string& text, size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

void CheckLineLengths(const std::string& text, const std::string& shownName) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end - start > MAX_DATA_LINE_BYTES)
            ThrowDataError(shownName, LineOf(text, start),
                           "line too long: more than " + std::to_string(MAX_DATA_LINE_BYTES) +
                               " bytes");
        start = end + 1;
    }
}
} // namespace

namespace {
// Opens a regular file for reading, or throws naming it. Looked at before it is opened: opening a
// named pipe without a writer waits for ever.
int OpenRegularFile(const std::string& path, const std::string& shownName) {
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) ThrowCannotOpen(shownName, errno);
    if (!S_ISREG(before.st_mode))
        ThrowDataError(shownName, std::string("cannot read ") + KindOfFile(before.st_mode) +
                                      ", only a regular file");
    // Without blocking, should the path have been swapped for a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) ThrowCannotOpen(shownName, errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        ThrowDataError(shownName, std::string("cannot read ") + KindOfFile(opened.st_mode) +
                                      ", only a regular file");
    }
    return fd;
}

// Up to limit bytes from the start of the file.
std::string ReadUpTo(int fd, size_t limit, const std::string& shownName) {
    std::string text;
    char buffer[65536];
    while (text.size() < limit) {
        const size_t wanted = std::min(sizeof buffer, limit - text.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowDataError(shownName, std::string("cannot read: ") + std::strerror(errno));
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}
} // namespace

std::string ReadWholeFile(const std::string& path, const std::string& shownName) {
    FileCloser closer{OpenRegularFile(path, shownName)};
    // One byte past the bound tells a file that is too long, whatever its size claims.
    const std::string text = ReadUpTo(closer.fd, MAX_DATA_FILE_BYTES + 1, shownName);
    if (text.size() > MAX_DATA_FILE_BYTES)
        ThrowDataError(shownName, LineOf(text, MAX_DATA_FILE_BYTES),
                       "file too long: more than " + std::to_string(MAX_DATA_FILE_BYTES) +
                           " bytes (4 MiB)");
    CheckLineLengths(text, shownName);
    return text;
}

std::vector<std::string> SplitLines(const std::string& text, bool dropCarriageReturn) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        size_t length = end - start;
        if (dropCarriageReturn && length > 0 && text[end - 1] == '\r') --length;
        lines.push_back(text.substr(start, length));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitLinesKeepingTerminators(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size() - 1;
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

namespace {
// The length of the sequence led by byte b, or 0 when b cannot lead one.
int SequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Whether the second byte keeps a sequence from being overlong, a surrogate or past U+10FFFF.
bool SecondByteAllowed(unsigned char lead, unsigned char second) {
    switch (lead) {
    case 0xE0:
        return second >= 0xA0;
    case 0xED:
        return second <= 0x9F;
    case 0xF0:
        return second >= 0x90;
    case 0xF4:
        return second <= 0x8F;
    default:
        return true;
    }
}
} // namespace

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || i + length > text.size()) return false;
        for (int k = 1; k < length; ++k)
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        if (length > 2 && !SecondByteAllowed(lead, static_cast<unsigned char>(text[i + 1])))
            return false;
        i += length;
    }
    return true;
}

namespace {
// The length of the printable UTF-8 character at text[i], or 0 when the byte there must be
// escaped: a control character, or a byte of no well-formed sequence.
size_t PrintableCharacterAt(const std::string& text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x20 || lead == 0x7f) return 0;
    const size_t length = static_cast<size_t>(SequenceLength(lead));
    if (length == 0 || i + length > text.size()) return 0;
    if (!IsValidUtf8(text.substr(i, length))) return 0;
    // C1 control characters, U+0080 to U+009F.
    if (lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return 0;
    return length;
}
} // namespace

std::string QuoteValue(const std::string& value) {
    constexpr int MAX_SHOWN_CHARACTERS = 60;
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    size_t i = 0;
    for (int shown = 0; i < value.size() && shown < MAX_SHOWN_CHARACTERS; ++shown) {
        const size_t length = PrintableCharacterAt(value, i);
        const auto byte = static_cast<unsigned char>(value[i]);
        if (length == 0) {
            if (byte == '\r' || byte == '\n' || byte == '\t')
                out += byte == '\r' ? "\\r" : byte == '\n' ? "\\n" : "\\t";
            else
                out += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
            ++i;
            continue;
        }
        if (byte == '"' || byte == '\\') out += '\\';
        out.append(value, i, length);
        i += length;
    }
    out += '"';
    if (i < value.size()) out += "...";
    return out;
}

FontImageSize CheckFontImage(const std::string& path, const std::string& shownName) {
    FileCloser closer{OpenRegularFile(path, shownName)};
    // The signature, then the header chunk's length and name, its width and height.
    const std::string head = ReadUpTo(closer.fd, 24, shownName);
    static const char signature[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    if (head.size() < 24 || head.compare(0, 16, signature, 16) != 0)
        ThrowDataError(shownName, "not a PNG image");
    auto bigEndian = [&head](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(head[at + i]);
        return value;
    };
    const uint32_t width = bigEndian(16), height = bigEndian(20);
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
    return {static_cast<int>(tileWidth), static_cast<int>(tileHeight)};
}
