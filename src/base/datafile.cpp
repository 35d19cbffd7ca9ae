// The error type of bad data files and the small readers every loader shares.
#include "datafile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

[[noreturn]] void ThrowDataError(const std::string& file, int line, const std::string& what) {
    throw DataError(file + ":" + std::to_string(line) + ": " + what);
}

[[noreturn]] void ThrowDataError(const std::string& file, const std::string& what) {
    throw DataError(file + ": " + what);
}

std::string ReadWholeFile(const std::string& path) { return ReadWholeFile(path, path); }

std::string ReadWholeFile(const std::string& path, const std::string& shownName) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
    if (!file)
        ThrowDataError(shownName, std::string("cannot open for reading (mode \"r\"): ") +
                                      std::strerror(errno));
    std::string text;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
    // A directory opens fine on Linux and only fails here.
    if (std::ferror(file.get()))
        ThrowDataError(shownName, std::string("cannot read: ") + std::strerror(errno));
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
