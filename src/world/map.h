// A planet: the grid of tiles, the objects standing on it (in creation order and per cell), the
// crew's field of view, drawing, terrain generation and the turn loop.
#pragma once

#include <libtcod.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "glyph.h"

class Map;
class GameObject;
class CrewMember;
class GotoAI;
class ExploreIndex;
class WalkGrid;
class WalkRegions;

enum TileType : int { Water = 0, Sand = 1, Ground = 2, Peak = 3, Tree = 4 };

enum class TTargetMode : int { None = 0, Look = 1, Skill = 2, Go = 3 };

class Tile {
  public:
    bool blocked = false;
    bool transparent = true;
    bool useful = true;
    bool explored = false;
    bool lighted = false;
    bool vaulted = false;
    Sym Glyph;
    Sym DarkGlyph;
    Map* Owner = nullptr;
    int Type = Water;
    int x = 0, y = 0;

    // A tile for aMap's cell (ax, ay); PlaceNewTile puts one there.
    Tile(Map* aMap, int ax, int ay, bool abl, bool atrans, Sym aSym, int aType);
    Tile(Map* aMap, int ax, int ay, const Tile& Template);
    Tile();
    virtual ~Tile() = default;
    Tile(const Tile&) = default;
    Tile& operator=(const Tile&) = default;

    virtual void render(TCOD_console_t con, int vx, int vy);
    virtual void generate(int T);

    // Stores a copy of this tile at aMap's cell (ax, ay), as PlaceNewTile does, but without
    // working out the darker look again.
    void placeCopyAt(Map* aMap, int ax, int ay) const;
};

// Makes a tile and stores it at aMap's cell (ax, ay), replacing the tile that was there.
void PlaceNewTile(Map* aMap, int ax, int ay, bool abl, bool atrans, Sym aSym, int aType);
void PlaceNewTile(Map* aMap, int ax, int ay, const Tile& Template);

// The plain searches in place of the quick answers that stand in for them: the explorers' window
// scan cell by cell, and libtcod's A* on every walk, hopeless ones included. The answers are the
// same (a walk as short, though it may take other cells where equally short walks tie); only the
// benchmarks turn it on, to time the game both ways.
extern bool UseLiteralAlgorithms;

// Whether the explorers still want to see the cell: unexplored, see-through and still useful.
bool IsExploreCandidate(const Tile& t);
// The explore rule's window scan, window by window and cell by cell: the reference the explore
// index (explore.h) is held to.
bool ScanForExploreTarget(const Map& map, int ox, int oy, bool revx, bool revy, int& cx, int& cy);

class Map {
  public:
    std::vector<std::vector<Tile>> Tiles;                     // [x][y]
    std::vector<std::vector<std::vector<GameObject*>>> Cache; // [x][y], arrival order
    std::vector<GameObject*> Objects;                         // creation order
    GameObject* Selected = nullptr;
    int SelX = -1, SelY = 0;
    TTargetMode TargetMode = TTargetMode::None;
    GotoAI* TargetAI = nullptr;
    int MAXX = 0, MAXY = 0;
    int Risk = 0;
    TCOD_map_t Internal = nullptr;

    Map(int aMAXX, int aMAXY);
    virtual ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    virtual bool blocked(int x, int y) const;
    virtual void AddObject(GameObject* O);
    virtual void render(TCOD_console_t con, GameObject* Observer, int width, int height);
    virtual bool InFov(int x, int y) const;
    virtual void generate(int aRisk);
    virtual bool random_freetile(int& x, int& y);
    virtual void process_all();
    void UpdateFov(const std::vector<CrewMember*>& Viewers);

    // The map owns every object placed on it. An object that dies leaves Objects, Cache and the
    // clock's list at once, and whoever was after it is told (GameObject::Forget); it is freed at
    // the next FreeDeparted, and what outlives that holds an ObjectRef, which then reads as gone.
    void Own(std::unique_ptr<GameObject> object);
    // Frees the objects that have left the map, but the player's character and the shuttle,
    // which module-level state names for the rest of the expedition. Called where no plain
    // pointer to a departed object is in use: the frame body does, before the frame's input.
    void FreeDeparted();

