// The explorers' candidate cells as per-column bit sets, and the window scan they stand in for.
#include "explore.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "meta.h"

void ExploreIndex::Reset(int aWidth, int aHeight) {
    width = aWidth;
    height = aHeight;
    words = (height + 63) / 64;
    bits.assign(static_cast<size_t>(width) * words, 0);
    count.assign(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) bits[x * words + y / 64] |= uint64_t{1} << (y % 64);
}

void ExploreIndex::Set(int x, int y, bool candidate) {
    uint64_t& word = bits[x * words + y / 64];
    const uint64_t mask = uint64_t{1} << (y % 64);
    if (((word & mask) != 0) == candidate) return;
    word ^= mask;
    count[x] += candidate ? 1 : -1;
}

bool ExploreIndex::Has(int x, int y) const { return (bits[x * words + y / 64] >> (y % 64)) & 1; }

int ExploreIndex::lowestFrom(int x, int y) const {
    if (y < 0) y = 0;
    if (y >= height) return -1;
    const uint64_t* column = &bits[x * words];
    int w = y / 64;
    uint64_t word = column[w] & (~uint64_t{0} << (y % 64));
    while (true) {
        if (word) return w * 64 + std::countr_zero(word);
        if (++w == words) return -1;
        word = column[w];
    }
}

int ExploreIndex::highestUpTo(int x, int y) const {
    if (y >= height) y = height - 1;
    if (y < 0) return -1;
    const uint64_t* column = &bits[x * words];
    int w = y / 64;
    const int keep = y % 64 + 1; // bits 0 … y % 64 of the word
    uint64_t word = column[w] & (keep == 64 ? ~uint64_t{0} : (uint64_t{1} << keep) - 1);
    while (true) {
        if (word) return w * 64 + 63 - std::countl_zero(word);
        if (--w < 0) return -1;
        word = column[w];
    }
}

int ExploreIndex::entryRadius(int x, int oy) const {
    int best = INT_MAX;
    const int below = highestUpTo(x, oy);
    if (below >= 0) best = WindowRadius(below, oy);
    const int above = lowestFrom(x, oy + 1);
    if (above >= 0) best = std::min(best, WindowRadius(above, oy));
    return best;
}

bool ExploreIndex::Find(int ox, int oy, bool revx, bool revy, int& cx, int& cy) const {
    // A cell joins the windows at the radius that reaches both its column and its row. Columns
    // come in order of the radius that reaches them (ox and ox - 1 at 1, then ox - k and
    // ox + k - 1 at k), so the walk stops once no further column can beat the best found.
    int best = INT_MAX;
    for (int k = 1; k < width && k < best; ++k) {
        const int columns[2] = {ox - k, k == 1 ? ox : ox + k - 1};
        for (int x : columns) {
            if (x < 0 || x >= width || count[x] == 0) continue;
            const int rows = entryRadius(x, oy);
            if (rows != INT_MAX) best = std::min(best, std::max(k, rows));
        }
    }
    if (best >= width) return false;

    const int x1 = std::max(ox - best, 0), x2 = std::min(ox + best, width);
    const int y1 = std::max(oy - best, 0), y2 = std::min(oy + best, height);
    for (int i = 0; i < x2 - x1; ++i) {
        const int x = revx ? x2 - 1 - i : x1 + i;
        if (count[x] == 0) continue;
        const int y = revy ? highestUpTo(x, y2 - 1) : lowestFrom(x, y1);
        if (y < 0 || y < y1 || y >= y2) continue;
        cx = x;
        cy = y;
        return true;
    }
    Fatal(__FILE__, __LINE__, "explore index lost its candidate at radius " + std::to_string(best));
}
