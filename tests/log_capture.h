// The game's message log, started afresh for one test and long enough to keep every line the
// test logs, so the test can count them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "messages.h"

struct LogCapture {
    explicit LogCapture(size_t keep = 2000) {
        Messages().Clear();
        Messages().KeepRecent(keep);
    }
    ~LogCapture() { Messages().Clear(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string>& Lines = Messages().Lines;
};
