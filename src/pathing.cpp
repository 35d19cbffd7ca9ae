// Labels the walkable regions of a planet once per terrain, so that hopeless walks cost nothing:
// libtcod's A* would search the whole reachable area before giving up on them. And the A* of
// libtcod itself, made cheaper to run but not different in any step.
#include "pathing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

void WalkRegions::Build(int aWidth, int aHeight, const std::vector<uint8_t>& walkable) {
    width = aWidth;
    height = aHeight;
    region.assign(static_cast<std::size_t>(width) * height, Blocked);
    std::vector<int> queue;
    queue.reserve(region.size());
    int32_t next = 0;
    for (int cell = 0; cell < width * height; ++cell)
        if (walkable[cell] && region[cell] == Blocked) flood(cell, next++, walkable, queue);
}

// Breadth-first over the eight neighbours, the moves libtcod's A* allows between walkable cells.
void WalkRegions::flood(int start, int32_t label, const std::vector<uint8_t>& walkable,
                        std::vector<int>& queue) {
    queue.clear();
    queue.push_back(start);
    region[start] = label;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int x = queue[head] / height, y = queue[head] % height;
        for (int nx = x - 1; nx <= x + 1; ++nx)
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                if (!inside(nx, ny)) continue;
                const int cell = nx * height + ny;
                if (!walkable[cell] || region[cell] != Blocked) continue;
                region[cell] = label;
                queue.push_back(cell);
            }
    }
}

bool WalkRegions::Reachable(int ox, int oy, int dx, int dy) const {
    if (ox == dx && oy == dy) return true;
    if (!inside(ox, oy) || !inside(dx, dy)) return false;
    const int32_t goal = regionAt(dx, dy);
    if (goal == Blocked) return false;
    if (regionAt(ox, oy) != Blocked) return regionAt(ox, oy) == goal;
    // A walker standing on a blocked cell (a vault wall) leaves it into any walkable neighbour.
    for (int nx = ox - 1; nx <= ox + 1; ++nx)
        for (int ny = oy - 1; ny <= oy + 1; ++ny)
            if (inside(nx, ny) && regionAt(nx, ny) == goal) return true;
    return false;
}

// --- the walk ------------------------------------------------------------------------------------

