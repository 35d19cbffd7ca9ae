// The error type of bad data files and the small readers every loader shares.
#include "datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

// The three forms differ only in how closely they place the error: "file:line: what",
// "file:line:column: what" or "file: what". None of them returns, so callers need no path for
// afterwards.
[[noreturn]] void ThrowDataError(const std::string& file, int line, const std::string& what) {
    throw DataError(file + ":" + std::to_string(line) + ": " + what);
}

[[noreturn]] void ThrowDataError(const std::string& file, int line, int column,
                                 const std::string& what) {
    throw DataError(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what);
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

// The line of text that holds byte `at`, counting from 1.
int LineOf(const std::string& text, size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

void CheckLineLengths(const std::string& text, const std::string& shownName) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The line feed is not counted, but a carriage return before it is.
        if (end - start > MAX_DATA_LINE_BYTES)
            ThrowDataError(shownName, LineOf(text, start),
                           "line too long: more than " + std::to_string(MAX_DATA_LINE_BYTES) +
                               " bytes");
        start = end + 1;
    }
}
} // namespace

// Runs however the scope is left, so ReadWholeFile need not close the file when reading throws.
FileCloser::~FileCloser() { ::close(fd); }

// The caller owns the descriptor returned. shownName is used in messages only; path is what gets
// opened.
int OpenRegularFile(const std::string& path, const std::string& shownName) {
    struct stat before {};
    // Looked at before opening, because opening a named pipe for reading would wait for a writer.
    // stat follows symbolic links, so a link to a regular file passes.
    if (::stat(path.c_str(), &before) != 0) ThrowCannotOpen(shownName, errno);
    if (!S_ISREG(before.st_mode))
        ThrowDataError(shownName, std::string("cannot read ") + KindOfFile(before.st_mode) +
                                      ", only a regular file");
    // Without blocking, should the path have been swapped for a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) ThrowCannotOpen(shownName, errno);
    // The path may lead elsewhere by now, so the open file itself is checked. If fstat fails, the
    // record is still all zero and the message says "no regular file".
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        ThrowDataError(shownName, std::string("cannot read ") + KindOfFile(opened.st_mode) +
                                      ", only a regular file");
    }
    return fd;
}

// Returns at most limit bytes, and fewer only when the file ends first.
std::string ReadUpTo(int fd, size_t limit, const std::string& shownName) {
    std::string text;
    char buffer[65536];
    while (text.size() < limit) {
        const size_t wanted = std::min(sizeof buffer, limit - text.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        // A signal came before any data did, so the read is simply tried again; this has to be
        // tested ahead of the real failures.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowDataError(shownName, std::string("cannot read: ") + std::strerror(errno));
        if (got == 0) break;
        // A read may bring less than was asked for; the loop goes on until the limit or the end of
        // the file.
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

std::string ReadWholeFile(const std::string& path, const std::string& shownName) {
    FileCloser closer{OpenRegularFile(path, shownName)};
    // One byte past the bound tells a file that is too long, whatever its size claims.
    const std::string text = ReadUpTo(closer.fd, MAX_DATA_FILE_BYTES + 1, shownName);
    // The text is then exactly one byte over the bound, so the index handed to LineOf is that of
    // the first byte too many.
    if (text.size() > MAX_DATA_FILE_BYTES)
        ThrowDataError(shownName, LineOf(text, MAX_DATA_FILE_BYTES),
                       "file too long: more than " + std::to_string(MAX_DATA_FILE_BYTES) +
                           " bytes (4 MiB)");
    CheckLineLengths(text, shownName);
    return text;
}

// "a\n\nb" gives "a", "" and "b". A line feed at the very end adds no empty line, and an empty
// text gives no lines.
std::vector<std::string> SplitLines(const std::string& text, bool dropCarriageReturn) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // A last line without a line feed is taken whole; a carriage return at its end stays,
            // as it is dropped only before a line feed.
            lines.push_back(text.substr(start));
            break;
        }
        size_t length = end - start;
        // The test for length keeps the look back within the line: an empty first line has no byte
        // before its line feed.
        if (dropCarriageReturn && length > 0 && text[end - 1] == '\r') --length;
        lines.push_back(text.substr(start, length));
        start = end + 1;
    }
    return lines;
}

