// The end of ./check: every soak's and fuzzer's counters summed into one JSON file, with the
// targets the soak must reach and the faults it must not find.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SummaryTargets {
    int64_t games = 500;
    int64_t frames = 2000000;
    int64_t returns = 200;
    int64_t wins = 1;
    int64_t fuzzExecs = 1000000;
};

// Returns 0 when no fault was counted; unmet targets are listed but do not fail.
int Summarize(const std::string& out, const std::vector<std::string>& inputs,
              const SummaryTargets& targets);