namespace {

// libtcod's directions: dir_t and its deltas, and the neighbours in the order it visits them.
constexpr uint8_t NoDirection = 4;
constexpr int DirX[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
constexpr int DirY[9] = {-1, -1, -1, 0, 0, 0, 1, 1, 1};
constexpr int NeighbourX[8] = {0, -1, 1, 0, -1, 1, -1, 1};
constexpr int NeighbourY[8] = {-1, 0, 0, 1, -1, -1, 1, 1};
constexpr uint8_t CameFrom[8] = {1, 3, 5, 7, 0, 2, 6, 8}; // N, W, E, S, NW, NE, SW, SE

// The search's grids, shared by every walk (one search runs at a time). A cell whose stamp is
// not the current search's holds libtcod's cleared values: no distance, no direction. The heap
// keeps each cell's score beside it, which is libtcod's heuristic of that cell while it is there.
class Search {
  public:
    struct Entry {
        float score;
        uint32_t cell;
    };
    std::vector<Entry> heap; // libtcod's binary heap, laid out as libtcod lays it

    void Start(int size) {
        if (static_cast<int>(cells.size()) != size) {
            cells.assign(size, CellState{});
            inHeap.assign(size, -1);
            previous.assign(size, NoDirection);
            current = 0;
        }
        if (++current == 0) { // the stamps went round: clear them for real once
            for (CellState& cell : cells) cell.stamp = 0;
            current = 1;
        }
        heap.clear();
    }
    void Finish() {
        for (const Entry& entry : heap) inHeap[entry.cell] = -1;
        heap.clear();
    }
    float Covered(uint32_t cell) const {
        const CellState& state = cells[cell];
        const float covered = state.covered;
        return state.stamp == current ? covered : 0.0f;
    }
    uint8_t Previous(uint32_t cell) const {
        return cells[cell].stamp == current ? previous[cell] : NoDirection;
    }
    void Reach(uint32_t cell, float distance, uint8_t from) {
        cells[cell].stamp = current;
        cells[cell].covered = distance;
        previous[cell] = from;
    }

    // heap_add, heap_get and heap_reorder of libtcod, the cells' places kept up to date. libtcod
    // swaps the moving cell level by level; here it is set down once where those swaps end.
    void Push(uint32_t cell, float score) {
        heap.push_back({score, cell});
        siftUp(static_cast<int>(heap.size()) - 1);
    }
    uint32_t Pop() {
        const uint32_t top = heap[0].cell;
        inHeap[top] = -1;
        const Entry last = heap.back();
        heap.pop_back();
        if (!heap.empty()) siftDown(0, last);
        return top;
    }
    // The cell's score fell by gain; a cell no longer in the heap is left alone.
    void Lower(uint32_t cell, float gain) {
        const int idx = inHeap[cell];
        if (idx < 0) return;
        heap[idx].score -= gain;
        if (idx > 0 && heap[idx].score < heap[(idx - 1) / 2].score)
            siftUp(idx);
        else
            siftDown(idx, heap[idx]);
    }

  private:
    struct CellState {
        float covered = 0.0f;
        uint32_t stamp = 0;
    };
    std::vector<CellState> cells;
    std::vector<int32_t> inHeap; // per cell, its index in the heap, or -1
    std::vector<uint8_t> previous;
    uint32_t current = 0;

    void place(int idx, const Entry& entry) {
        heap[idx] = entry;
        inHeap[entry.cell] = idx;
    }
    // Up while the parent scores more.
    void siftUp(int idx) {
        const Entry moving = heap[idx];
        while (idx > 0) {
            const int parent = (idx - 1) / 2;
            if (!(heap[parent].score > moving.score)) break;
            place(idx, heap[parent]);
            idx = parent;
        }
        place(idx, moving);
    }
    // Down toward the smaller child scoring less, the first child on a tie.
    void siftDown(int idx, const Entry moving) {
        const int end = static_cast<int>(heap.size()) - 1;
        int child = idx * 2 + 1;
        while (child <= end) {
            // Without a second child the first is read twice, and wins nothing the second time.
            const float first = heap[child].score;
            const float second = heap[child + (child < end)].score;
            int best = first < moving.score ? child : idx;
            const float bestValue = first < moving.score ? first : moving.score;
            best += (second < bestValue) * (child + 1 - best);
            if (best == idx) break;
            place(idx, heap[best]);
            idx = best;
            child = idx * 2 + 1;
        }
        place(idx, moving);
    }
};

Search& SharedSearch() {
    thread_local Search search;
    return search;
}

uint8_t DirectionOf(int stepX, int stepY) {
    for (uint8_t d = 0; d < 9; ++d)
        if (DirX[d] == stepX && DirY[d] == stepY) return d;
    return NoDirection;
}
} // namespace

WalkPath::WalkPath(TCOD_Map* aMap, float aDiagonalCost) : map(aMap), diagonalCost(aDiagonalCost) {}

WalkPath::~WalkPath() {
    if (libtcodPath) TCOD_path_delete(libtcodPath);
}

bool WalkPath::walkable(int x, int y) const {
    return x >= 0 && y >= 0 && x < map->width && y < map->height &&
           map->cells[x + y * map->width].walkable;
}

void WalkPath::Clear(int x, int y) {
    ox = dx = x;
    oy = dy = y;
    steps.clear();
}

bool WalkPath::Compute(int aox, int aoy, int adx, int ady) {
    Clear(aox, aoy);
    dx = adx;
    dy = ady;
    if (ox == dx && oy == dy) return true;
    const int w = map->width, h = map->height;
    if (static_cast<unsigned>(ox) >= static_cast<unsigned>(w) ||
        static_cast<unsigned>(oy) >= static_cast<unsigned>(h) ||
        static_cast<unsigned>(dx) >= static_cast<unsigned>(w) ||
        static_cast<unsigned>(dy) >= static_cast<unsigned>(h))
        return false;
    Search& search = SharedSearch();
    search.Start(w * h);
    const uint32_t origin = ox + oy * w, goal = dx + dy * w;
    search.Push(origin, 1.0f); // a score of anything but 0, as libtcod has it
    const TCOD_MapCell* cells = map->cells;
    // libtcod's loop body for one neighbour of the cell just taken.
    const auto visit = [&](uint32_t next, int cx, int cy, float covered, uint8_t from)
        __attribute__((always_inline)) {
        if (!cells[next].walkable) return;
        const float previousCovered = search.Covered(next);
        if (previousCovered == 0) {
            const int ex = cx - dx, ey = cy - dy;
            const float remaining = static_cast<float>(std::sqrt(ex * ex + ey * ey));
            search.Reach(next, covered, from);
            search.Push(next, covered + remaining);
        } else if (previousCovered > covered) {
            search.Reach(next, covered, from);
            search.Lower(next, previousCovered - covered);
        }
    };
    const int neighbours = diagonalCost == 0.0f ? 4 : 8;
    while (search.Covered(goal) == 0 && !search.heap.empty()) {
        const uint32_t cell = search.Pop();
        const int x = cell % w, y = cell / w;
        const float distance = search.Covered(cell);
        // libtcod's walk cost is 1, times 1 or the diagonal cost: the sums come out the same.
        const float straight = distance + 1.0f, diagonal = distance + diagonalCost;
        if (x > 0 && y > 0 && x < w - 1 && y < h - 1) { // all eight inside: no checks needed
            visit(cell - w, x, y - 1, straight, CameFrom[0]);
            visit(cell - 1, x - 1, y, straight, CameFrom[1]);
            visit(cell + 1, x + 1, y, straight, CameFrom[2]);
            visit(cell + w, x, y + 1, straight, CameFrom[3]);
            if (neighbours == 4) continue;
            visit(cell - w - 1, x - 1, y - 1, diagonal, CameFrom[4]);
            visit(cell - w + 1, x + 1, y - 1, diagonal, CameFrom[5]);
            visit(cell + w - 1, x - 1, y + 1, diagonal, CameFrom[6]);
            visit(cell + w + 1, x + 1, y + 1, diagonal, CameFrom[7]);
            continue;
        }
        for (int i = 0; i < neighbours; ++i) {
            const int cx = x + NeighbourX[i], cy = y + NeighbourY[i];
            if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
            visit(cx + cy * w, cx, cy, i >= 4 ? diagonal : straight, CameFrom[i]);
        }
    }
    const bool found = search.Covered(goal) != 0;
    if (found) {
        int x = dx, y = dy;
        do {
            const uint8_t step = search.Previous(x + y * w);
            steps.push_back(step);
            x -= DirX[step];
            y -= DirY[step];
        } while (x != ox || y != oy);
    }
    search.Finish();
    return found;
}

bool WalkPath::ComputeWithLibtcod(int aox, int aoy, int adx, int ady) {
    if (!libtcodPath) libtcodPath = TCOD_path_new_using_map(map, diagonalCost);
    const bool found = TCOD_path_compute(libtcodPath, aox, aoy, adx, ady);
    Clear(aox, aoy);
    dx = adx;
    dy = ady;
    int x = ox, y = oy;
    for (int i = 0; i < TCOD_path_size(libtcodPath); ++i) {
        int nx = 0, ny = 0;
        TCOD_path_get(libtcodPath, i, &nx, &ny);
        steps.push_back(DirectionOf(nx - x, ny - y));
        x = nx;
        y = ny;
    }
    std::reverse(steps.begin(), steps.end());
    return found;
}

bool WalkPath::Walk(int& x, int& y) {
    if (steps.empty()) return false;
    const uint8_t step = steps.back();
    steps.pop_back();
    const int nx = ox + DirX[step], ny = oy + DirY[step];
    if (!walkable(nx, ny)) return false;
    x = ox = nx;
    y = oy = ny;
    return true;
}

void WalkPath::Get(int index, int& x, int& y) const {
    x = ox;
    y = oy;
    int pos = Size() - 1;
    do {
        x += DirX[steps[pos]];
        y += DirY[steps[pos]];
        --pos;
        --index;
    } while (index >= 0);
}
