// One soak run, and replays of recorded traces.
#include "driver.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <random>

#include "datafile.h"
#include "expedition.h"
#include "fingerprint.h"
#include "flights.h"
#include "gameui.h"
#include "invariants.h"
#include "ledgers.h"
#include "logui.h"
#include "main.h"
#include "messages.h"
#include "meta.h"
#include "observer.h"
#include "people.h"
#include "players.h"
#include "screens.h"
#include "textbox.h"
#include "ui.h"

namespace {
// Sanitizers slow every frame several times over: only a plain build's frames are timed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool TimeFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The test has an #if of its own because a
// preprocessor without __has_feature cannot parse the call, not even behind defined() &&.
constexpr bool TimeFrames = false;
#else
constexpr bool TimeFrames = true;
#endif
#else
constexpr bool TimeFrames = true;
#endif
// A frame longer than this is a fault: the game would stop answering for a moment.
constexpr int64_t SLOW_FRAME_MS = 250;

// Resets the process's peak resident size, so the next reading is the peak since now.
void ResetPeakResidentSize() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The process's peak resident size in KiB since the last reset (VmHWM).
int64_t PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
    // Reached only when the status file has no VmHWM line or cannot be read; on Linux ru_maxrss is
    // in KiB too.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The process's resident size in KiB now (VmRSS).
int64_t ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The six characters cut off are the label; stoll skips the blanks after it and stops at the
    // unit, so "VmRSS:   2048 kB" gives 2048.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    // With 0 here SampleGameMemory gets no positive reading, so the peak stays 0 and EndOfGame
    // reports a growth of 0.
    return 0;
}

// How often a game's own memory is sampled, and the frames after which its growth is measured.
constexpr int64_t MEMORY_SAMPLE_FRAMES = 250;
// Keep this a multiple of MEMORY_SAMPLE_FRAMES (5000 is 20 times 250): SampleGameMemory runs only
// on those multiples and takes the warm reading on the frame that equals this one.
constexpr int64_t MEMORY_WARM_UP_FRAMES = 5000;

std::string JoinFailures(const Failures& failures) {
    std::string text;
    for (const auto& failure : failures) text += "\n    " + failure;
    return text;
}

// Puts the process into the state a trace starts from, for Play and ReplayTrace alike; a replay
// can only match if both go through the same steps. The seed and the first UID are set before the
// data is loaded, because loading already draws random numbers.
void StartFresh(const Trace& trace) {
    LayoutCheck::Reset();
    SeedRandom(trace.seed);
    GlobalUID = trace.firstUid;
    LoadGameData();
    BuildScreens();
}

std::unique_ptr<SoakPlayer> MakePlayer(PlayMode mode, std::mt19937& rng, InputMaker& input) {
    switch (mode) {
    case PlayMode::Random:
        return MakeRandomPlayer(rng, input);
    case PlayMode::Goal:
        return MakeGoalPlayer(rng, input, 0.0);
    // Mixed play is the goal player with 0.08 in place of 0.0.
    default:
        return MakeGoalPlayer(rng, input, 0.08);
    }
}

class Run {
  public:
    // The players choose from a generator of their own, derived from the plan's seed, so equal
    // plans start it alike; seed 0 starts it at 12345. A replay needs none of it, as its inputs
    // come from the trace.
    explicit Run(const RunPlan& aPlan) : plan(aPlan), driverRng(aPlan.seed * 2654435761u + 12345u) {
        result.trace.seed = plan.seed;
        // Noted before anything is created, so that StartFresh can put the counter back to this
        // value when the trace is replayed later in another process.
        result.trace.firstUid = GlobalUID;
        result.trace.mode = ModeName(plan.mode);
        for (const char* name :
             {"games", "frames", "expeditions", "returns", "wins", "crashes", "invariant_checks",
              "invariant_failures", "sanitizer_reports", "replays_checked", "replay_divergences",
              "runs", "slow_frames", "ledger_failures", "one_screen_failures",
              "settled_after_loss_failures", "logged_after_loss_failures"})
            result.stats.Touch(name);
    }

