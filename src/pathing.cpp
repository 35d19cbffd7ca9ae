// Labels the walkable regions of a planet once per terrain, so that hopeless walks cost nothing:
// libtcod's A* would search the whole reachable area before giving up on them. And the A* of
// libtcod itself, made cheaper to run but not different in any step.
#include "pathing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

void WalkRegions::Build(const WalkGrid& walkable) {
    width = walkable.Width();
    height = walkable.Height();
    region.assign(static_cast<std::size_t>(width) * height, Blocked);
    std::vector<int> queue;
    queue.reserve(region.size());
    int32_t next = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (walkable.At(x, y) && regionAt(x, y) == Blocked)
                flood(x * height + y, next++, walkable, queue);
}

// Breadth-first over the eight neighbours, the moves libtcod's A* allows between walkable cells.
void WalkRegions::flood(int start, int32_t label, const WalkGrid& walkable,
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
                if (!walkable.At(nx, ny) || region[cell] != Blocked) continue;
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

// libtcod's directions: dir_t and its deltas, and what each neighbour in the order libtcod visits
// them (N, W, E, S, NW, NE, SW, SE) was reached by.
constexpr uint8_t NoDirection = 4;
constexpr int DirX[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
constexpr int DirY[9] = {-1, -1, -1, 0, 0, 0, 1, 1, 1};
constexpr uint8_t CameFrom[8] = {1, 3, 5, 7, 0, 2, 6, 8};

// The search's memory, shared by every walk (one search runs at a time), per cell of a WalkGrid.
// Between searches every cell holds libtcod's cleared values: no distance, not in the heap.
struct SearchMemory {
    std::vector<float> scores;     // the heap: libtcod's binary heap, laid out as libtcod lays
    std::vector<uint32_t> queued;  // it, each cell's score beside it (its heuristic while there)
    std::vector<float> covered;    // per cell: the distance so far, 0 when not reached
    std::vector<int32_t> slots;    // per cell: its place in the heap, -1 when not there
    std::vector<uint8_t> previous; // per cell, where covered is not 0: the direction it came by
    std::vector<uint32_t> reached; // the cells a search gave a distance, to clear them after it
    WalkGrid snapshot;             // the map's walkability, for a walk that brought no grid

    void Fit(int size) {
        if (static_cast<int>(covered.size()) >= size) return;
        covered.resize(size);
        slots.resize(size, -1);
        previous.resize(size);
        reached.resize(size);
        scores.resize(size + 1); // every cell once, the origin twice
        queued.resize(size + 1);
    }
};

SearchMemory& SharedMemory() {
    thread_local SearchMemory memory;
    return memory;
}

// One search's working state: plain pointers and counts the compiler may keep in registers
// (stores through a byte pointer would otherwise make it reload every vector's fields).
class Search {
  public:
    explicit Search(SearchMemory& memory)
        : scores(memory.scores.data()), queued(memory.queued.data()),
          covered(memory.covered.data()), slots(memory.slots.data()),
          previous(memory.previous.data()), reached(memory.reached.data()) {}

    // The cells back to libtcod's cleared values.
    void Finish() {
        for (int i = 0; i < reachedCount; ++i) covered[reached[i]] = 0.0f;
        for (int i = 0; i < heapSize; ++i) slots[queued[i]] = -1;
        reachedCount = heapSize = 0;
    }
    bool Empty() const { return heapSize == 0; }
    float Covered(uint32_t cell) const { return covered[cell]; }
    uint8_t Previous(uint32_t cell) const { return previous[cell]; }
    void Reach(uint32_t cell, float distance, uint8_t from) {
        if (covered[cell] == 0.0f) reached[reachedCount++] = cell;
        covered[cell] = distance;
        previous[cell] = from;
    }

    // heap_add, heap_get and heap_reorder of libtcod. libtcod swaps the moving cell level by
    // level; here it is set down once where those swaps end.
    void Push(uint32_t cell, float score) { siftUp(heapSize++, score, cell); }
    uint32_t Pop() {
        const uint32_t top = queued[0];
        slots[top] = -1;
        --heapSize;
        if (heapSize > 0) sinkLast();
        return top;
    }
    // The cell's score fell by gain; a cell no longer in the heap is left alone.
    void Lower(uint32_t cell, float gain) {
        const int idx = slots[cell];
        if (idx < 0) return;
        const float score = scores[idx] - gain;
        if (idx > 0 && score < scores[(idx - 1) / 2])
            siftUp(idx, score, cell);
        else
            siftDown(idx, score, cell);
    }

  private:
    float* scores;
    uint32_t* queued;
    float* covered;
    int32_t* slots;
    uint8_t* previous;
    uint32_t* reached;
    int heapSize = 0, reachedCount = 0;

    void place(int idx, float score, uint32_t cell) {
        scores[idx] = score;
        queued[idx] = cell;
        slots[cell] = idx;
    }
    // Up from idx while the parent scores more.
    void siftUp(int idx, float score, uint32_t cell) {
        while (idx > 0) {
            const int parent = (idx - 1) / 2;
            if (!(scores[parent] > score)) break;
            place(idx, scores[parent], queued[parent]);
            idx = parent;
        }
        place(idx, score, cell);
    }
    // libtcod's sift of the last cell down from the top, found the other way round: the smaller
    // children (the first on a tie) all move up to the bottom, then back down while they score
    // no less than the last cell. The path of smaller children is the one the sift takes, and
    // scores grow along it, so it ends in the same place with one comparison a level fewer; the
    // last cell mostly belongs near the bottom.
    void sinkLast() {
        const float score = scores[heapSize];
        const uint32_t cell = queued[heapSize];
        const int end = heapSize - 1;
        int idx = 0, child = 1;
        for (; child < end; child = idx * 2 + 1) {
            child += scores[child + 1] < scores[child];
            place(idx, scores[child], queued[child]);
            idx = child;
        }
        if (child == end) {
            place(idx, scores[child], queued[child]);
            idx = child;
        }
        while (idx > 0) {
            const int parent = (idx - 1) / 2;
            if (scores[parent] < score) break;
            place(idx, scores[parent], queued[parent]);
            idx = parent;
        }
        place(idx, score, cell);
    }
    // Down toward the smaller child scoring less, the first child on a tie.
    void siftDown(int idx, float score, uint32_t cell) {
        const int end = heapSize - 1;
        int child = idx * 2 + 1;
        while (child <= end) {
            // Without a second child the first is read twice, and wins nothing the second time.
            const float first = scores[child];
            const float second = scores[child + (child < end)];
            int best = first < score ? child : idx;
            const float bestValue = first < score ? first : score;
            best += (second < bestValue) * (child + 1 - best);
            if (best == idx) break;
            place(idx, scores[best], queued[best]);
            idx = best;
            child = idx * 2 + 1;
        }
        place(idx, score, cell);
    }
};

uint8_t DirectionOf(int stepX, int stepY) {
    for (uint8_t d = 0; d < 9; ++d)
        if (DirX[d] == stepX && DirY[d] == stepY) return d;
    return NoDirection;
}
} // namespace

// --- WalkGrid ------------------------------------------------------------------------------------

void WalkGrid::Resize(int aWidth, int aHeight) {
    width = aWidth;
    height = aHeight;
    shift = 0;
    while ((1 << shift) < width + 2) ++shift;
    open.assign(static_cast<std::size_t>(height + 2) << shift, 0);
}

void WalkGrid::CopyFrom(const TCOD_Map* map) {
    if (width != map->width || height != map->height) Resize(map->width, map->height);
    for (int y = 0; y < height; ++y) {
        const TCOD_MapCell* row = map->cells + static_cast<std::size_t>(y) * width;
        uint8_t* into = open.data() + Index(0, y);
        for (int x = 0; x < width; ++x) into[x] = row[x].walkable;
    }
}

bool WalkGrid::Matches(const TCOD_Map* map) const {
    if (width != map->width || height != map->height) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (open[Index(x, y)] != map->cells[x + y * width].walkable) return false;
    return true;
}

// --- WalkPath ------------------------------------------------------------------------------------

WalkPath::WalkPath(TCOD_Map* aMap, float aDiagonalCost, const WalkGrid* aGrid)
    : map(aMap), diagonalCost(aDiagonalCost), grid(aGrid) {}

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
    SearchMemory& memory = SharedMemory();
    const WalkGrid* cells = grid;
    if (!cells) {
        memory.snapshot.CopyFrom(map);
        cells = &memory.snapshot;
    }
    memory.Fit(cells->Size());
    Search search(memory);
    const uint8_t* open = cells->Cells();
    const int shift = cells->Shift();
    const uint32_t mask = (1u << shift) - 1, row = 1u << shift;
    const uint32_t origin = cells->Index(ox, oy), goal = cells->Index(dx, dy);
    search.Push(origin, 1.0f); // a score of anything but 0, as libtcod has it
    // libtcod's loop body for one neighbour of the cell just taken, (ex, ey) from the goal.
    const auto visit = [&](uint32_t next, int ex, int ey, float covered, uint8_t from)
        __attribute__((always_inline)) {
        if (!open[next]) return;
        const float previousCovered = search.Covered(next);
        if (previousCovered == 0) {
            const float remaining = static_cast<float>(std::sqrt(ex * ex + ey * ey));
            search.Reach(next, covered, from);
            search.Push(next, covered + remaining);
        } else if (previousCovered > covered) {
            search.Reach(next, covered, from);
            search.Lower(next, previousCovered - covered);
        }
    };
    const bool diagonals = diagonalCost != 0.0f;
    const int gx = static_cast<int>(goal & mask), gy = static_cast<int>(goal >> shift);
    while (search.Covered(goal) == 0 && !search.Empty()) {
        const uint32_t cell = search.Pop();
        const int ex = static_cast<int>(cell & mask) - gx,
                  ey = static_cast<int>(cell >> shift) - gy;
        const float distance = search.Covered(cell);
        // libtcod's walk cost is 1, times 1 or the diagonal cost: the sums come out the same.
        // The neighbours in libtcod's order: N, W, E, S, then NW, NE, SW, SE; the border is
        // blocked, so none is ever outside the map.
        const float straight = distance + 1.0f, diagonal = distance + diagonalCost;
        visit(cell - row, ex, ey - 1, straight, CameFrom[0]);
        visit(cell - 1, ex - 1, ey, straight, CameFrom[1]);
        visit(cell + 1, ex + 1, ey, straight, CameFrom[2]);
        visit(cell + row, ex, ey + 1, straight, CameFrom[3]);
        if (!diagonals) continue;
        visit(cell - row - 1, ex - 1, ey - 1, diagonal, CameFrom[4]);
        visit(cell - row + 1, ex + 1, ey - 1, diagonal, CameFrom[5]);
        visit(cell + row - 1, ex - 1, ey + 1, diagonal, CameFrom[6]);
        visit(cell + row + 1, ex + 1, ey + 1, diagonal, CameFrom[7]);
    }
    const bool found = search.Covered(goal) != 0;
    if (found) {
        uint32_t at = goal;
        do {
            const uint8_t step = search.Previous(at);
            steps.push_back(step);
            at -= static_cast<uint32_t>(DirX[step]) + (static_cast<uint32_t>(DirY[step]) << shift);
        } while (at != origin);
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
