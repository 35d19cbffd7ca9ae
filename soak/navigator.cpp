// The goal-directed player's map sense and its breadth-first paths.
#include "navigator.h"

#include <algorithm>
#include <cstdlib>

#include "crew.h"
#include "expedition.h"
#include "gameobjects.h"
#include "map.h"
#include "trap.h"

namespace {
// DX and DY are read in pairs, the four straight steps first and the diagonals after them. PathTo
// and Flee both go through them in this order, so it settles ties between equally good steps.
constexpr int DX[8] = {0, 1, 0, -1, 1, 1, -1, -1};
constexpr int DY[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

bool IsLanded(const CrewMember* member) {
    return std::find(LandedCrew.begin(), LandedCrew.end(), member) != LandedCrew.end();
}
} // namespace

// Adds to the flags already there and ignores cells outside the map, so callers need not clip.
void Navigator::Mark(int x, int y, uint8_t flag) {
    if (Inside(x, y)) cells[Index(x, y)] |= flag;
}

// A square, not a circle: radius 2 covers 5 by 5 cells.
void Navigator::MarkAround(int x, int y, int radius, uint8_t flag) {
    for (int i = x - radius; i <= x + radius; ++i)
        for (int j = y - radius; j <= y + radius; ++j) Mark(i, j, flag);
}

void Navigator::Survey(const Map& map, bool newMap) {
    // The address alone does not prove it is the same map, since a new one may be allocated where
    // a freed one lay; newMap covers that case.
    if (newMap || surveyed != &map || width != map.MAXX || height != map.MAXY) {
        surveyed = &map;
        kinds.clear();
        width = map.MAXX;
        height = map.MAXY;
        walls.assign(static_cast<size_t>(width) * height, 0);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (map.Tiles[x][y].blocked) walls[Index(x, y)] = Blocked;
    }
    // Starting again from the bare walls drops the marks of objects that have moved or gone since
    // the last survey.
    cells = walls;
    monsters.clear();
    // The departed are freed and never asked about again; a long stay must not keep them all.
    if (kinds.size() > 2 * map.Objects.size() + 4096) kinds.clear();
    for (const GameObject* object : map.Objects) {
        switch (KindOf(object)) {
        case Kind::Crew: {
            auto member = static_cast<const CrewMember*>(object);
            // Comrades swap places; a zombie is a monster that no longer counts as crew.
            if (member->IsZombie() || !IsLanded(member)) MarkMonster(object->x, object->y);
            break;
        }
        case Kind::Monster:
            MarkMonster(object->x, object->y);
            break;
        case Kind::Trap:
            Mark(object->x, object->y, Hazard);
            break;
        case Kind::Fumes:
            MarkAround(object->x, object->y, 1, Hazard);
            break;
        case Kind::NiceLoot:
            // Carries both flags, so a goal that asks for Loot accepts this cell too.
            Mark(object->x, object->y, Loot | NiceLoot);
            break;
        case Kind::Loot:
            Mark(object->x, object->y, Loot);
            break;
        case Kind::Blocker:
            Mark(object->x, object->y, Blocked);
            break;
        case Kind::Other:
            break;
        }
    }
}

// Objects never change their class, so each object is classified once.
Navigator::Kind Navigator::KindOf(const GameObject* object) {
    const uint64_t key = ObjectRef(object).Key();
    auto known = kinds.find(key);
    if (known != kinds.end()) return known->second;
    Kind kind = Kind::Other;
    // The first match decides, so a class derived from another in this chain must be tested before
    // its base. The word class before NiceLoot is needed because the flag of that name hides the
    // type in here.
    if (dynamic_cast<const CrewMember*>(object))
        kind = Kind::Crew;
    else if (dynamic_cast<const DemoUnit*>(object))
        kind = Kind::Monster;
    else if (dynamic_cast<const Trap*>(object))
        kind = Kind::Trap;
    else if (dynamic_cast<const Fumes*>(object))
        kind = Kind::Fumes;
    else if (dynamic_cast<const class NiceLoot*>(object))
        kind = Kind::NiceLoot;
    else if (dynamic_cast<const LootObject*>(object))
        kind = Kind::Loot;
    else if (dynamic_cast<const CustomGameObject*>(object))
        kind = Kind::Blocker;
    kinds.emplace(key, kind);
    return kind;
}

void Navigator::MarkMonster(int x, int y) {
    monsters.emplace_back(x, y);
    // The reach is Hazard, which a path may cross with throughHazards; the monster's own cell is
    // also Blocked, which no path enters.
    MarkAround(x, y, 2, Hazard | Monster);
    Mark(x, y, Blocked);
}

std::optional<Navigator::Path> Navigator::PathTo(int x, int y,
                                                 const std::function<bool(int, int)>& goal,
                                                 bool throughHazards) const {
    // The start cell is tested neither for danger nor against the goal, so a walker standing in a
    // hazard can still find a way out. The search buffers are members, so a goal must not call
    // PathTo on the same Navigator.
    if (!Inside(x, y)) return std::nullopt;
    // Doubles as the visited list: -1 is unseen, and the start is its own parent so that it is not
    // entered again.
    parent.assign(cells.size(), -1);
    queue.clear();
    int start = Index(x, y);
    parent[start] = start;
    queue.push_back(start);
    // Goes by index because push_back may move the queue's storage while it is being read.
    for (size_t head = 0; head < queue.size(); ++head) {
        int at = queue[head];
        // Undoes Index: with height 50, cell (3, 7) is 157, and 157 / 50 = 3, 157 % 50 = 7.
        int ax = at / height, ay = at % height;
        if (at != start && goal(ax, ay)) {
            Path path;
            path.throughHazards = throughHazards;
            for (int walk = at; walk != start; walk = parent[walk])
                path.cells.emplace_back(walk / height, walk % height);
            std::reverse(path.cells.begin(), path.cells.end());
            return path;
        }
        for (int d = 0; d < 8; ++d) {
            int nx = ax + DX[d], ny = ay + DY[d];
            if (!Inside(nx, ny)) continue;
            int next = Index(nx, ny);
            if (parent[next] != -1 || !Walkable(nx, ny, throughHazards)) continue;
            parent[next] = at;
            queue.push_back(next);
        }
    }
    return std::nullopt;
}

int Navigator::MonsterDistance(int x, int y) const {
    // Stands for "no monster", far above the limit in Flee. Distance is the larger of the two
    // offsets, as a diagonal step counts as one: offsets 3 and 1 give 3.
    int best = 1 << 20;
    for (const auto& [mx, my] : monsters)
        best = std::min(best, std::max(std::abs(mx - x), std::abs(my - y)));
    return best;
}

std::optional<std::pair<int, int>> Navigator::Flee(int x, int y) const {
    int here = MonsterDistance(x, y);
    // Matches the radius that MarkMonster marks.
    if (here > 2) return std::nullopt;
    std::optional<std::pair<int, int>> best;
    // A step must beat standing still, so a cornered walker gets no step at all.
    int bestDistance = here;
    for (int d = 0; d < 8; ++d) {
        int nx = x + DX[d], ny = y + DY[d];
        if (!Inside(nx, ny) || (cells[Index(nx, ny)] & Blocked)) continue;
        // Hazard that comes with a monster's reach is allowed: a step from distance 1 to 2 is an
        // improvement yet still lies inside it.
        if (Has(nx, ny, Hazard) && !Has(nx, ny, Monster)) continue;
        int distance = MonsterDistance(nx, ny);
        if (distance > bestDistance) {
            bestDistance = distance;
            best = std::make_pair(DX[d], DY[d]);
        }
    }
    return best;
}
