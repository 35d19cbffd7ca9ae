// What every fuzz target demands of a rejection: a DataError whose one-line message starts with
// the file's name (and, where the parser knows it, the line), and nothing else ever thrown.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Stops the fuzzer with the reason; libFuzzer then keeps the input that caused it.
[[noreturn]] inline void FuzzFailure(const std::string& why) {
    std::fprintf(stderr, "fuzz failure: %s\n", why.c_str());
    std::abort();
}

// The reason is a plain text, so that checking costs nothing while the check holds.
inline void Demand(bool condition, const char* why) {
    if (!condition) FuzzFailure(why);
}
inline void DemandAbout(bool condition, const char* why, const std::string& about) {
    if (!condition) FuzzFailure(std::string(why) + ": " + about);
}

// Whether bytes hold only what the game draws one glyph a byte: after one leading byte-order mark,
// printable ASCII, line feeds, carriage returns right before one, and tabs where allowed. Written
// apart from the parsers' own check, so that each checks the other.
inline bool DrawableText(const std::string& bytes, bool tabs) {
    size_t i = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const bool lineEnd =
            c == '\n' || (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n');
        if ((c >= 32 && c < 127) || lineEnd || (c == '\t' && tabs)) continue;
        return false;
    }
    return true;
}

// The length of a number from 1 up followed by ':' at message[at], or 0 when there is none.
inline size_t NumberAndColonAt(const std::string& message, size_t at) {
    size_t digits = 0;
    while (at + digits < message.size() && message[at + digits] >= '0' &&
           message[at + digits] <= '9')
        ++digits;
    const bool found = digits > 0 && at + digits < message.size() && message[at + digits] == ':' &&
                       message[at] != '0';
    return found ? digits + 1 : 0;
}

// "file: what", "file:LINE: what" or "file:LINE:COLUMN: what", on one line.
inline void CheckMessage(const std::string& message, const std::string& file, bool needLine) {
    DemandAbout(message.find('\n') == std::string::npos, "a data error of more than one line",
                message);
    DemandAbout(message.rfind(file + ":", 0) == 0, "a data error that does not name its file",
                message);
    size_t rest = file.size() + 1;
    const size_t line = NumberAndColonAt(message, rest);
    DemandAbout(line > 0 || !needLine, "a data error without its line", message);
    rest += line;
    if (line > 0) rest += NumberAndColonAt(message, rest);
    DemandAbout(message.compare(rest, 1, " ") == 0 && message.size() > rest + 1,
                "a data error without a reason", message);
}
