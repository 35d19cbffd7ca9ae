// The one shared random generator behind every draw of the game, the weighted choice, and the
// invariant checks that stop the program with the file and line of the broken assumption.
#pragma once

#include <libtcod.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

// Stops the program: prints "file:line: message" to stderr and aborts.
[[noreturn]] void Fatal(const char* file, int line, const std::string& message);

#define KORVALIS_CHECK(cond, message)                                                              \
    do {                                                                                           \
        if (!(cond)) Fatal(__FILE__, __LINE__, (message));                                         \
    } while (0)

// The shared MT19937. Seeded from std::random_device on first use unless a test seeded it.
std::mt19937& Rng();
// Seeds the shared generator and libtcod's default generator (noise). Tests and the game's
// KORVALIS_SEED test hook only: a normal run is never seeded, so runs are not reproducible.
void SeedRandom(uint32_t seed);

// An integer from [a, b), unbiased. a >= b is a programming error and stops the program.
int uniform(int a, int b);
// A float from [a, b), one 32-bit output scaled onto the interval.
float uniform(float a, float b);
// A byte from [a, b).
uint8_t uniformb(uint8_t a, uint8_t b);
// The index i with probability w[i] / sum(w). A zero sum stops the program.
int dice(std::initializer_list<int> weights);
template <class... W> int dice(W... weights) { return dice({static_cast<int>(weights)...}); }

// Channels drawn red, green, blue in that order.
TCOD_color_t RandomColor();     // each channel 100 … 254
TCOD_color_t RandomDarkColor(); // each channel 1 … 49

// Weight of an item for WeightedRandom: a `Chance` field or a `Chance()` method.
template <class T> int ChanceOf(const T& item) {
    if constexpr (requires { item.Chance(); })
        return item.Chance();
    else
        return item.Chance;
}

// The running totals of a list's Chance, for lists drawn from again and again: a draw is then a
// binary search instead of a walk through the whole list, with the same answer as the walk.
class CumulativeWeights {
  public:
    CumulativeWeights() = default;
    template <class Range> explicit CumulativeWeights(const Range& items) {
        int64_t total = 0;
        for (const auto& item : items) {
            total += ChanceOf(*item);
            totals.push_back(total);
        }
    }
    size_t size() const { return totals.size(); }
    int64_t Total() const { return totals.empty() ? 0 : totals.back(); }
    // The index WeightedRandom's walk stops at for the number n: the first item whose running
    // total exceeds n, or -1 when none does.
    int64_t IndexFor(int64_t n) const;
    // The index of a weighted draw: N from [1, Total()), as WeightedRandom draws it. A total below
    // 2 stops the program.
    int64_t Draw() const;

  private:
    std::vector<int64_t> totals;
};

// One item of the list chosen by Chance, or nullptr. N is drawn from [1, total), so the first item
// carries one weight less than it states. A total below 2 stops the program (the loaders refuse
// such data before it gets here). Works on containers of raw pointers or unique_ptrs.
template <class Range> auto WeightedRandom(const Range& items) -> decltype(&**items.begin()) {
    long total = 0;
    for (const auto& item : items) total += ChanceOf(*item);
    KORVALIS_CHECK(total >= 2, "WeightedRandom over a list whose weights total " +
                                   std::to_string(total) + " (below 2)");
    int n = uniform(1, static_cast<int>(total));
    for (const auto& item : items) {
        n -= ChanceOf(*item);
        if (n < 0) return &*item;
    }
    return nullptr;
}
