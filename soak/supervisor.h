// The soak as a whole: runs with consecutive seeds in child processes, several at a time, until the
// targets are met or the time is up. A child that dies is a crash (or a sanitizer report, by what
// it printed); its live trace is kept so the run can be replayed.
#pragma once

#include <cstdint>
#include <string>

struct SoakOptions {
    int jobs = 2;
    uint32_t seed = 1;
    double minutes = 10;
    int64_t minFrames = 2000000;
    int64_t minGames = 500;
    int64_t minReturns = 200;
    int64_t minWins = 1;
    int64_t maxRuns = 0; // 0: no limit
    int replayEvery = 8;
    double runTimeoutSeconds = 600;
    // Frame budgets per run, by player.
    int64_t randomFrames = 4000;
    int64_t goalFrames = 40000;
    int64_t mixedFrames = 15000;
    std::string statsOut = "soak.stats";
    std::string workDir = "soak-work";
    std::string failDir = "soak-failures";
    std::string label = "soak";
};

// Returns 0 when every run finished without a fault.
int RunSoak(const SoakOptions& options);
