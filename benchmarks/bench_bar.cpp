// A long stay at the bar: 12 000 drinks in one process, games of 1 200 drinks one after the other
// as a player who keeps starting anew would play them, the money topped up so no game is lost to
// it. Reports the peak resident size of the stay: every buddy likes every other, so the persons of
// a game cost the square of those met, and those of a game left behind must be freed.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "calendar.h"
#include "game.h"
#include "gamestate.h"
#include "main.h"
#include "meta.h"
#include "people.h"
#include "resident.h"
#include "station.h"

namespace {

constexpr int Drinks = 12000;
constexpr int DrinksPerGame = 1200;

void BM_BarStay(benchmark::State& state) {
    for (auto _ : state) {
        SeedRandom(11);
        BuildScreens();
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak counts from here
        int drinks = 0, games = 0;
        while (drinks < Drinks) {
            NewGame();
            ++games;
            // A game lost anyway (the player's own person left the station) ends early.
            for (int i = 0; i < DrinksPerGame && GameGoesOn(); ++i, ++drinks) {
                money = 100000;
                DrinkInBar();
            }
        }
        state.counters["bar_stay_peak_rss_mb"] = ResidentMegabytes("VmHWM");
        state.counters["bar_stay_games"] = games;
        state.counters["bar_stay_last_game_people"] = static_cast<double>(AllPeople.size());
    }
}

} // namespace

BENCHMARK(BM_BarStay)->Name("bar_stay")->Iterations(1)->Unit(benchmark::kMillisecond);
