// Labels the walkable regions of a planet once per terrain, so that hopeless walks cost nothing:
// libtcod's A* would search the whole reachable area before giving up on them.
#include "pathing.h"

#include <cstddef>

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
