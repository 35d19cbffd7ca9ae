// One soak run: a seed, a player, a frame budget. The run plays through the frame body, records
// its input trace, checks the invariants after every frame (thoroughly after landings, returns and
// every few planet frames) and stops loudly at the first broken one. A replay feeds a trace back
// and compares the state fingerprint frame by frame.
#pragma once

#include <cstdint>
#include <string>

#include "stats.h"
#include "trace.h"

enum class PlayMode { Random, Goal, Mixed };

const char* ModeName(PlayMode mode);
bool ParseMode(const std::string& name, PlayMode& mode);

struct RunPlan {
    uint32_t seed = 1;
    PlayMode mode = PlayMode::Goal;
    int64_t frames = 20000;
    // Where failing runs leave their traces; empty: the working directory.
    std::string failDir = ".";
    // Written frame by frame while the run goes, so a crash leaves the trace behind.
    std::string liveTrace;
    // Replay the run afterwards and compare fingerprints.
    bool checkReplay = false;
    int thoroughEvery = 32;
    // Frames without any change of state before the run is declared stuck.
    int64_t stuckFrames = 3000;
};

struct RunResult {
    Stats stats;
    Trace trace;
    bool failed = false;
    std::string report;
};

RunResult PlayRun(const RunPlan& plan);

struct ReplayResult {
    bool diverged = false;
    bool invariantFailed = false;
    int64_t frame = -1;
    std::string report;
};

// Plays a trace again from its seed. With checkInvariants the thorough checks run after every
// frame; with tell every screen change and log line goes to stderr.
ReplayResult ReplayTrace(const Trace& trace, bool checkInvariants, bool tell = false);

// Writes a failing run's trace and says how to reproduce it; returns the trace's path.
std::string SaveFailure(const std::string& failDir, const std::string& kind, const Trace& trace);
