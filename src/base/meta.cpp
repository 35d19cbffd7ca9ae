// The shared generator and the draws built on it, and the stop for broken invariants.
#include "meta.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

[[noreturn]] void Fatal(const char* file, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, message.c_str());
    // abort() need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

namespace {
// Set by both ways of seeding, so the device seeds the generator at most once and never overrides
// an earlier SeedRandom.
bool seeded = false;

// Built on the first call, so a draw made while other statics are being initialised still finds it
// constructed. Draws go through Rng(), which sees to the seed first.
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

template <class T> std::string IntervalText(T a, T b) {
    std::ostringstream out;
    out << "uniform(" << a << ", " << b << "): empty interval";
    return out.str();
}

// A double from [0, 1) built from 53 random bits.
double UnitDouble() {
    // 27 bits above 26 bits fill a double's 53-bit significand exactly, so nothing rounds and the
    // largest result is 1 - 2^-53.
    uint64_t high = Rng()() >> 5;
    uint64_t low = Rng()() >> 6;
    return static_cast<double>((high << 26) | low) * 0x1p-53;
}
} // namespace

std::mt19937& Rng() {
    if (!seeded) {
        std::random_device device;
        Generator().seed(device());
        seeded = true;
    }
    return Generator();
}

void SeedRandom(uint32_t seed) {
    Generator().seed(seed);
    seeded = true;
    TCOD_random_t libtcodGenerator = TCOD_random_new_from_seed(TCOD_RNG_CMWC, seed);
    TCOD_random_restore(nullptr, libtcodGenerator);
    TCOD_random_delete(libtcodGenerator);
}

int uniform(int a, int b) {
    if (a >= b) Fatal(__FILE__, __LINE__, IntervalText(a, b));
    // Widened before subtracting: from INT_MIN to INT_MAX the span is 2^32 - 1, which an int
    // cannot hold.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    const uint64_t outputs = uint64_t{1} << 32;
    // Outputs past the last whole share of the span would favour the low values: draw again.
    const uint64_t limit = outputs - outputs % span;
    // With a span of 10, 2^32 % 10 is 6, so the limit is 4294967290 and the six outputs from there
    // up are drawn again. Less than half of the outputs are ever refused.
    uint64_t draw;
    do {
        draw = Rng()();
    } while (draw >= limit);
    return static_cast<int>(a + static_cast<int64_t>(draw % span));
}

float uniform(float a, float b) {
    // Written as a negation so that a NaN bound stops the program too.
    if (!(a < b)) Fatal(__FILE__, __LINE__, IntervalText(a, b));
    const double unit = static_cast<double>(Rng()()) * 0x1p-32;
    const float result = static_cast<float>(a + (static_cast<double>(b) - a) * unit);
    // Rounding to float may land on b itself; the interval stays half-open.
    if (result >= b) return std::nextafter(b, a);
    return result;
}

uint8_t uniformb(uint8_t a, uint8_t b) { return static_cast<uint8_t>(uniform(int{a}, int{b})); }

int dice(std::initializer_list<int> weights) {
    double sum = 0;
    for (int weight : weights) {
        KORVALIS_CHECK(weight >= 0, "dice with the negative weight " + std::to_string(weight));
        sum += weight;
    }
    KORVALIS_CHECK(sum > 0, "dice over weights whose sum is 0");
    const double point = UnitDouble() * sum;
    double mass = 0;
    int index = 0;
    int lastChoosable = 0;
    for (int weight : weights) {
        mass += weight;
        // Strictly less, so a weight of 0 is never chosen here: it leaves the mass where the
        // previous test already failed. For weights 1, 0, 3 and point 2 the masses are 1, 1, 4 and
        // the answer is index 2.
        if (point < mass) return index;
        if (weight > 0) lastChoosable = index;
        ++index;
    }
    // Only reached when the point rounded up onto the total: it belongs to the last real weight.
    return lastChoosable;
}

TCOD_color_t RandomColor() {
    TCOD_color_t color;
    color.r = uniformb(100, 255);
    color.g = uniformb(100, 255);
    color.b = uniformb(100, 255);
    return color;
}

TCOD_color_t RandomDarkColor() {
    TCOD_color_t color;
    color.r = uniformb(1, 50);
    color.g = uniformb(1, 50);
    color.b = uniformb(1, 50);
    return color;
}

// The binary search needs totals that never fall, hence no negative Chance. Chances 3, 0, 2 give
// totals 3, 3, 5: n = 2 finds index 0, n = 3 finds index 2, n = 5 finds none.
int64_t CumulativeWeights::IndexFor(int64_t n) const {
    const auto it = std::upper_bound(totals.begin(), totals.end(), n);
    return it == totals.end() ? -1 : it - totals.begin();
}

int64_t CumulativeWeights::Draw() const {
    KORVALIS_CHECK(Total() >= 2 && Total() <= INT_MAX,
                   "a weighted draw over a list whose weights total " + std::to_string(Total()) +
                       " (below 2 or past 32 bits)");
    // The number drawn is at most Total() - 1, below the last running total, so the result here is
    // never -1.
    return IndexFor(uniform(1, static_cast<int>(Total())));
}