    // Plays frames until the plan's number is reached or a check fails. It can be called once
    // only, since the result is moved out at the end.
    RunResult Play() {
        if (!plan.liveTrace.empty()) sink.Open(plan.liveTrace, result.trace);
        try {
            StartFresh(result.trace);
            observer = std::make_unique<Observer>(result.stats);
            // The first build is announced like any later one; ReplayTrace does the same before
            // its first frame.
            observer->OnRebuild();
            player = MakePlayer(plan.mode, driverRng, input);
            result.stats.Add("runs");
            result.stats.Add(std::string("runs_by_mode.") + ModeName(plan.mode));
            for (int64_t frame = 0; frame < plan.frames && !result.failed; ++frame) PlayFrame();
        } catch (const std::exception& error) {
            // The real game would end here with an uncaught exception: a crash.
            result.stats.Add("crashes");
            result.stats.Add("crashes_by_kind.exception");
            Fail("exception", std::string("uncaught exception: ") + error.what());
        }
        if (gameRunning) result.stats.Add("games_cut_by_budget");
        // The last game may still be running here; without this call its frames and memory would
        // never compete for the longest game.
        EndOfGame();
        CountLayoutOverflows();
        sink.Close(result.failed);
        return std::move(result);
    }

  private:
    // Every text drawn in any frame of the run that did not fit its box, by the widget.
    void CountLayoutOverflows() {
        result.stats.Add("layout_overflows", LayoutCheck::Overflows());
        for (const auto& [widget, count] : LayoutCheck::OverflowsByWidget())
            result.stats.Add("layout_overflows." + widget, count);
    }

    // Throws away the current game and starts again from new screens. The entry goes into the
    // trace at the very point of the rebuild, so that a replay calls BuildScreens between the same
    // two frames. It carries no fingerprint and does not count as a frame.
    void Rebuild() {
        TraceEntry entry;
        entry.kind = TraceEntry::Rebuild;
        Record(entry);
        BuildScreens();
        input.Reset();
        observer->OnRebuild();
        player->OnRebuild();
        ledgers.Forget();
        EndOfGame();
        gameRunning = false;
        // The calendar and the loot are taken as they stand now, so that CheckProgress does not
        // measure the next frame against the abandoned game.
        lastDay = Day;
        lastLoot = Loot;
    }

    void Record(const TraceEntry& entry) {
        result.trace.entries.push_back(entry);
        sink.Append(entry);
    }

    void PlayFrame() {
        // After a quit the game would be over; the win screen stays up for good. Either way the
        // next game starts from freshly built screens.
        if (QuitFlag || (WinUI && WinUI->visible)) Rebuild();
        TraceEntry entry = player->Next();
        observer->BeforeFrame(entry);
        ledgers.BeforeFrame();
        // The clock runs around FrameBody alone; the observer, the fingerprint and the checks are
        // not charged to the game.
        const auto started = std::chrono::steady_clock::now();
        FrameBody(entry.key, entry.mouse);
        TimeFrame(started);
        // Describes the state this entry's input led to; ReplayTrace compares its own fingerprint
        // after playing the same entry.
        entry.fingerprint = StateFingerprint();
        entry.hasFingerprint = true;
        Record(entry);
        // From here on the frame just played is number frames - 1, as CheckInvariants reports it.
        // TimeFrame runs earlier and therefore prints frames itself.
        ++frames;
        observer->AfterFrame(entry);
        player->AfterFrame(*observer);
        if (observer->GameStarted()) {
            // Closes the books of the game before, and must come before the reset below, because
            // EndOfGame reads the process's peak, which the reset wipes.
            EndOfGame();
            gameRunning = true;
            ResetPeakResidentSize();
        }
        // The frame that starts a game counts as its first and the one that ends it as its last.
        // Outside a game the counter stands still, as ++ is not reached.
        if (gameRunning && ++gameFrames % MEMORY_SAMPLE_FRAMES == 0) SampleGameMemory();
        if (observer->GameEnded()) {
            EndOfGame();
            gameRunning = false;
        }
        CheckInvariants();
        // Comes last because it may rebuild the screens, after which the state of this frame is
        // gone.
        WatchForStandstill(entry.fingerprint);
    }

