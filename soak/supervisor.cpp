// The soak as a whole: runs in child processes, several at a time.
#include "supervisor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "driver.h"
#include "stats.h"

namespace {
using SteadyClock = std::chrono::steady_clock;

// The parent's record of one run. The child process gets a copy through fork; after that the two
// share only the files named here, which the child writes and the parent reads and clears away.
struct Child {
    int64_t run = 0;
    RunPlan plan;
    SteadyClock::time_point started;
    std::string logPath, statsPath;
};

// The steady clock does not jump when the system time is set, so time limits hold.
double Seconds(SteadyClock::time_point since) {
    return std::chrono::duration<double>(SteadyClock::now() - since).count();
}

// Mostly goal-directed runs, which reach the far end of the game; random runs stir up the screens.
RunPlan PlanFor(const SoakOptions& options, int64_t run) {
    RunPlan plan;
    // The plan depends on nothing but the options and the run number: with seed 1, run 9 gets seed
    // 10.
    plan.seed = options.seed + static_cast<uint32_t>(run);
    static const PlayMode cycle[] = {PlayMode::Goal,   PlayMode::Random, PlayMode::Goal,
                                     PlayMode::Mixed,  PlayMode::Random, PlayMode::Goal,
                                     PlayMode::Random, PlayMode::Mixed};
    // Eight runs hold three Goal, three Random and two Mixed. With the default budgets that is
    // 120000 + 12000 + 30000 = 162000 frames, so Goal plays about three quarters of the frames
    // though not of the runs.
    plan.mode = cycle[run % 8];
    plan.frames = plan.mode == PlayMode::Random ? options.randomFrames
                  : plan.mode == PlayMode::Goal ? options.goalFrames
                                                : options.mixedFrames;
    plan.failDir = options.failDir;
    // Picks the last run of each group: with replayEvery 8 these are runs 7, 15, 23. Testing for 0
    // first turns replays off and keeps the remainder from dividing by zero.
    plan.checkReplay =
        options.replayEvery > 0 && run % options.replayEvery == options.replayEvery - 1;
    return plan;
}

std::string ReadText(const std::string& path, size_t limit) {
    std::ifstream in(path);
    // A file that cannot be opened reads as empty text, which Finish takes for a run that printed
    // nothing.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > limit) text = text.substr(0, limit) + "\n...";
    return text;
}

bool SaysSanitizer(const std::string& log) {
    for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                               "runtime error:", "UndefinedBehaviorSanitizer"})
        if (log.find(marker) != std::string::npos) return true;
    return false;
}

// The child: play the run, replay it if asked, leave the counters in a file.
[[noreturn]] void RunChild(const Child& child) {
    // Both output streams are turned to the log before the run starts, so that the reports of a
    // dying run land there too. If the log cannot be opened, output goes where the parent's goes.
    int log = ::open(child.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
        ::dup2(log, 1);
        ::dup2(log, 2);
        ::close(log);
    }
    RunResult result = PlayRun(child.plan);
    // Only a run that did not fail is replayed, from the trace it has just recorded. A divergence
    // saves that trace and is counted in the same stats the parent will merge.
    if (child.plan.checkReplay && !result.failed) {
        ReplayResult replay = ReplayTrace(result.trace, false);
        result.stats.Add("replays_checked");
        if (replay.diverged) {
            result.stats.Add("replay_divergences");
            std::string path = SaveFailure(child.plan.failDir, "divergence", result.trace);
            std::fprintf(stderr, "soak: seed %u: %s\n  reproduce: soak --replay %s\n",
                         child.plan.seed, replay.report.c_str(), path.c_str());
        }
    }
    // Written after the play and the replay, because the parent takes a readable stats file from a
    // normal exit as the sign that the run got through.
    result.stats.WriteText(child.statsPath);
    std::fflush(nullptr);
    // Ends the child process here; returning would send it into its copy of the supervisor's loop,
    // launching runs of its own.
    std::exit(0);
}

