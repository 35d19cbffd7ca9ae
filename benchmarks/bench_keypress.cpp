// The whole game on key presses: ten crew members landed on seeded planets of risk 100 where
// monsters roam, played through the frame body along one recorded script of steps, waits,
// click-walks and a recall, every frame timed, a few times over; the same planets and script
// once with the plain searches; and the landing itself.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "ai.h"
#include "crew.h"
#include "crewui.h"
#include "expedition.h"
#include "gameobjects.h"
#include "gameui.h"
#include "landing.h"
#include "main.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "ui.h"

namespace {

constexpr int Risk = 100;
constexpr size_t CrewSize = 10;
// The two ways may choose different ones of equally short walks, and from then on the games part:
// what is compared is the two spreads of press times, over enough planets that the rare heavy
// presses (a p99 is the 40th slowest of some 4000) come out alike from run to run.
constexpr int Planets = 16;
// The map view's box on the planet screen.
constexpr int ViewX = 2, ViewY = 2, ViewW = 76, ViewH = 30;
// A click-walk is followed until it arrives or for this many frames.
constexpr int WalkFrames = 60;
// After a recall the crew gets this many waits to gather before the script gives up on it.
constexpr int GatherWaits = 80;
constexpr int IdleFramesAfterEachPress = 2;

using Milliseconds = std::chrono::duration<double, std::milli>;

// One entry of the recorded script.
struct Action {
    enum Kind { Key, ClickWalk, WalkHome, Recall } kind;
    TCOD_keycode_t vk = TCODK_NONE;
    int dx = 0, dy = 0; // a click-walk's cell, relative to the player's character
};

std::vector<Action> Script() {
    const Action wait{Action::Key, TCODK_KP5};
    const std::vector<Action> opening = {
        {Action::Key, TCODK_RIGHT},
        {Action::Key, TCODK_RIGHT},
        {Action::Key, TCODK_DOWN},
        {Action::Key, TCODK_KP3},
        wait,
        wait,
        {Action::Key, TCODK_LEFT},
        {Action::Key, TCODK_KP7},
        {Action::Key, TCODK_UP},
        wait,
    };
    std::vector<Action> script;
    for (int round = 0; round < 3; ++round) {
        script.insert(script.end(), opening.begin(), opening.end());
        script.push_back({Action::ClickWalk, TCODK_NONE, 12 - 9 * round, 6 - 5 * round});
        for (int i = 0; i < 4; ++i) script.push_back(wait);
        script.push_back({Action::Key, TCODK_KP9});
        script.push_back({Action::Key, TCODK_KP1});
        script.push_back({Action::ClickWalk, TCODK_NONE, -14 + 3 * round, 9 - 8 * round});
        for (int i = 0; i < 6; ++i) script.push_back(wait);
    }
    script.push_back({Action::WalkHome});
    script.push_back({Action::Recall});
    return script;
}

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t rank = static_cast<size_t>(fraction * (samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

bool HasMonsters(const Map& map) {
    return std::any_of(map.Objects.begin(), map.Objects.end(),
                       [](GameObject* object) { return dynamic_cast<DemoUnit*>(object); });
}

bool OnThePlanet() { return TheMap && ThePlayer && PlanetUI && PlanetUI->visible; }

// The seeds whose planet has monsters, found by landing on them.
std::vector<uint32_t> PlanetSeeds() {
    static std::vector<uint32_t> seeds;
    for (uint32_t seed = 1; seeds.size() < Planets; ++seed) {
        PrepareCrew(seed, CrewSize);
        LandOnPlanet(Risk);
        if (HasMonsters(*TheMap)) seeds.push_back(seed);
    }
    return seeds;
}

class ScriptPlayer {
  public:
    std::vector<double> presses, idles;
    // The processor time of each press: what the press cost the game itself, whatever else the
    // machine was doing (the wall-clock times above also count the moments it was preempted).
    std::vector<double> pressesWorked;
    uint64_t trail = 14695981039346656037ull; // what was played, to hold the plays to one game

    void Play(const std::vector<Action>& script) {
        for (const Action& action : script) {
            if (!OnThePlanet()) return;
            switch (action.kind) {
            case Action::Key:
                Press(MakeKey(action.vk));
                break;
            case Action::ClickWalk:
                ClickAt(ThePlayer->x + action.dx, ThePlayer->y + action.dy);
                Walk();
                break;
            case Action::WalkHome:
                ClickAt(Shuttle->x, Shuttle->y);
                Walk();
                break;
            case Action::Recall:
                Press(MakeKey(TCODK_CHAR, '<'));
                for (int i = 0; i < GatherWaits && OnThePlanet(); ++i) Press(MakeKey(TCODK_KP5));
                break;
            }
        }
    }

  private:
    TCOD_mouse_t mouse{};

    double lastWorked = 0;

    double Frame(TCOD_key_t key) {
        const double startWorked = ThreadMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        FrameBody(key, mouse);
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start).count();
        lastWorked = ThreadMilliseconds() - startWorked;
        mouse.lbutton_pressed = false;
        Remember();
        return ms;
    }
    void PressFrame(TCOD_key_t key) {
        presses.push_back(Frame(key));
        pressesWorked.push_back(lastWorked);
    }

    void Remember() {
        const uint64_t where =
            OnThePlanet() ? (uint64_t(ThePlayer->x) << 32 | uint32_t(ThePlayer->y)) : 0;
        for (uint64_t part :
             {where, uint64_t(Loot), uint64_t(TheMap ? TheMap->Objects.size() : 0)}) {
            trail ^= part;
            trail *= 1099511628211ull;
        }
    }

    void Idle() {
        for (int i = 0; i < IdleFramesAfterEachPress && OnThePlanet(); ++i) {
            if (ThePlayer->Target()) return; // still walking: not an idle frame
            idles.push_back(Frame(TCOD_key_t{}));
        }
    }

    void Press(TCOD_key_t key) {
        PressFrame(key);
        Idle();
    }

    void ClickAt(int mx, int my) {
        mouse.cx = mx + ViewX - std::max(ThePlayer->x - ViewW / 2, -1);
        mouse.cy = my + ViewY - std::max(ThePlayer->y - ViewH / 2, -1);
        mouse.x = mouse.cx * 10 + 5;
        mouse.y = mouse.cy * 16 + 8;
        mouse.lbutton_pressed = true;
        PressFrame(TCOD_key_t{});
    }

    // Every frame of the walk moves the character a step and runs the world: a press's work.
    void Walk() {
        for (int i = 0; i < WalkFrames && OnThePlanet(); ++i) {
            GameObject* target = ThePlayer->Target();
            if (!target || distance(ThePlayer, target) <= 1) break;
            PressFrame(TCOD_key_t{});
        }
        Idle();
    }
};

ScriptPlayer PlayAllPlanets(bool literal) {
    const std::vector<uint32_t> seeds = PlanetSeeds();
    const std::vector<Action> script = Script();
    UseLiteralAlgorithms = literal;
    ScriptPlayer player;
    for (uint32_t seed : seeds) {
        PrepareCrew(seed, CrewSize);
        LandOnPlanet(Risk);
        player.Play(script);
    }
    UseLiteralAlgorithms = false;
    return player;
}

// Our plays are cheap, so they are played a few times: each play's figure, the median of them,
// so that a moment's load on the machine moves the figures less; and the same game every time.
constexpr int OurPlays = 3;

double MedianOverPlays(const std::vector<ScriptPlayer>& plays,
                       std::vector<double> ScriptPlayer::*samples, double fraction) {
    std::vector<double> figures;
    for (const ScriptPlayer& play : plays) figures.push_back(Percentile(play.*samples, fraction));
    return Percentile(figures, 0.5);
}

void BM_Keypress(benchmark::State& state) {
    std::vector<ScriptPlayer> ours;
    ScriptPlayer literal;
    for (auto _ : state) {
        ours.clear();
        for (int play = 0; play < OurPlays; ++play) ours.push_back(PlayAllPlanets(false));
        literal = PlayAllPlanets(true);
    }
    for (const ScriptPlayer& play : ours)
        if (play.trail != ours.front().trail) {
            state.SkipWithError("the same planets and keys played another game the next time");
            return;
        }
    state.counters["planets"] = Planets;
    state.counters["presses"] = static_cast<double>(ours.front().presses.size());
    state.counters["literal_presses"] = static_cast<double>(literal.presses.size());
    state.counters["keypress_p50_ms"] = MedianOverPlays(ours, &ScriptPlayer::presses, 0.50);
    state.counters["keypress_p99_ms"] = MedianOverPlays(ours, &ScriptPlayer::presses, 0.99);
    state.counters["keypress_max_ms"] = MedianOverPlays(ours, &ScriptPlayer::presses, 1.0);
    state.counters["keypress_cpu_p99_ms"] =
        MedianOverPlays(ours, &ScriptPlayer::pressesWorked, 0.99);
    state.counters["idle_frame_ms"] = MedianOverPlays(ours, &ScriptPlayer::idles, 0.50);
    state.counters["idle_frame_p99_ms"] = MedianOverPlays(ours, &ScriptPlayer::idles, 0.99);
    state.counters["literal_keypress_p50_ms"] = Percentile(literal.presses, 0.50);
    state.counters["literal_keypress_p99_ms"] = Percentile(literal.presses, 0.99);
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    ResetExpedition();
}

// The landing: a planet of risk 100 generated, the shuttle and the crew put down, the first
// field of view; the median over seeds.
void BM_NewPlanet(benchmark::State& state) {
    std::vector<double> landings;
    for (auto _ : state) {
        for (uint32_t seed = 500; seed < 515; ++seed) {
            PrepareCrew(seed, CrewSize);
            const auto start = std::chrono::steady_clock::now();
            NewPlanet(Risk);
            landings.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["generate_ms"] = Percentile(landings, 0.5);
    ResetExpedition();
}

BENCHMARK(BM_Keypress)->Name("keypress")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewPlanet)->Name("new_planet")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