    void CheckInvariants() {
        // Landings and returns get the thorough checks at once and do not advance the counter; of
        // the other frames every plan.thoroughEvery-th does. With 100 these are the 100th, the
        // 200th and so on. The value must not be 0, as it is a divisor.
        bool thorough = observer->Landed() || observer->Returned() ||
                        ++framesSinceThorough % plan.thoroughEvery == 0;
        Failures failures = thorough ? CheckThoroughInvariants() : CheckFrameInvariants();
        CheckProgress(failures);
        // Second half of the pair begun by ledgers.BeforeFrame in PlayFrame. Results of all checks
        // are gathered before failing, so that one report names everything broken in the frame.
        Failures books = ledgers.AfterFrame();
        if (!books.empty()) result.stats.Add("ledger_failures");
        failures.insert(failures.end(), books.begin(), books.end());
        Failures screens = CheckOneScreen();
        if (!screens.empty()) result.stats.Add("one_screen_failures");
        failures.insert(failures.end(), screens.begin(), screens.end());
        Failures afterLoss = lossWatch.AfterFrame();
        if (!afterLoss.empty()) result.stats.Add("settled_after_loss_failures");
        failures.insert(failures.end(), afterLoss.begin(), afterLoss.end());
        Failures toldAfterLoss = quietAfterLoss.AfterFrame();
        if (!toldAfterLoss.empty()) result.stats.Add("logged_after_loss_failures");
        failures.insert(failures.end(), toldAfterLoss.begin(), toldAfterLoss.end());
        result.stats.Add("invariant_checks");
        if (thorough) result.stats.Add("invariant_checks_thorough");
        if (observer->Landed()) {
            Failures more = CheckFreshLanding();
            failures.insert(failures.end(), more.begin(), more.end());
        }
        if (failures.empty()) return;
        result.stats.Add("invariant_failures");
        Fail("invariant", "broken invariants after frame " + std::to_string(frames - 1) + ":" +
                              JoinFailures(failures));
    }