// The pieces put together give back the text byte for byte: "a\nb" becomes "a\n" and "b".
std::vector<std::string> SplitLinesKeepingTerminators(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // Points at the last byte, so that the + 1 below fits both a line feed and a last line
        // that has none.
        if (end == std::string::npos) end = text.size() - 1;
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

namespace {
// The length of the sequence led by byte b, or 0 when b cannot lead one.
int SequenceLength(unsigned char b) {
    // Refused are 0x80 to 0xBF, which only continue a sequence, 0xC0 and 0xC1, which could only
    // lead overlong forms, and 0xF5 and up, which would pass U+10FFFF.
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Whether the second byte keeps a sequence from being overlong, a surrogate or past U+10FFFF.
bool SecondByteAllowed(unsigned char lead, unsigned char second) {
    // Without these bounds E0 80 80 would spell U+0000 in three bytes, ED A0 80 the surrogate
    // U+D800, F0 80 80 80 again U+0000, and F4 90 80 80 the value U+110000.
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
        // A sequence cut off by the end of the text is refused here, before the loop below reads
        // its further bytes.
        if (length == 0 || i + length > text.size()) return false;
        for (int k = 1; k < length; ++k)
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        // One and two bytes need no such check: SequenceLength already lets no overlong lead
        // through.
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
    // Only this one sequence is cut out and checked, so bad bytes further on do not matter.
    if (!IsValidUtf8(text.substr(i, length))) return 0;
    // C1 control characters, U+0080 to U+009F.
    if (lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return 0;
    return length;
}
} // namespace

// Makes any value fit for a message: a byte that cannot be shown becomes an escape, such as \x07,
// and long values are cut.
std::string QuoteValue(const std::string& value) {
    constexpr int MAX_SHOWN_CHARACTERS = 60;
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    size_t i = 0;
    // Counts characters and escapes, not bytes, so a cut never falls inside a UTF-8 character.
    for (int shown = 0; i < value.size() && shown < MAX_SHOWN_CHARACTERS; ++shown) {
        const size_t length = PrintableCharacterAt(value, i);
        const auto byte = static_cast<unsigned char>(value[i]);
        if (length == 0) {
            if (byte == '\r' || byte == '\n' || byte == '\t')
                out += byte == '\r' ? "\\r" : byte == '\n' ? "\\n" : "\\t";
            else
                out += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
            // Moves on by a single byte, since a good character may start right after a bad one.
            ++i;
            continue;
        }
        // Without this a backslash in the value would look like the start of an escape, and a
        // quote like the end of the value.
        if (byte == '"' || byte == '\\') out += '\\';
        out.append(value, i, length);
        i += length;
    }
    out += '"';
    // The dots stand outside the quotes, so they cannot be taken for part of the value.
    if (i < value.size()) out += "...";
    return out;
}

namespace {
std::string HexByte(unsigned char byte) {
    static const char hex[] = "0123456789ABCDEF";
    return std::string("0x") + hex[byte >> 4] + hex[byte & 15];
}

// The code point of the well-formed sequence of `length` bytes at text[i], as U+XXXX.
std::string CodePointAt(const std::string& text, size_t i, int length) {
    // Indexed by the length; each mask strips the bits of the lead byte that tell the length. For
    // C3 A9 that leaves 3, then 3 * 64 + 0x29 = 233, shown as U+00E9.
    static const unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t point = static_cast<unsigned char>(text[i]) & leadBits[length];
    for (int k = 1; k < length; ++k)
        point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    char shown[16];
    std::snprintf(shown, sizeof shown, "U+%04X", point);
    return shown;
}

// Why the byte at text[i] cannot stand in a text file: what it is, and what the game wants.
std::string RefusedCharacter(const std::string& text, size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::string wanted = ": only printable ASCII characters can be shown";
    // CheckedText lets a carriage return before a line feed pass, so one that arrives here stands
    // alone. This and the tab come before the control characters, which would otherwise take them
    // both.
    if (byte == '\r') return "carriage return without a line feed: lines end in LF or CR LF";
    if (byte == '\t') return "tab" + wanted;
    if (byte < 0x20 || byte == 0x7F) return "control character " + HexByte(byte) + wanted;
    const int length = SequenceLength(byte);
    // Only a complete, valid sequence is named as a character; a stray or cut-off one is reported
    // as its first byte.
    if (length > 1 && i + length <= text.size() &&
        IsValidUtf8(text.substr(i, static_cast<size_t>(length))))
        return "character " + CodePointAt(text, i, length) + wanted;
    return "byte " + HexByte(byte) + " (not UTF-8)" + wanted;
}

bool Printable(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }
} // namespace

// Throws at the first byte that may not stand in the text. Otherwise the text comes back without a
// byte order mark but with its line endings as they were.
std::string CheckedText(const std::string& bytes, const std::string& fileName, Tabs tabs) {
    static const std::string byteOrderMark = "\xEF\xBB\xBF";
    // A text shorter than three bytes simply compares as different and is kept whole.
    std::string text = bytes.compare(0, 3, byteOrderMark) == 0 ? bytes.substr(3) : bytes;
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            lineStart = i + 1;
            continue;
        }
        // The carriage return is accepted but stays in the text; SplitLines can drop it.
        const bool endsLine = byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (Printable(byte) || endsLine || (byte == '\t' && tabs == Tabs::Allowed)) continue;
        // Counts bytes from 1 after any byte order mark: a bad byte at i = 2 on the first line is
        // column 3. Bytes and characters agree, because only ASCII can have passed before it.
        const int column = static_cast<int>(i - lineStart) + 1;
        ThrowDataError(fileName, line, column, RefusedCharacter(text, i));
    }
    return text;
}
