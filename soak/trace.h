// A run's input trace: the seed, the flight counter it started from, and per frame the key and
// mouse records handed to the frame body with the state fingerprint that followed. A rebuild entry
// marks where the driver built the screens afresh. Written line by line, so a crashed run leaves
// everything up to its last frame on disk.
#pragma once

#include <libtcod.h>

#include <cstdint>
#include <string>
#include <vector>

struct TraceEntry {
    enum Kind : uint8_t { Frame, Rebuild } kind = Frame;
    TCOD_key_t key{};
    TCOD_mouse_t mouse{};
    bool hasFingerprint = false;
    uint64_t fingerprint = 0;
};

struct Trace {
    uint32_t seed = 0;
    int32_t firstUid = 0;
    std::string mode;
    std::vector<TraceEntry> entries;
};

std::string FormatTraceHeader(const Trace& trace);
std::string FormatTraceEntry(const TraceEntry& entry);
// Reads a whole trace file; error names the line that could not be read.
bool ReadTrace(const std::string& path, Trace& trace, std::string& error);
bool WriteTrace(const std::string& path, const Trace& trace);

// Appends entries to a file as they happen, one write per entry.
class TraceSink {
  public:
    TraceSink() = default;
    ~TraceSink();
    TraceSink(const TraceSink&) = delete;
    TraceSink& operator=(const TraceSink&) = delete;

    bool Open(const std::string& path, const Trace& header);
    void Append(const TraceEntry& entry);
    // Closes the file and removes it unless keep.
    void Close(bool keep);
    bool IsOpen() const { return fd >= 0; }

  private:
    int fd = -1;
    std::string path;
};