    // One tick of the energy clock: every object present when the tick begins gains 1 energy
    // and, unless it is the player's character, acts when its energy is 0 or more.
    void Tick();
    // Takes a dying object out of Objects and the clock's list, its energy brought up to date.
    void Leave(GameObject* object);
    // The objects the clock still visits: Objects but those whose turns do nothing, in order.
    const std::vector<GameObject*>& OnTheClock() const { return clock; }
    // Stores a copy of tile at its cell; PlaceNewTile calls it.
    void PlaceTile(const Tile& tile);
    // Re-reads one cell's exploration flags at once and its terrain at the next field-of-view
    // update; call it after editing explored, useful, blocked or transparent of a tile by hand
    // (placing a tile calls it).
    void TileChanged(int x, int y);
    // Brings Internal's walkability and transparency up to date with every tile, writing only
    // the cells that differ (terrain stays put during an expedition).
    void SyncTerrain();
    // The answer TCOD_path_compute gives on Internal between the two cells (true when they
    // coincide), found from the walkable regions without a search.
    bool Reachable(int ox, int oy, int dx, int dy);
    // Internal's walkability as the path search reads it, always up to date with Internal.
    const WalkGrid* Walkability() const { return walkGrid.get(); }
    // Marks walkable cells for the player's walks to go round (WalkGrid::SetMark), replacing
    // the marks set before; units' walks never read them. A mark stays until the next marking
    // or until its cell stops being walkable.
    void ClearWalkMarks();
    void MarkForWalks(int x, int y, uint8_t mark);
    // The cell the explore rule's window scan from (ox, oy) returns: the first candidate in scan
    // order at the smallest window radius below MAXX that holds one.
    bool FindExploreTarget(int ox, int oy, bool revx, bool revy, int& cx, int& cy);
    // The first object of Objects within a distance below range of center that wanted accepts
    // (the walk through Objects it stands for), looked up in the cells around center when the
    // map holds more objects than those cells. Defined in gameobjects.h.
    template <class Wanted>
    GameObject* FirstObjectNear(const GameObject* center, int range, Wanted wanted) const;

    // Energy ticks the clock has run on this map: the watchers tell a frame in which the planet
    // moved on from one in which only the screens changed.
    int64_t TicksRun() const { return ticksRun; }
    // The cells the last field-of-view update lit, x * MAXY + y: what is in view, without a walk
    // over every object of the planet.
    const std::vector<int32_t>& LitCells() const { return litCells; }

  private:
    std::vector<std::unique_ptr<GameObject>> Owned;
    size_t departedSinceFreed = 0;
    uint64_t placements = 0;
    // Objects whose turns do nothing still gain their energy, but not tick by tick: the ticks
    // run since they left the clock's list are added when the clock stops (or they leave).
    std::vector<GameObject*> clock;
    int64_t ticksRun = 0;
    bool leftClock = false; // someone went off the clock this tick; the list still holds them
    const GameObject* acting = nullptr; // whose turn it is during a tick

    void runTick();
    void settleEnergy(GameObject* object) const;
    void settleEnergies();
    void takeOffClock(GameObject* object);
    // What Internal holds, so unchanged cells are never written again: its walkability as the
    // path search reads it, its transparency by cell x * MAXY + y.
    std::unique_ptr<WalkGrid> walkGrid;
    std::vector<int32_t> markedCells; // x * MAXY + y
    std::vector<uint8_t> seeThrough;
    std::unique_ptr<WalkRegions> regions;
    bool regionsStale = true;
    std::unique_ptr<ExploreIndex> candidates;

    // Cells placed or changed since the last field-of-view update, each listed once.
    std::vector<uint8_t> changed;
    std::vector<int32_t> changedCells;
    // The cells the last update lit, x * MAXY + y.
    std::vector<int32_t> litCells;
    struct FovMapDeleter {
        void operator()(TCOD_Map* map) const { TCOD_map_delete(map); }
    };
    // The square around one viewer, as a map of its own.
    std::unique_ptr<TCOD_Map, FovMapDeleter> window;

    void syncCell(int x, int y, Tile& t);
    void syncChangedCells();
    void lightCell(int x, int y);
    void lightFieldOfView(int vx, int vy, int radius);
};
