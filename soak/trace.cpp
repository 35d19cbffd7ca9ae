// Reading and writing input traces.
#include "trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
// ReadTrace compares the whole first line with this text, so any change to it makes the traces
// already written unreadable.
constexpr const char* MAGIC = "korvalis-soak-trace 1";

// write may take only part of the bytes, so the loop goes on from where the last call stopped.
void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

bool ParseFrame(std::istringstream& in, TraceEntry& entry) {
    // All fields are read as int, in the order FormatTraceEntry prints them, so the two must
    // change together. Reading straight into a char would take one digit character instead of the
    // number.
    int vk, c, pressed, lalt, lctrl, ralt, rctrl, shift;
    int x, y, cx, cy, lpressed, rpressed, lbutton, rbutton;
    std::string print;
    if (!(in >> vk >> c >> pressed >> lalt >> lctrl >> ralt >> rctrl >> shift >> x >> y >> cx >>
          cy >> lpressed >> rpressed >> lbutton >> rbutton >> print))
        return false;
    entry.kind = TraceEntry::Frame;
    // Cleared first, so that fields the trace does not hold are zero and not left over.
    entry.key = TCOD_key_t{};
    entry.key.vk = static_cast<TCOD_keycode_t>(vk);
    entry.key.c = static_cast<char>(c);
    entry.key.pressed = pressed;
    entry.key.lalt = lalt;
    entry.key.lctrl = lctrl;
    entry.key.ralt = ralt;
    entry.key.rctrl = rctrl;
    entry.key.shift = shift;
    entry.mouse = TCOD_mouse_t{};
    entry.mouse.x = x;
    entry.mouse.y = y;
    entry.mouse.cx = cx;
    entry.mouse.cy = cy;
    entry.mouse.lbutton_pressed = lpressed;
    entry.mouse.rbutton_pressed = rpressed;
    entry.mouse.lbutton = lbutton;
    entry.mouse.rbutton = rbutton;
    // A lone "-" stands for a frame without a fingerprint, which keeps it apart from a fingerprint
    // of 0; otherwise the word is hexadecimal.
    entry.hasFingerprint = print != "-";
    entry.fingerprint = entry.hasFingerprint ? std::stoull(print, nullptr, 16) : 0;
    return true;
}
} // namespace

// An empty mode is written as "-", so that the line always has a second word.
std::string FormatTraceHeader(const Trace& trace) {
    return std::string(MAGIC) + "\nseed " + std::to_string(trace.seed) + "\nuid " +
           std::to_string(trace.firstUid) + "\nmode " + (trace.mode.empty() ? "-" : trace.mode) +
           "\n";
}

// A rebuild is the single letter r, with no fields. A frame is f, eight key numbers, eight mouse
// numbers and the fingerprint.
std::string FormatTraceEntry(const TraceEntry& entry) {
    if (entry.kind == TraceEntry::Rebuild) return "r\n";
    const TCOD_key_t& k = entry.key;
    const TCOD_mouse_t& m = entry.mouse;
    char print[24] = "-";
    // Padded to 16 digits, so 255 is written as 00000000000000ff; with the closing zero byte that
    // fits the 24 bytes.
    if (entry.hasFingerprint) std::snprintf(print, sizeof print, "%016" PRIx64, entry.fingerprint);
    char line[200];
    std::snprintf(line, sizeof line, "f %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %s\n",
                  static_cast<int>(k.vk), static_cast<int>(k.c), k.pressed, k.lalt, k.lctrl, k.ralt,
                  k.rctrl, k.shift, m.x, m.y, m.cx, m.cy, m.lbutton_pressed, m.rbutton_pressed,
                  m.lbutton, m.rbutton, print);
    return line;
}

bool ReadTrace(const std::string& path, Trace& trace, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::string line;
    int number = 0;
    // Puts the path and current line number before the message and returns false, so that a caller
    // can set the error and leave in one statement.
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    // Drops what the caller's trace held. After a failure it holds the entries up to the bad line.
    trace = Trace{};
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (number == 1) {
            // Compares the line and not the word, because the expected text contains a blank.
            if (line != MAGIC) return fail("not a soak trace");
        } else if (word == "seed") {
            // Header lines are known by their first word, not by their place; a repeated one
            // replaces the earlier value.
            words >> trace.seed;
        } else if (word == "uid") {
            words >> trace.firstUid;
        } else if (word == "mode") {
            words >> trace.mode;
        } else if (word == "r") {
            TraceEntry entry;
            entry.kind = TraceEntry::Rebuild;
            trace.entries.push_back(entry);
        } else if (word == "f") {
            TraceEntry entry;
            if (!ParseFrame(words, entry)) return fail("a frame line needs 16 numbers and a print");
            trace.entries.push_back(entry);
        } else {
            return fail("unknown entry '" + word + "'");
        }
    }
    // The count is still 0 only when not a single line could be read.
    if (number == 0) return fail("empty file");
    return true;
}

bool WriteTrace(const std::string& path, const Trace& trace) {
    std::ofstream out(path, std::ios::trunc);
    out << FormatTraceHeader(trace);
    for (const auto& entry : trace.entries) out << FormatTraceEntry(entry);
    return static_cast<bool>(out.flush());
}

// A sink that is merely destroyed keeps its file; removing it takes a Close(false).
TraceSink::~TraceSink() { Close(true); }

bool TraceSink::Open(const std::string& aPath, const Trace& header) {
    // Closes and removes a trace still open from before. This must precede the new path, since
    // Close unlinks whatever path holds.
    Close(false);
    path = aPath;
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    WriteAll(fd, FormatTraceHeader(header));
    return true;
}

void TraceSink::Append(const TraceEntry& entry) {
    // Goes to the system at once, with no buffer in the process that a crash could lose. Without
    // an open file nothing happens.
    if (fd >= 0) WriteAll(fd, FormatTraceEntry(entry));
}

void TraceSink::Close(bool keep) {
    if (fd < 0) return;
    ::close(fd);
    // Marks the sink as closed, so that a second Close, such as the destructor's, does not close a
    // descriptor number that has since gone to another file.
    fd = -1;
    if (!keep) ::unlink(path.c_str());
}