// A single loop drives everything: it fills free slots, collects children that ended and kills
// those out of time. Results enter the totals only in Finish, once a child has been collected.
class Supervisor {
  public:
    explicit Supervisor(const SoakOptions& aOptions) : options(aOptions) {
        ::mkdir(options.workDir.c_str(), 0755);
        ::mkdir(options.failDir.c_str(), 0755);
        // Touched so that these show in the stats file even when they stay 0.
        for (const char* name : {"crashes", "sanitizer_reports", "hangs", "runs_cut"})
            totals.Touch(name);
    }

    int Run() {
        started = SteadyClock::now();
        // The loop ends only when no child is left and none may be launched. Once the targets are
        // met or the time is up, the runs under way still get to finish or are killed as overdue.
        for (;;) {
            while (static_cast<int>(children.size()) < options.jobs && ShouldLaunch()) Launch();
            if (children.empty()) break;
            Reap();
            KillOverdue();
            ::usleep(20000);
        }
        totals.Add("soak_seconds", static_cast<int64_t>(Seconds(started)));
        // The longest frame of this soak, under the name of the data it ran on.
        if (totals.Counters.count("max_frame_ms"))
            totals.Max("max.frame_ms_by_data_set." + options.label, totals.Get("max_frame_ms"));
        // Has to follow the lines above, which add the soak's length and the longest frame under
        // the label, or neither would reach the file.
        totals.WriteText(options.statsOut);
        Summarize();
        return Faults() == 0 ? 0 : 1;
    }

  private:
    // Only finished runs are in the totals, so the soak may launch a few more runs than the
    // targets need while others are still playing.
    bool TargetsMet() const {
        return totals.Get("frames") >= options.minFrames &&
               totals.Get("games") >= options.minGames &&
               totals.Get("returns") >= options.minReturns && totals.Get("wins") >= options.minWins;
    }

    bool ShouldLaunch() const {
        // nextRun counts launches, not finished runs, so the limit holds with several jobs at
        // once.
        if (options.maxRuns > 0 && nextRun >= options.maxRuns) return false;
        if (Seconds(started) >= options.minutes * 60) return false;
        return !TargetsMet();
    }

    void Launch() {
        Child child;
        child.run = nextRun++;
        child.plan = PlanFor(options, child.run);
        std::string base =
            options.workDir + "/" + options.label + "-run" + std::to_string(child.run);
        child.logPath = base + ".log";
        child.statsPath = base + ".stats";
        child.plan.liveTrace = base + ".trace";
        child.started = SteadyClock::now();
        // Text still in a buffer would be copied by fork and printed once by each process.
        std::fflush(nullptr);
        pid_t pid = ::fork();
        // RunChild does not return, so everything below runs in the parent alone.
        if (pid == 0) RunChild(child);
        if (pid < 0) {
            std::perror("soak: fork");
            return;
        }
        children[pid] = child;
    }

