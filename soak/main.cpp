// The soak driver's command line: a whole soak in parallel child processes, one run in-process, a
// replay of a recorded trace, or the summary of several soaks' counters as JSON.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "driver.h"
#include "stats.h"
#include "summary.h"
#include "supervisor.h"

// The soak's own defaults for the sanitizer builds: stop at the first report, and say so on stderr
// where the supervisor looks for it.
extern "C" const char* __asan_default_options() {
    // The ASan runtime finds this function by its unmangled name, hence the C linkage. With
    // abort_on_error a report ends the process by a signal instead of an ordinary exit code, so a
    // parent can tell it from the codes 1 and 2 that main returns.
    return "abort_on_error=1:detect_leaks=1:print_summary=1";
}
// Without halt_on_error, UBSan prints a recoverable finding and lets the program run on.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

namespace {
// Goes to stderr, apart from the JSON that PlayOne writes to stdout.
void Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  soak [--jobs N] [--seed S] [--minutes M] [--frames F] [--games G]\n"
                 "       [--returns R] [--wins W] [--max-runs K] [--replay-every E]\n"
                 "       [--run-timeout SECONDS] [--goal-frames N] [--random-frames N]\n"
                 "       [--mixed-frames N] [--stats FILE] [--work DIR] [--fail-dir DIR]\n"
                 "       [--label NAME] [--game-dir DIR]\n"
                 "  soak --one SEED [--mode random|goal|mixed] [--frames N] [--save-trace FILE]\n"
                 "  soak --replay TRACE [--tell] [--game-dir DIR]\n"
                 "  soak --summarize OUT.json STATS... [targets as above, --fuzz-execs N]\n");
}

// The data files lie in build/game, beside the folder of this program.
std::string DefaultGameDir() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string exe(path, static_cast<size_t>(n));
    // Cuts off two path parts: /x/build/soak/soak gives /x/build/soak here, then /x/build, and the
    // result is /x/build/game.
    std::string dir = exe.substr(0, exe.rfind('/'));
    return dir.substr(0, dir.rfind('/')) + "/game";
}

// Pins a path from the command line to the folder the program was started in, because main later
// changes into the game folder. An empty path stays empty, which main and PlayOne read as "not
// given".
std::string Absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

// Plays one run in this process and at once replays its own trace, so a single run also checks
// that the game repeats itself. The exit code is 1 if either the run failed or the replay
// diverged.
int PlayOne(uint32_t seed, PlayMode mode, int64_t frames, const std::string& savePath) {
    RunPlan plan;
    plan.seed = seed;
    plan.mode = mode;
    plan.frames = frames;
    RunResult result = PlayRun(plan);
    // Written before the replay, so the trace is already on disk should the replay bring the
    // process down.
    if (!savePath.empty()) WriteTrace(savePath, result.trace);
    ReplayResult replay = ReplayTrace(result.trace, false);
    result.stats.Add("replays_checked");
    if (replay.diverged) {
        result.stats.Add("replay_divergences");
        std::fprintf(stderr, "soak: %s\n", replay.report.c_str());
    }
    result.stats.WriteJson(std::cout);
    return result.failed || replay.diverged ? 1 : 0;
}

