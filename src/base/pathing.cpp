// Labels the walkable regions of a planet once per terrain, so that hopeless walks cost nothing:
// a search would cover the whole reachable area before giving up on them. And the search itself:
// A* in whole hundredths (a diagonal costs 141, exactly 1.41), so that equal walks have equal
// costs and a bucket per cost replaces the heap.
#include "pathing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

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

// libtcod's directions (dir_t) and their deltas; a path keeps its steps in this numbering.
constexpr uint8_t NoDirection = 4;
constexpr int DirX[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
constexpr int DirY[9] = {-1, -1, -1, 0, 0, 0, 1, 1, 1};

// Step costs in hundredths: 1 and 1.41 exactly, so equally long walks cost the same.
constexpr uint32_t StraightHundredths = 100;
constexpr uint32_t DiagonalHundredths = 141;
// A marked cell costs this much more to enter.
constexpr uint32_t MarkedHundredths = StraightHundredths * WalkPath::MarkedCellSteps;
// The queue's buckets, one per estimated total, used round: a consistent estimate never falls
// along a step and rises by at most two of the dearest steps, so every queued total lies within
// twice the dearest step of the smallest. A walk round marks has dearer steps, and more buckets.
constexpr uint32_t PlainBuckets = 512;
constexpr uint32_t AvoidingBuckets = 8192;
static_assert(2 * DiagonalHundredths < PlainBuckets);
static_assert(2 * (DiagonalHundredths + MarkedHundredths) < AvoidingBuckets);
constexpr int32_t NoEntry = -1;

// The cost of the shortest walk on open ground: the octile distance. It is exact there, so the
// search walks straight at the goal until something stands in the way.
inline uint32_t Estimate(int ex, int ey) {
    const uint32_t ax = static_cast<uint32_t>(ex < 0 ? -ex : ex);
    const uint32_t ay = static_cast<uint32_t>(ey < 0 ? -ey : ey);
    const uint32_t longer = ax > ay ? ax : ay, shorter = ax > ay ? ay : ax;
    return StraightHundredths * longer + (DiagonalHundredths - StraightHundredths) * shorter;
}

struct Entry {
    uint32_t cell;
    int32_t next; // the entry queued before it in the same bucket
};

// Per cell: which search last reached it, and whether it is done (stamp), and the cost so far.
struct CellState {
    uint32_t stamp;
    uint32_t cost;
};

// The search's memory, shared by every walk (one search runs at a time), per cell of a WalkGrid.
// A cell's state counts only when its stamp is the running search's, so nothing is cleared
// between searches.
struct SearchMemory {
    std::vector<CellState> cells;
    std::vector<uint8_t> cameBy; // per cell reached: the direction of its last step
    std::vector<Entry> entries;  // the queue's entries, in the order they were queued
    uint32_t search = 0;
    WalkGrid snapshot; // the map's walkability, for a walk that brought no grid

    void Fit(int size) {
        if (static_cast<int>(cells.size()) >= size) return;
        cells.assign(size, CellState{0, 0});
        cameBy.resize(size);
        search = 0;
        if (entries.size() < static_cast<std::size_t>(size)) entries.resize(size);
    }
    // The stamps of a new search: reached, and done.
    uint32_t Begin() {
        if (search >= (UINT32_MAX >> 1) - 1) { // stamps would come round again
            std::fill(cells.begin(), cells.end(), CellState{0, 0});
            search = 0;
        }
        ++search;
        return search << 1;
    }
};

SearchMemory& SharedMemory() {
    thread_local SearchMemory memory;
    return memory;
}

// The queue: a bucket of entries per estimated total, the latest queued first (which favours the
// cell reached last, mostly the one furthest along), and a bit per bucket that holds any.
template <uint32_t BucketCount> class BucketQueue {
    static constexpr uint32_t BucketMask = BucketCount - 1;
    static constexpr uint32_t BucketWords = BucketCount / 64;
    static_assert((BucketCount & BucketMask) == 0, "a power of two");

  public:
    explicit BucketQueue(std::vector<Entry>& aEntries)
        : store(aEntries), entries(aEntries.data()), capacity(aEntries.size()) {
        std::fill(std::begin(heads), std::end(heads), NoEntry);
    }

    bool Empty() const { return queued == 0; }
    void Push(uint32_t cell, uint32_t total) {
        if (used == capacity) grow();
        const uint32_t bucket = total & BucketMask;
        entries[used] = Entry{cell, heads[bucket]};
        heads[bucket] = static_cast<int32_t>(used++);
        occupied[bucket >> 6] |= uint64_t(1) << (bucket & 63);
        ++queued;
    }
    // An entry of the smallest total; there must be one.
    uint32_t Pop() {
        if (heads[current] == NoEntry) current = nextOccupied();
        const Entry entry = entries[heads[current]];
        heads[current] = entry.next;
        if (entry.next == NoEntry) occupied[current >> 6] &= ~(uint64_t(1) << (current & 63));
        --queued;
        return entry.cell;
    }

  private:
    std::vector<Entry>& store;
    Entry* entries;
    std::size_t capacity, used = 0;
    uint32_t queued = 0, current = 0;
    int32_t heads[BucketCount];
    uint64_t occupied[BucketWords] = {};

    // The first bucket holding entries at or after current, round the ring.
    uint32_t nextOccupied() const {
        uint32_t word = current >> 6;
        uint64_t bits = occupied[word] & (~uint64_t(0) << (current & 63));
        for (uint32_t i = 0; bits == 0 && i < BucketWords; ++i) {
            word = (word + 1) % BucketWords;
            bits = occupied[word];
        }
        return (word << 6) | static_cast<uint32_t>(__builtin_ctzll(bits));
    }
    void grow() {
        store.resize(store.size() * 2);
        entries = store.data();
        capacity = store.size();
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
            if (At(x, y) != map->cells[x + y * width].walkable) return false;
    return true;
}

// --- WalkPath ------------------------------------------------------------------------------------

WalkPath::WalkPath(TCOD_Map* aMap, const WalkGrid* aGrid) : map(aMap), grid(aGrid) {}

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
    return search<false>(aox, aoy, adx, ady);
}

bool WalkPath::ComputeAvoidingMarks(int aox, int aoy, int adx, int ady) {
    return search<true>(aox, aoy, adx, ady);
}

// One search for both: the plain walk never looks at the marks, so it costs what it did before
// there were any.
template <bool AvoidMarks> bool WalkPath::search(int aox, int aoy, int adx, int ady) {
    Clear(aox, aoy);
    dx = adx;
    dy = ady;
    expanded = 0;
    if (ox == dx && oy == dy) return true;
    const int w = map->width, h = map->height;
    if (static_cast<unsigned>(ox) >= static_cast<unsigned>(w) ||
        static_cast<unsigned>(oy) >= static_cast<unsigned>(h) ||
        static_cast<unsigned>(dx) >= static_cast<unsigned>(w) ||
        static_cast<unsigned>(dy) >= static_cast<unsigned>(h))
        return false;
    SearchMemory& memory = SharedMemory();
    const WalkGrid* walkGrid = grid;
    if (!walkGrid) {
        memory.snapshot.CopyFrom(map);
        walkGrid = &memory.snapshot;
    }
    const uint8_t* open = walkGrid->Cells();
    const uint32_t origin = walkGrid->Index(ox, oy), goal = walkGrid->Index(dx, dy);
    if (!open[goal]) return false;
    memory.Fit(walkGrid->Size());
    const uint32_t reached = memory.Begin(), done = reached | 1;
    CellState* cells = memory.cells.data();
    uint8_t* cameBy = memory.cameBy.data();
    BucketQueue<AvoidMarks ? AvoidingBuckets : PlainBuckets> queue(memory.entries);

    const int shift = walkGrid->Shift();
    const uint32_t mask = (1u << shift) - 1, row = 1u << shift;
    const int gx = static_cast<int>(goal & mask), gy = static_cast<int>(goal >> shift);
    cells[origin] = CellState{reached, 0};
    queue.Push(origin, Estimate(ox - dx, oy - dy));
    // A cell reached for the first time, or by a cheaper walk, is queued (again); the dearer
    // entry it leaves behind is skipped when it comes up, the cell being done by then.
    const auto visit = [&](uint32_t next, int ex, int ey, uint32_t cost, uint8_t by)
        __attribute__((always_inline)) {
        const uint8_t mark = open[next];
        if (mark == WalkGrid::Closed) return;
        if constexpr (AvoidMarks)
            if (mark >= WalkGrid::Costly) cost += MarkedHundredths;
        CellState& state = cells[next];
        if (state.stamp == done || (state.stamp == reached && state.cost <= cost)) return;
        state = CellState{reached, cost};
        cameBy[next] = by;
        queue.Push(next, cost + Estimate(ex, ey));
    };
    bool found = false;
    int taken = 0;
    while (!queue.Empty()) {
        const uint32_t cell = queue.Pop();
        CellState& state = cells[cell];
        if (state.stamp == done) continue;
        state.stamp = done;
        ++taken;
        if (cell == goal) {
            found = true;
            break;
        }
        // The estimate never overrates a walk and never falls by more than a step costs, so a
        // cell taken off the queue is done: no walk reaches it cheaper.
        const int ex = static_cast<int>(cell & mask) - gx,
                  ey = static_cast<int>(cell >> shift) - gy;
        const uint32_t straight = state.cost + StraightHundredths,
                       diagonal = state.cost + DiagonalHundredths;
        // The border of the grid is blocked, so no neighbour is ever outside it.
        visit(cell - row, ex, ey - 1, straight, 1);
        visit(cell - 1, ex - 1, ey, straight, 3);
        visit(cell + 1, ex + 1, ey, straight, 5);
        visit(cell + row, ex, ey + 1, straight, 7);
        visit(cell - row - 1, ex - 1, ey - 1, diagonal, 0);
        visit(cell - row + 1, ex + 1, ey - 1, diagonal, 2);
        visit(cell + row - 1, ex - 1, ey + 1, diagonal, 6);
        visit(cell + row + 1, ex + 1, ey + 1, diagonal, 8);
    }
    expanded = taken;
    if (!found) return false;
    for (uint32_t at = goal; at != origin;) {
        const uint8_t step = cameBy[at];
        steps.push_back(step);
        at -= static_cast<uint32_t>(DirX[step]) + (static_cast<uint32_t>(DirY[step]) << shift);
    }
    return true;
}

bool WalkPath::ComputeWithLibtcod(int aox, int aoy, int adx, int ady) {
    if (!libtcodPath) libtcodPath = TCOD_path_new_using_map(map, DiagonalCost);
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
