// The benchmarks' entry point: the game's data files first (planets need vaults, monsters their
// element), then whatever benchmarks the command line selects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

#include "main.h"

int main(int argc, char** argv) {
    try {
        LoadGameData();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s (run the benchmarks from the game directory)\n", error.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