    void Reap() {
        int status = 0;
        pid_t pid;
        // WNOHANG keeps the loop from waiting: waitpid gives 0 while the remaining children still
        // run and -1 when there are none, and either ends the round.
        while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) {
            auto it = children.find(pid);
            if (it == children.end()) continue;
            Finish(pid, it->second, status);
            // Erased only after Finish, which works on a reference into this map.
            children.erase(it);
        }
    }

    void KillOverdue() {
        // The grace after the planned time is a tenth of it, but at least a minute: 10 minutes
        // stop at 660 s, 2 minutes at 180 s and 60 minutes at 3960 s.
        double hardStop = options.minutes * 60 + std::max(60.0, options.minutes * 6);
        for (auto& [pid, child] : children) {
            if (Seconds(child.started) > options.runTimeoutSeconds) {
                ::kill(pid, SIGKILL);
                // Only notes the reason; the child stays in the map until Reap collects it. Its
                // pid cannot pass to another process before that, so a second kill on a later pass
                // still hits the same child. A run past its own limit counts as hung even after
                // the hard stop.
                overdue[pid] = "hang";
            } else if (Seconds(started) > hardStop) {
                ::kill(pid, SIGKILL);
                overdue[pid] = "cut";
            }
        }
    }

    void Finish(pid_t pid, const Child& child, int status) {
        std::string why = overdue.count(pid) ? overdue[pid] : "";
        // The system may give the same pid to a later child, which must not inherit this reason.
        overdue.erase(pid);
        Stats stats;
        // A child ended by a signal has its stats file left unread, even if one was written.
        bool haveStats = WIFEXITED(status) && stats.ReadText(child.statsPath);
        std::string log = ReadText(child.logPath, 6000);
        if (why == "cut") {
            // A cut run is no fault: the soak ran out of time, not the run.
            totals.Add("runs_cut");
        } else if (why == "hang") {
            // Counted as a crash too, since Faults looks at the crashes and not at the hangs.
            totals.Add("hangs");
            totals.Add("crashes");
            Keep(child, "hang", log);
        } else if (!haveStats || SaysSanitizer(log)) {
            // The log counts even when the run left its stats: a leak report, for one, comes at
            // exit, after the stats file is written.
            bool sanitizer = SaysSanitizer(log);
            totals.Add(sanitizer ? "sanitizer_reports" : "crashes");
            Keep(child, sanitizer ? "sanitizer" : "crash", log);
        }
        // A run that left no stats is counted here, unless it was cut.
        if (haveStats)
            totals.Merge(stats);
        else if (why != "cut")
            totals.Add("runs");
        // Anything the run said (failures, stalls, odd endings) is worth passing on.
        if (haveStats && log.find("soak: ") != std::string::npos)
            std::fprintf(stderr, "[run %lld, seed %u, %s]\n%s", static_cast<long long>(child.run),
                         child.plan.seed, ModeName(child.plan.mode), log.c_str());
        ::unlink(child.statsPath.c_str());
        ::unlink(child.plan.liveTrace.c_str());
        // Keep has to come before these removals: it has already moved the trace and log of a
        // failed run, so the old paths no longer lead to them. The log of a cut run without stats
        // stays in the work folder if it holds any text.
        if (log.empty() || (haveStats && !SaysSanitizer(log))) ::unlink(child.logPath.c_str());
    }

    // A dead child's trace and output go to the failure folder.
    void Keep(const Child& child, const std::string& kind, const std::string& log) {
        // The seed and the mode in the name keep failures of different runs apart.
        std::string base = options.failDir + "/" + kind + "-seed" +
                           std::to_string(child.plan.seed) + "-" + ModeName(child.plan.mode);
        std::rename(child.plan.liveTrace.c_str(), (base + ".trace").c_str());
        std::rename(child.logPath.c_str(), (base + ".log").c_str());
        std::fprintf(
            stderr, "soak: %s in run seed %u (%s)\n  reproduce: soak --replay %s.trace\n%s\n",
            kind.c_str(), child.plan.seed, ModeName(child.plan.mode), base.c_str(), log.c_str());
    }

    int64_t Faults() const {
        // Hangs are left out because Finish has put them among the crashes already.
        return totals.Get("crashes") + totals.Get("sanitizer_reports") +
               totals.Get("invariant_failures") + totals.Get("replay_divergences") +
               totals.Get("slow_frames");
    }

    void Summarize() const {
        std::fprintf(stderr,
                     "%s: %lld runs, %lld games, %lld frames, %lld expeditions, %lld returns, %lld "
                     "wins in %lld s; %lld crashes, %lld sanitizer reports, %lld invariant "
                     "failures, %lld of %lld replays diverged\n",
                     options.label.c_str(), static_cast<long long>(totals.Get("runs")),
                     static_cast<long long>(totals.Get("games")),
                     static_cast<long long>(totals.Get("frames")),
                     static_cast<long long>(totals.Get("expeditions")),
                     static_cast<long long>(totals.Get("returns")),
                     static_cast<long long>(totals.Get("wins")),
                     static_cast<long long>(totals.Get("soak_seconds")),
                     static_cast<long long>(totals.Get("crashes")),
                     static_cast<long long>(totals.Get("sanitizer_reports")),
                     static_cast<long long>(totals.Get("invariant_failures")),
                     static_cast<long long>(totals.Get("replay_divergences")),
                     static_cast<long long>(totals.Get("replays_checked")));
    }

    SoakOptions options;
    Stats totals;
    std::map<pid_t, Child> children;
    // Why a killed child was killed, kept from the kill until Finish takes it out.
    std::map<pid_t, std::string> overdue;
    int64_t nextRun = 0;
    SteadyClock::time_point started;
};
} // namespace

int RunSoak(const SoakOptions& options) { return Supervisor(options).Run(); }
