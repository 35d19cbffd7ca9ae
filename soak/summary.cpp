// Sums the counters of every soak and fuzzer into one JSON file.
#include "summary.h"

#include <cstdio>
#include <fstream>

#include "stats.h"

namespace {
// Touched after the inputs are read, so that each shows in the JSON even when nothing counted it;
// a value already there stays as it is.
const char* const REQUIRED[] = {"games",
                                "frames",
                                "expeditions",
                                "returns",
                                "wins",
                                "invariant_checks",
                                "invariant_failures",
                                "crashes",
                                "sanitizer_reports",
                                "replays_checked",
                                "replay_divergences",
                                "fuzz_failures",
                                "layout_overflows",
                                "ledger_failures",
                                "one_screen_failures",
                                "question_cancel_failures",
                                "settled_after_loss_failures",
                                "logged_after_loss_failures",
                                "summary_checks",
                                "summary_mismatches",
                                "slow_frames",
                                "max_frame_ms",
                                "longest_game.frames",
                                "longest_game.peak_rss_kb",
                                "longest_game.process_peak_rss_kb",
                                "longest_game.growth_kb_per_10k_frames"};
const char* const FUZZ_TARGETS[] = {"vaults", "names", "elements", "help"};
const char* const LOSS_CAUSES[] = {"out_of_money", "died_on_planet", "turned_zombie",
                                   "left_on_planet", "died_on_flight_home"};
// Every counter found under these prefixes becomes a target of its own, unmet while it is 0. A
// name that occurs in no input raises no target, so a soak has to touch what it hopes to reach.
const char* const MUST_REACH[] = {"hits.effects.", "hits.traps.", "hits.skills.", "hits.screens.",
                                  "questions."};

// The result goes into the JSON as 1 or 0 under "targets.", while unmet grows by one for each
// miss. Neither changes the exit code of Summarize.
void Target(Stats& stats, const std::string& name, bool met, int64_t& unmet) {
    stats.Counters["targets." + name] = met ? 1 : 0;
    if (met) return;
    ++unmet;
    std::fprintf(stderr, "soak summary: target not reached: %s\n", name.c_str());
}
// The longest frame of all the soaks and the data set it ran on: the shipped data ("main") or
// one of the dense sets.
void NameTheLongestFrame(Stats& stats) {
    // What follows the prefix is the data set's label: a value of 35 under
    // "max.frame_ms_by_data_set.main" gives longest_frame.ms 35 and longest_frame.data_set.main
    // 35.
    const std::string prefix = "max.frame_ms_by_data_set.";
    std::string longest;
    // Starting below 0 lets a counter of 0 still name its data set. On a tie the first name in map
    // order stays.
    int64_t ms = -1;
    for (const auto& [name, value] : stats.Counters)
        if (name.rfind(prefix, 0) == 0 && value > ms) {
            ms = value;
            longest = name.substr(prefix.size());
        }
    if (longest.empty()) return;
    stats.Counters["longest_frame.ms"] = ms;
    stats.Counters["longest_frame.data_set." + longest] = ms;
}
} // namespace

int Summarize(const std::string& out, const std::vector<std::string>& inputs,
              const SummaryTargets& targets) {
    Stats stats;
    // An input that cannot be read is reported and adds nothing, not even its good lines; the
    // others still count.
    for (const auto& input : inputs)
        if (!stats.ReadText(input))
            std::fprintf(stderr, "soak summary: cannot read %s\n", input.c_str());
    for (const char* name : REQUIRED) stats.Touch(name);
    for (const char* target : FUZZ_TARGETS) stats.Touch(std::string("fuzz_execs.") + target);
    for (const char* cause : LOSS_CAUSES) stats.Touch(std::string("losses.") + cause);

    // Has to wait until all inputs are merged, because the largest value of a data set may come
    // from the last of them.
    NameTheLongestFrame(stats);

    int64_t unmet = 0;
    Target(stats, "games", stats.Get("games") >= targets.games, unmet);
    Target(stats, "frames", stats.Get("frames") >= targets.frames, unmet);
    Target(stats, "returns", stats.Get("returns") >= targets.returns, unmet);
    Target(stats, "wins", stats.Get("wins") >= targets.wins, unmet);
    Target(stats, "no_layout_overflows", stats.Get("layout_overflows") == 0, unmet);
    // The underscore in place of the dot keeps these targets on one level: "fuzz_execs.help" is
    // judged as "targets.fuzz_execs_help".
    for (const char* target : FUZZ_TARGETS)
        Target(stats, std::string("fuzz_execs_") + target,
               stats.Get(std::string("fuzz_execs.") + target) >= targets.fuzzExecs, unmet);
    // Target adds counters to stats, so the loop walks a copy that holds just the names from
    // before. "hits.traps.X" becomes "targets.reach_traps.X", which the JSON nests by its dots,
    // while a name under "questions." keeps its full form after "reach_".
    Stats reached = stats;
    for (const auto& [name, value] : reached.Counters)
        for (const char* prefix : MUST_REACH)
            if (name.rfind(prefix, 0) == 0)
                Target(stats, "reach_" + (name.rfind("hits.", 0) == 0 ? name.substr(5) : name),
                       value > 0, unmet);
    stats.Counters["targets_unmet"] = unmet;

    // Hangs are not added here because the supervisor counts each of them as a crash as well;
    // adding them would count them twice. Layout overflows enter through their target only.
    int64_t faults = stats.Get("crashes") + stats.Get("invariant_failures") +
                     stats.Get("sanitizer_reports") + stats.Get("replay_divergences") +
                     stats.Get("fuzz_failures") + stats.Get("slow_frames") +
                     stats.Get("question_cancel_failures") + stats.Get("summary_mismatches");
    stats.Counters["faults"] = faults;
    std::ofstream file(out, std::ios::trunc);
    stats.WriteJson(file);
    // Output is buffered, so a failed write may show only at the flush; a file that never opened
    // fails here too. The 2 sets this apart from the 1 for faults.
    if (!file.flush()) {
        std::fprintf(stderr, "soak summary: cannot write %s\n", out.c_str());
        return 2;
    }
    std::fprintf(stderr, "soak summary: %s: %lld faults, %lld targets not reached\n", out.c_str(),
                 static_cast<long long>(faults), static_cast<long long>(unmet));
    return faults == 0 ? 0 : 1;
}
