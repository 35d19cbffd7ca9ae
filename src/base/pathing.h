// Walking a planet: the walkable cells split into the regions libtcod's A* can cross, so that a
// walk between two regions is refused without a search, and the walk itself, as short as the one
// libtcod's A* finds, or one that goes round the cells marked as costly where it can.
#pragma once

#include <libtcod.h>

#include <cstdint>
#include <vector>

// The walkability of a libtcod map laid out for the search: rows a power of two long, so a cell's
// column and row come out of its index without a division, and a border of blocked cells all
// round, so every neighbour of a map cell is one add away and never out of range. Whoever writes
// the map's walkability writes it here too (Map does); a walk without one copies the map's.
// A walkable cell may carry a mark (Costly or above): a walk that avoids marks pays extra for
// entering it, every other walk reads it as plain walkable ground.
class WalkGrid {
  public:
    static constexpr uint8_t Closed = 0, Open = 1, Costly = 2;

    void Resize(int width, int height); // every cell blocked
    bool At(int x, int y) const { return open[Index(x, y)] != Closed; }
    void Set(int x, int y, bool walkable) { open[Index(x, y)] = walkable ? Open : Closed; }
    // The mark of a walkable cell (Open for none, Closed for a blocked cell).
    uint8_t Mark(int x, int y) const { return open[Index(x, y)]; }
    // A blocked cell takes no mark; a mark below Costly clears it.
    void SetMark(int x, int y, uint8_t mark) {
        uint8_t& cell = open[Index(x, y)];
        if (cell != Closed) cell = mark < Costly ? Open : mark;
    }
    void CopyFrom(const TCOD_Map* map);
    bool Matches(const TCOD_Map* map) const;

    int Width() const { return width; }
    int Height() const { return height; }
    int Shift() const { return shift; }
    int Size() const { return static_cast<int>(open.size()); }
    uint32_t Index(int x, int y) const { return (uint32_t(y + 1) << shift) + uint32_t(x + 1); }
    const uint8_t* Cells() const { return open.data(); }

  private:
    int width = 0, height = 0, shift = 0;
    std::vector<uint8_t> open;
};

class WalkRegions {
  public:
    void Build(const WalkGrid& walkable);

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
    void flood(int start, int32_t label, const WalkGrid& walkable, std::vector<int>& queue);
};

// A walk along the cells of a libtcod map, the way a unit walks: straight steps cost 1, diagonal
// ones 1.41 (also between two blocked cells), blocked cells are never entered and objects do not
// count. A walk found is as short as TCOD_path_compute's with those costs, and it exists exactly
// when libtcod finds one; among equally short walks the choice is ours, the same every time for
// the same map and ends. It is walked as TCOD_path_walk walks it (never searching again).
class WalkPath {
  public:
    static constexpr float DiagonalCost = 1.41f;

    // grid, when given, must hold map's walkability at every search (it is not copied).
    explicit WalkPath(TCOD_Map* aMap, const WalkGrid* aGrid = nullptr);
    ~WalkPath();
    WalkPath(const WalkPath&) = delete;
    WalkPath& operator=(const WalkPath&) = delete;

    // Entering a marked cell costs this much more than a straight step, in steps: a way round a
    // marked cell is taken unless it is longer by as much.
    static constexpr int MarkedCellSteps = 20;

    // A shortest walk from (ox, oy) to (dx, dy), true when there is one. Coinciding ends are a
    // walk without steps; the origin may be blocked, the destination may not.
    bool Compute(int ox, int oy, int dx, int dy);
    // The same with every marked cell entered costing MarkedCellSteps steps more: a walk round
    // the marks where there is one, else the shortest of those through the fewest. It exists
    // exactly when Compute's does.
    bool ComputeAvoidingMarks(int ox, int oy, int dx, int dy);
    // The walk TCOD_path_compute itself finds (UseLiteralAlgorithms).
    bool ComputeWithLibtcod(int ox, int oy, int dx, int dy);
    // No steps left, standing at (x, y): TCOD_path_compute(x, y, x, y).
    void Clear(int x, int y);
    // TCOD_path_walk(path, &x, &y, false): the next step, false when none is left or its cell
    // is blocked now (the step is used up all the same).
    bool Walk(int& x, int& y);
    bool IsEmpty() const { return steps.empty(); }
    // TCOD_path_size and TCOD_path_get: the number of steps left and the cell after step i.
    int Size() const { return static_cast<int>(steps.size()); }
    void Get(int index, int& x, int& y) const;
    // How many cells the latest Compute took from its queue, for the benchmarks.
    int Expanded() const { return expanded; }

  private:
    TCOD_Map* map;
    const WalkGrid* grid;
    int ox = 0, oy = 0, dx = 0, dy = 0;
    int expanded = 0;
    // Directions (libtcod's numbering) from the destination back; the next step is the last.
    std::vector<uint8_t> steps;
    TCOD_path_t libtcodPath = nullptr;

    bool walkable(int x, int y) const;
    template <bool AvoidMarks> bool search(int ox, int oy, int dx, int dy);
};
