// Which cells a walker can reach: the walkable cells of a planet split into the regions that
// libtcod's A* can cross, so that a walk between two regions is refused without a search.
#pragma once

#include <cstdint>
#include <vector>

class WalkRegions {
  public:
    // walkable holds one byte per cell, index x * height + y, non-zero for a walkable cell.
    void Build(int width, int height, const std::vector<uint8_t>& walkable);

    // Whether TCOD_path_compute finds a path on the same walkability: it steps in all eight
    // directions, diagonally also between two blocked cells, into walkable cells only, and it
    // may start on a blocked cell. Coinciding ends count as reachable, as libtcod says.
    bool Reachable(int ox, int oy, int dx, int dy) const;

  private:
    static constexpr int32_t Blocked = -1;
    int width = 0, height = 0;
    std::vector<int32_t> region; // per cell, Blocked or the region's number

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int32_t regionAt(int x, int y) const { return region[x * height + y]; }
    void flood(int start, int32_t label, const std::vector<uint8_t>& walkable,
               std::vector<int>& queue);
};