// Exit codes: 2 for a trace that cannot be read, 1 for a replay that diverged or broke an
// invariant, 0 for one that ran as recorded.
int Replay(const std::string& path, bool tell) {
    Trace trace;
    std::string error;
    if (!ReadTrace(path, trace, error)) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
        return 2;
    }
    std::fprintf(stderr, "soak: replaying seed %u (%s), %zu entries\n", trace.seed,
                 trace.mode.c_str(), trace.entries.size());
    ReplayResult result = ReplayTrace(trace, true, tell);
    if (result.diverged || result.invariantFailed) {
        std::fprintf(stderr, "soak: %s\n", result.report.c_str());
        return 1;
    }
    std::fprintf(stderr, "soak: %lld frames replayed as recorded\n",
                 static_cast<long long>(result.frame));
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    SoakOptions options;
    // Some options feed several users at once: --frames 5000 sets the soak's minimum, the
    // summary's target and the length of a --one run.
    SummaryTargets targets;
    std::string gameDir = DefaultGameDir(), replayPath, summaryOut, savePath;
    std::vector<std::string> summaryInputs;
    bool one = false, tell = false;
    uint32_t oneSeed = 1;
    PlayMode oneMode = PlayMode::Goal;
    int64_t oneFrames = 20000;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the option's value by advancing i, so the loop does not read that value as an
        // option of its own. The reference a was bound before and still names the option.
        auto next = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                Usage();
                std::exit(2);
            }
            return args[++i];
        };
        // Parses as a signed 64-bit number; the narrower fields cast it, so a seed of -1 becomes
        // 4294967295.
        auto number = [&]() { return std::stoll(next()); };
        if (a == "--jobs")
            options.jobs = static_cast<int>(number());
        else if (a == "--seed")
            options.seed = static_cast<uint32_t>(number());
        else if (a == "--minutes")
            options.minutes = std::stod(next());
        else if (a == "--frames")
            options.minFrames = targets.frames = oneFrames = number();
        else if (a == "--games")
            options.minGames = targets.games = number();
        else if (a == "--returns")
            options.minReturns = targets.returns = number();
        else if (a == "--wins")
            options.minWins = targets.wins = number();
        else if (a == "--fuzz-execs")
            targets.fuzzExecs = number();
        else if (a == "--max-runs")
            options.maxRuns = number();
        else if (a == "--replay-every")
            options.replayEvery = static_cast<int>(number());
        else if (a == "--run-timeout")
            options.runTimeoutSeconds = std::stod(next());
        else if (a == "--goal-frames")
            options.goalFrames = number();
        else if (a == "--random-frames")
            options.randomFrames = number();
        else if (a == "--mixed-frames")
            options.mixedFrames = number();
        else if (a == "--stats")
            options.statsOut = Absolute(next());
        else if (a == "--work")
            options.workDir = Absolute(next());
        else if (a == "--fail-dir")
            options.failDir = Absolute(next());
        else if (a == "--label")
            options.label = next();
        else if (a == "--game-dir")
            gameDir = next();
        else if (a == "--one")
            one = true, oneSeed = static_cast<uint32_t>(number());
        else if (a == "--mode") {
            // Usage returns nothing; the comma makes the whole expression 2, the exit code for a
            // wrong command line.
            if (!ParseMode(next(), oneMode)) return Usage(), 2;
        } else if (a == "--replay")
            replayPath = Absolute(next());
        else if (a == "--tell")
            tell = true;
        else if (a == "--save-trace")
            savePath = Absolute(next());
        else if (a == "--summarize")
            summaryOut = Absolute(next());
        else if (!summaryOut.empty() && a.rfind("--", 0) != 0)
            summaryInputs.push_back(Absolute(a));
        else
            return Usage(), 2;
    }
    // Summarizing needs no game data, so it leaves before the change of folder. Input files are
    // accepted once --summarize has been read, so they have to follow it.
    if (!summaryOut.empty()) return Summarize(summaryOut, summaryInputs, targets);
    // Paths given as options are absolute by now and pass unchanged; this catches the defaults. It
    // must come before chdir, or relative ones would land in the game folder.
    options.statsOut = Absolute(options.statsOut);
    options.workDir = Absolute(options.workDir);
    options.failDir = Absolute(options.failDir);
    // gameDir may stay relative, as it is used just here, while the starting folder is still the
    // current one.
    if (::chdir(gameDir.c_str()) != 0) {
        std::fprintf(stderr, "soak: cannot enter the game folder %s\n", gameDir.c_str());
        return 2;
    }
    // A replay takes precedence over --one, and both over a whole soak.
    if (!replayPath.empty()) return Replay(replayPath, tell);
    if (one) return PlayOne(oneSeed, oneMode, oneFrames, savePath);
    return RunSoak(options);
}