    void TimeFrame(std::chrono::steady_clock::time_point started) {
        if (!TimeFrames) return;
        // The cast drops fractions: 250.9 ms counts as 250 and passes, 251 ms is slow. A slow
        // frame is counted and printed but does not end the run.
        const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - started)
                               .count();
        result.stats.Max("max_frame_ms", ms);
        if (ms <= SLOW_FRAME_MS) return;
        result.stats.Add("slow_frames");
        std::fprintf(stderr, "soak: seed %u (%s): frame %lld took %lld ms, more than %lld\n",
                     plan.seed, ModeName(plan.mode), static_cast<long long>(frames),
                     static_cast<long long>(ms), static_cast<long long>(SLOW_FRAME_MS));
    }

    // What the soak itself keeps that grows with a game: the trace of every frame (for the
    // replays) and the books.
    int64_t ChecksKb() const {
        // Capacity rather than size, since a vector holds memory for entries it has yet to
        // receive.
        const size_t bytes =
            result.trace.entries.capacity() * sizeof(TraceEntry) + ledgers.RetainedBytes();
        return static_cast<int64_t>(bytes / 1024);
    }

    // The game's own memory: the resident size less what the soak keeps beside it.
    void SampleGameMemory() {
        const int64_t own = ResidentKb() - ChecksKb();
        gamePeakKb = std::max(gamePeakKb, own);
        if (gameFrames == MEMORY_WARM_UP_FRAMES) gameWarmKb = own;
        gameLastKb = own;
    }

    // The longest game of the run: the peak of its own memory, the process's peak resident size
    // during it, and how much its own memory grew per 10 000 frames after the first 5 000.
    void EndOfGame() {
        // Only a strictly longer game replaces the record, so of two equally long ones the first
        // stays. Calls with no frames since the last one, as after a rebuild between games, change
        // nothing.
        if (gameFrames > 0 && gameFrames > result.stats.Get("longest_game.frames")) {
            auto& counters = result.stats.Counters;
            counters["longest_game.frames"] = gameFrames;
            counters["longest_game.peak_rss_kb"] = gamePeakKb;
            counters["longest_game.process_peak_rss_kb"] = PeakResidentKb();
            const int64_t measured = gameFrames - MEMORY_WARM_UP_FRAMES;
            // A game of 15000 frames that went from 80000 to 81000 KiB after warming up measures
            // 10000 frames and gives 1000. Below 5500 frames there are fewer than two samples'
            // worth to measure, and the figure is 0.
            counters["longest_game.growth_kb_per_10k_frames"] =
                measured >= 2 * MEMORY_SAMPLE_FRAMES && gameWarmKb > 0
                    ? (gameLastKb - gameWarmKb) * 10000 / measured
                    : 0;
        }
        gameFrames = 0;
        gamePeakKb = gameWarmKb = gameLastKb = 0;
    }

    // Within a game the calendar never runs backwards; within an expedition the loot only grows.
    void CheckProgress(Failures& failures) {
        // A new game may begin on an earlier day than the last one ended, and a landing sets a new
        // base for the loot; both are taken over before comparing.
        if (observer->GameStarted()) lastDay = Day;
        if (observer->Landed()) lastLoot = Loot;
        if (Day < lastDay)
            failures.push_back("the calendar went back from " + DateText(lastDay) + " to " +
                               DateText(Day));
        // Without a map there is no expedition, and the loot may fall.
        if (TheMap && Loot < lastLoot)
            failures.push_back("the loot fell from " + std::to_string(lastLoot) + " to " +
                               std::to_string(Loot));
        // Updated on every frame, so each comparison is with the frame just before.
        lastDay = Day;
        lastLoot = Loot;
    }

    // A game that shows the same state for thousands of frames has stalled, or the player has.
    void WatchForStandstill(uint64_t fingerprint) {
        if (fingerprint != lastFingerprint) {
            lastFingerprint = fingerprint;
            sameFrames = 0;
            return;
        }
        // Counts repeats, not showings: with stuckFrames at 3 the fourth equal frame in a row
        // triggers. This is counted and a new game begun, but the run does not fail.
        if (++sameFrames < plan.stuckFrames) return;
        result.stats.Add("stuck_games");
        std::fprintf(stderr, "soak: seed %u stood still for %lld frames at frame %lld; new game\n",
                     plan.seed, static_cast<long long>(sameFrames), static_cast<long long>(frames));
        sameFrames = 0;
        Rebuild();
    }

    // Marks the run as failed, which ends the loop in Play, and saves the trace first because the
    // report quotes its path.
    void Fail(const std::string& kind, const std::string& what) {
        result.failed = true;
        std::string path = SaveFailure(plan.failDir, kind, result.trace);
        result.report = "soak: " + kind + " failure, seed " + std::to_string(plan.seed) + " (" +
                        ModeName(plan.mode) + "), frame " + std::to_string(frames - 1) + ", " +
                        ScreenName(CurrentScreen()) + " screen: " + what + "\n  last log lines:";
        // An exception from StartFresh can lead here before the screens are built, so the log is
        // read only if there is one.
        if (LOG)
            for (const auto& line : Messages().Lines) result.report += "\n    | " + line;
        result.report += "\n  reproduce: soak --replay " + path;
        std::fprintf(stderr, "%s\n", result.report.c_str());
    }

    // Order matters: members are destroyed from the last to the first, so the player goes before
    // the generator and input it was made with, and the observer before the result whose stats it
    // was given.
    RunPlan plan;
    std::mt19937 driverRng;
    InputMaker input;
    RunResult result;
    TraceSink sink;
    std::unique_ptr<Observer> observer;
    std::unique_ptr<SoakPlayer> player;
    int64_t frames = 0;
    // Despite the name, a thorough check does not reset it; it counts the run's frames without a
    // landing or a return.
    int64_t framesSinceThorough = 0;
    Clock lastDay{};
    int32_t lastLoot = 0;
    bool gameRunning = false;
    uint64_t lastFingerprint = 0;
    int64_t sameFrames = 0;
    int64_t gameFrames = 0;
    int64_t gamePeakKb = 0, gameWarmKb = 0, gameLastKb = 0;
    Ledgers ledgers;
    LossWatch lossWatch;
    QuietAfterLoss quietAfterLoss;
};
} // namespace

