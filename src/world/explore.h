// Where an explorer heads next: the cells still worth seeing, kept per column as bit sets, so
// that the explore rule's growing-window scan is answered without walking its windows.
#pragma once

#include <cstdint>
#include <vector>

class ExploreIndex {
  public:
    // Every cell of a width × height map starts as a candidate.
    void Reset(int aWidth, int aHeight);
    void Set(int x, int y, bool candidate);
    bool Has(int x, int y) const;

    // The cell the window scan from (ox, oy) finds: for radius r = 1, 2, … below the width, the
    // window of columns [ox - r, ox + r) and rows [oy - r, oy + r), clipped to the map, walked
    // column by column (high to low when revx) and in each column row by row (high to low when
    // revy); the first candidate of the first window that holds one.
    bool Find(int ox, int oy, bool revx, bool revy, int& cx, int& cy) const;

  private:
    int width = 0, height = 0, words = 0;
    std::vector<uint64_t> bits; // column x uses words [x * words, (x + 1) * words)
    std::vector<int32_t> count; // candidates per column

    int lowestFrom(int x, int y) const;   // smallest candidate row >= y, or -1
    int highestUpTo(int x, int y) const;  // largest candidate row <= y, or -1
    int entryRadius(int x, int oy) const; // smallest radius whose rows reach a candidate of x
};

// The smallest window radius that reaches column (or row) c from the explorer's o: the window
// reaches r cells toward lower numbers but only r - 1 toward higher ones.
inline int WindowRadius(int c, int o) { return c <= o ? (o - c > 1 ? o - c : 1) : c - o + 1; }
