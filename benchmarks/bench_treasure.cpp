// A planet covered in treasure: a 200 x 200 hoard stamped whole, then the player's first step,
// on which every treasure goes idle and leaves the clock at once. Measured per step, the stamping
// and landing outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "expedition.h"
#include "game.h"
#include "gameobjects.h"
#include "main.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "player.h"
#include "vault.h"

namespace {

void BM_TreasurePlanetFirstStep_ms(benchmark::State& state) {
    Vault hoard;
    for (int row = 0; row < MAP_HEIGHT; ++row) hoard.AddStr(std::string(MAP_WIDTH, '$'));
    for (auto _ : state) {
        state.PauseTiming();
        SeedRandom(5);
        NewGame();
        auto owned = std::make_unique<Map>(MAP_WIDTH, MAP_HEIGHT);
        Map* planet = owned.get();
        AdoptMap(std::move(owned));
        hoard.Apply(planet, 0, 0);
        ThePlayer = Spawn<Player>(planet, 100, 100);
        LandedCrew = {ThePlayer};
        state.ResumeTiming();
        ThePlayer->step(1, 0);
        planet->process_all();
        benchmark::DoNotOptimize(Loot);
        state.PauseTiming();
        ResetExpedition();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TreasurePlanetFirstStep_ms)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