const char* ModeName(PlayMode mode) {
    switch (mode) {
    case PlayMode::Random:
        return "random";
    case PlayMode::Goal:
        return "goal";
    default:
        return "mixed";
    }
}

// Compares with ModeName, so names read and names printed agree. An unknown name gives false and
// leaves mode untouched; a new mode must be added to this list and to ModeName.
bool ParseMode(const std::string& name, PlayMode& mode) {
    for (PlayMode m : {PlayMode::Random, PlayMode::Goal, PlayMode::Mixed})
        if (name == ModeName(m)) {
            mode = m;
            return true;
        }
    return false;
}

RunResult PlayRun(const RunPlan& plan) { return Run(plan).Play(); }

// Plays the recorded inputs without any player and stops at the first broken invariant or
// differing fingerprint. An exception from the game is not caught here but reaches the caller.
ReplayResult ReplayTrace(const Trace& trace, bool checkInvariants, bool tell) {
    ReplayResult result;
    StartFresh(trace);
    // The observer needs somewhere to count; these figures are dropped at the end.
    Stats scratch;
    Observer observer(scratch);
    observer.OnRebuild();
    int64_t frame = 0;
    for (const auto& entry : trace.entries) {
        if (entry.kind == TraceEntry::Rebuild) {
            BuildScreens();
            observer.OnRebuild();
            if (tell)
                std::fprintf(stderr, "[%lld] screens rebuilt\n", static_cast<long long>(frame));
            // Skips ++frame, which keeps the numbering equal to that of the recording run.
            continue;
        }
        ScreenId before = CurrentScreen();
        observer.BeforeFrame(entry);
        FrameBody(entry.key, entry.mouse);
        observer.AfterFrame(entry);
        if (tell) {
            ScreenId after = CurrentScreen();
            if (after != before)
                std::fprintf(stderr, "[%lld] %s -> %s\n", static_cast<long long>(frame),
                             ScreenName(before), ScreenName(after));
            for (const auto& line : observer.NewLines())
                std::fprintf(stderr, "[%lld] log: %s\n", static_cast<long long>(frame),
                             line.c_str());
        }
        uint64_t print = StateFingerprint();
        // Checked before the fingerprints are compared, so a frame with both faults is reported as
        // a broken invariant and not as a divergence.
        if (checkInvariants) {
            Failures failures = CheckThoroughInvariants();
            if (!failures.empty()) {
                result.invariantFailed = true;
                result.frame = frame;
                result.report = "broken invariants after frame " + std::to_string(frame) + ":" +
                                JoinFailures(failures);
                return result;
            }
        }
        // Entries without a fingerprint are played but not compared.
        if (entry.hasFingerprint && print != entry.fingerprint) {
            result.diverged = true;
            result.frame = frame;
            // Room enough for the longest frame number and two fingerprints of 16 digits, about
            // 120 characters.
            char text[160];
            std::snprintf(text, sizeof text,
                          "replay parts from the recording after frame %lld (fingerprint %016llx, "
                          "recorded %016llx)",
                          static_cast<long long>(frame), static_cast<unsigned long long>(print),
                          static_cast<unsigned long long>(entry.fingerprint));
            result.report = text;
            return result;
        }
        ++frame;
    }
    // After a full replay this is the number of frames played; after a failure it is the index of
    // the failing frame, counted from 0.
    result.frame = frame;
    return result;
}

// An invariant failure with seed 7 in goal mode and no directory gives
// "./invariant-seed7-goal.trace"; the same kind, seed and mode always give the same path. The path
// is returned even when writing fails, which is only printed.
std::string SaveFailure(const std::string& failDir, const std::string& kind, const Trace& trace) {
    std::string path = (failDir.empty() ? std::string(".") : failDir) + "/" + kind + "-seed" +
                       std::to_string(trace.seed) + "-" + trace.mode + ".trace";
    if (!WriteTrace(path, trace)) std::fprintf(stderr, "soak: cannot write %s\n", path.c_str());
    return path;
}
