// One expedition kept going for twenty minutes of frames: random keys and clicks on a seeded
// planet of risk 100, played through the frame body faster than real time, the character's
// health topped up so the stay lasts. Reports the peak resident size of the stay and how much
// the resident size grew per 10 000 frames once the first 5 000 were played.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "crew.h"
#include "crewui.h"
#include "damage.h"
#include "expedition.h"
#include "gameui.h"
#include "geometry.h"
#include "landing.h"
#include "main.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "resident.h"
#include "ui.h"

namespace {

constexpr int Risk = 100;
constexpr size_t CrewSize = 6;
constexpr int64_t StayFrames = 20 * 60 * LIMIT_FPS;
constexpr int64_t WarmUpFrames = 5000;
// The map view's box on the planet screen.
constexpr int ViewX = 2, ViewY = 2, ViewW = 76, ViewH = 30;

// The peak resident size counts from here: what the benchmarks before this one used is not ours.
void ResetPeakResidentSize() { std::ofstream("/proc/self/clear_refs") << "5"; }

bool OnThePlanet() { return TheMap && ThePlayer && PlanetUI && PlanetUI->visible; }

void LandWithCrew(uint32_t seed) {
    PrepareCrew(seed, CrewSize);
    LandOnPlanet(Risk);
}

// Anything a player might press on the planet but the recall: steps, waits, the targeting modes
// and their picks, the orders menus, the help and the history, and Escape out of them.
TCOD_key_t RandomKey() {
    static const TCOD_key_t keys[] = {
        MakeKey(TCODK_UP),        MakeKey(TCODK_DOWN),      MakeKey(TCODK_LEFT),
        MakeKey(TCODK_RIGHT),     MakeKey(TCODK_KP7),       MakeKey(TCODK_KP9),
        MakeKey(TCODK_KP1),       MakeKey(TCODK_KP3),       MakeKey(TCODK_KP5),
        MakeKey(TCODK_KP5),       MakeKey(TCODK_KP5),       MakeKey(TCODK_CHAR, 'a'),
        MakeKey(TCODK_CHAR, 'x'), MakeKey(TCODK_ENTER),     MakeKey(TCODK_ESCAPE),
        MakeKey(TCODK_F2),        MakeKey(TCODK_CHAR, '?'), MakeKey(TCODK_DOWN),
    };
    return keys[uniform(0, static_cast<int>(std::size(keys)))];
}

// The character never falls: a stay of any length is one expedition.
void TopUpHealth() {
    for (int kind : {Phys, Psy, Will}) ThePlayer->Health[kind] = 100;
    for (CrewMember* member : LandedCrew)
        if (member->Who) member->Who->MaxHealth[Phys] = std::max(member->Who->MaxHealth[Phys], 50);
}

void BM_Stay(benchmark::State& state) {
    for (auto _ : state) {
        LandWithCrew(7);
        ResetPeakResidentSize();
        TCOD_mouse_t mouse{};
        double residentAfterWarmUp = 0;
        int64_t played = 0, landings = 1;
        for (int64_t frame = 0; frame < StayFrames; ++frame) {
            if (!OnThePlanet()) {
                // A stay the game ended anyway (a zombie bite, say) goes on on a new planet.
                LandWithCrew(7 + static_cast<uint32_t>(landings++));
            }
            TopUpHealth();
            TCOD_key_t key{};
            mouse.lbutton_pressed = false;
            const int roll = uniform(0, 10);
            if (roll < 6) {
                key = RandomKey();
            } else if (roll < 7) {
                mouse.cx = ViewX + 1 + uniform(0, ViewW - 2);
                mouse.cy = ViewY + 1 + uniform(0, ViewH - 2);
                mouse.lbutton_pressed = true;
            }
            FrameBody(key, mouse);
            ++played;
            if (played == WarmUpFrames) residentAfterWarmUp = ResidentMegabytes("VmRSS");
        }
        const double grown = ResidentMegabytes("VmRSS") - residentAfterWarmUp;
        state.counters["stay_peak_rss_mb"] = ResidentMegabytes("VmHWM");
        state.counters["stay_growth_per_10k_frames_mb"] =
            grown * 10000.0 / static_cast<double>(played - WarmUpFrames);
        state.counters["stay_frames"] = static_cast<double>(played);
        state.counters["stay_landings"] = static_cast<double>(landings);
    }
}

} // namespace

BENCHMARK(BM_Stay)->Name("stay")->Iterations(1)->Unit(benchmark::kMillisecond);
