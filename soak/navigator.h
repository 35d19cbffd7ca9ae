// The goal-directed player's map sense: which cells a walker can enter, which are dangerous
// (traps, fumes, the reach of monsters and zombies), where treasure lies, and breadth-first paths
// over the eight neighbours to the nearest cell that a goal accepts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class Map;

class Navigator {
  public:
    enum Flag : uint8_t { Blocked = 1, Hazard = 2, Loot = 4, NiceLoot = 8, Monster = 16 };

    // Reads the map afresh; the walls are read once per new map (newMap).
    void Survey(const Map& map, bool newMap);
    bool Has(int x, int y, Flag flag) const { return Inside(x, y) && (cells[Index(x, y)] & flag); }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    struct Path {
        std::vector<std::pair<int, int>> cells; // from the first step to the goal
        bool throughHazards = false;
    };
    // The shortest walk from (x, y) to the nearest cell goal accepts, through cells a walker may
    // enter and, unless throughHazards, around every dangerous one.
    std::optional<Path> PathTo(int x, int y, const std::function<bool(int, int)>& goal,
                               bool throughHazards) const;
    // Whether a walker may still take this cell of a path.
    bool Walkable(int x, int y, bool throughHazards) const {
        return Inside(x, y) && !Has(x, y, Blocked) && (throughHazards || !Has(x, y, Hazard));
    }
    // The neighbouring step that keeps the most room to the nearest monster, if one is close.
    std::optional<std::pair<int, int>> Flee(int x, int y) const;
    int MonsterDistance(int x, int y) const;
    // Monsters and zombies, as last surveyed.
    const std::vector<std::pair<int, int>>& Monsters() const { return monsters; }

  private:
    enum class Kind : uint8_t { Other, Crew, Monster, Trap, Fumes, NiceLoot, Loot, Blocker };
    Kind KindOf(const class GameObject* object);
    void MarkMonster(int x, int y);
    int Index(int x, int y) const { return x * height + y; }
    void Mark(int x, int y, uint8_t flag);
    void MarkAround(int x, int y, int radius, uint8_t flag);

    int width = 0, height = 0;
    const Map* surveyed = nullptr;
    std::vector<uint8_t> walls;
    std::vector<uint8_t> cells;
    std::vector<std::pair<int, int>> monsters;
    // By ObjectRef key: a freed object's address may come back as another object's.
    std::unordered_map<uint64_t, Kind> kinds;
    mutable std::vector<int> parent;
    mutable std::vector<int> queue;
};
