// The planet: tiles, the objects standing on it, the crew's field of view, drawing, terrain
// generation and the energy clock that runs the world after every action of the player.
#include "map.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "crew.h"
#include "expedition.h"
#include "explore.h"
#include "gameobjects.h"
#include "gamestate.h"
#include "meta.h"
#include "palette.h"
#include "pathing.h"
#include "people.h"
#include "player.h"

namespace {
constexpr TCOD_color_t SelectionColor{255, 0, 0};
constexpr int DefaultSight = 8;

uint8_t& Channel(TCOD_color_t& color, int index) {
    return index == 0 ? color.r : index == 1 ? color.g : color.b;
}

} // namespace

bool UseLiteralAlgorithms = false;

// --- Tile ----------------------------------------------------------------------------------------

Tile::Tile(Map* aMap, int ax, int ay, bool abl, bool atrans, Sym aSym, int aType)
    : blocked(abl), transparent(atrans), Glyph(aSym), DarkGlyph(aSym.Darker()), Owner(aMap),
      Type(aType), x(ax), y(ay) {}

Tile::Tile(Map* aMap, int ax, int ay, const Tile& Template)
    : Tile(aMap, ax, ay, Template.blocked, Template.transparent, Template.Glyph, Template.Type) {}

Tile::Tile() : Tile(nullptr, 0, 0, false, true, BlackGlyph, Water) {}

void PlaceNewTile(Map* aMap, int ax, int ay, bool abl, bool atrans, Sym aSym, int aType) {
    aMap->PlaceTile(Tile(aMap, ax, ay, abl, atrans, aSym, aType));
}

void PlaceNewTile(Map* aMap, int ax, int ay, const Tile& Template) {
    aMap->PlaceTile(Tile(aMap, ax, ay, Template));
}

void Tile::placeCopyAt(Map* aMap, int ax, int ay) const {
    Tile& cell = aMap->Tiles[ax][ay];
    cell = *this;
    cell.Owner = aMap;
    cell.x = ax;
    cell.y = ay;
    aMap->TileChanged(ax, ay);
}

void Tile::render(TCOD_console_t con, int vx, int vy) {
    if (!explored)
        BlackGlyph.constrenderAt(con, vx, vy);
    else if (Owner && Owner->InFov(x, y))
        Glyph.renderAt(con, vx, vy);
    else
        DarkGlyph.renderAt(con, vx, vy);
}

void Tile::generate(int T) {
    KORVALIS_CHECK(T >= Water && T <= Tree, "no terrain kind " + std::to_string(T));
    Type = T;
    switch (T) {
    case Water: {
        blocked = true;
        transparent = true;
        Glyph.c = '~';
        Glyph.Color = White;
        Glyph.BGColor = RandomDarkColor();
        const int channel = dice(10, 10, 10);
        Channel(Glyph.BGColor, channel) = uniformb(100, 255);
        break;
    }
    case Sand:
        blocked = false;
        transparent = true;
        Glyph.c = '.';
        Glyph.Color = White;
        Glyph.BGColor = RandomColor();
        Glyph.BGColor.g = uniformb(10, 100);
        break;
    case Ground:
        blocked = false;
        transparent = true;
        Glyph.c = '.';
        Glyph.Color = White;
        Glyph.BGColor = RandomDarkColor();
        break;
    case Peak:
        blocked = true;
        transparent = false;
        Glyph.c = ' ';
        Glyph.Color = White;
        Glyph.BGColor = RandomColor();
        break;
    case Tree:
        blocked = true;
        transparent = false;
        Glyph.c = '#';
        Glyph.Color = Black;
        Glyph.BGColor = RandomColor();
        Glyph.BGColor.g = uniformb(100, 255);
        break;
    }
}

bool IsExploreCandidate(const Tile& t) { return !t.explored && t.transparent && t.useful; }

// --- Map: containers -----------------------------------------------------------------------------

Map::Map(int aMAXX, int aMAXY) : MAXX(aMAXX), MAXY(aMAXY) {
    KORVALIS_CHECK(MAXX > 0 && MAXY > 0, "a map needs cells");
    Internal = TCOD_map_new(MAXX, MAXY);
    // A fresh libtcod map is opaque and blocked everywhere; the mirrors say the same.
    walkGrid = std::make_unique<WalkGrid>();
    walkGrid->Resize(MAXX, MAXY);
    seeThrough.assign(static_cast<size_t>(MAXX) * MAXY, 0);
    changed.assign(static_cast<size_t>(MAXX) * MAXY, 0);
    regions = std::make_unique<WalkRegions>();
    candidates = std::make_unique<ExploreIndex>();
    candidates->Reset(MAXX, MAXY);
    Tiles.assign(MAXX, std::vector<Tile>(MAXY));
    Cache.assign(MAXX, std::vector<std::vector<GameObject*>>(MAXY));
    const Tile floor(nullptr, 0, 0, false, true, FloorGlyph, Water);
    for (int x = 0; x < MAXX; ++x)
        for (int y = 0; y < MAXY; ++y) floor.placeCopyAt(this, x, y);
}

Map::~Map() {
    // Objects go first: units still hold path objects bound to Internal.
    Objects.clear();
    Owned.clear();
    TCOD_map_delete(Internal);
}

void Map::Own(std::unique_ptr<GameObject> object) { Owned.push_back(std::move(object)); }

void Map::FreeDeparted() {
    if (departedSinceFreed == 0) return;
    departedSinceFreed = 0;
    std::erase_if(Owned, [](const std::unique_ptr<GameObject>& object) {
        return object->placedAs != 0 && !object->onMap && object.get() != ThePlayer &&
               object.get() != Shuttle;
    });
}

bool Map::blocked(int x, int y) const {
    if (x < 0 || x >= MAXX || y < 0 || y >= MAXY) return true;
    return Tiles[x][y].blocked;
}

void Map::AddObject(GameObject* O) {
    KORVALIS_CHECK(O->x >= 0 && O->x < MAXX && O->y >= 0 && O->y < MAXY,
                   "object placed outside the map at " + std::to_string(O->x) + "," +
                       std::to_string(O->y));
    Objects.push_back(O);
    clock.push_back(O);
    Cache[O->x][O->y].push_back(O);
    O->onMap = true;
    O->placedAs = ++placements;
}

bool Map::InFov(int x, int y) const {
    if (x < 0 || x >= MAXX || y < 0 || y >= MAXY) return false;
    return Tiles[x][y].lighted;
}

void Map::PlaceTile(const Tile& tile) {
    KORVALIS_CHECK(tile.x >= 0 && tile.x < MAXX && tile.y >= 0 && tile.y < MAXY,
                   "tile outside the map at " + std::to_string(tile.x) + "," +
                       std::to_string(tile.y));
    Tiles[tile.x][tile.y] = tile;
    TileChanged(tile.x, tile.y);
}

void Map::TileChanged(int x, int y) {
    candidates->Set(x, y, IsExploreCandidate(Tiles[x][y]));
    const size_t cell = static_cast<size_t>(x) * MAXY + y;
    if (!changed[cell]) {
        changed[cell] = 1;
        changedCells.push_back(static_cast<int32_t>(cell));
    }
}

// --- Map: terrain mirrors, paths and exploring --------------------------------------------------

void Map::syncCell(int x, int y, Tile& t) {
    const size_t cell = static_cast<size_t>(x) * MAXY + y;
    const bool walk = !t.blocked;
    const uint8_t see = t.transparent;
    const bool walkChanged = walk != walkGrid->At(x, y);
    if (walkChanged || see != seeThrough[cell]) {
        TCOD_map_set_properties(Internal, x, y, see, walk);
        if (walkChanged) {
            regionsStale = true;
            walkGrid->Set(x, y, walk);
        }
        seeThrough[cell] = see;
    }
    const bool candidate = IsExploreCandidate(t);
    if (candidate != candidates->Has(x, y)) candidates->Set(x, y, candidate);
}

void Map::syncChangedCells() {
    for (int32_t cell : changedCells) {
        const int x = cell / MAXY, y = cell % MAXY;
        syncCell(x, y, Tiles[x][y]);
        changed[cell] = 0;
    }
    changedCells.clear();
}

void Map::SyncTerrain() {
    for (int x = 0; x < MAXX; ++x)
        for (int y = 0; y < MAXY; ++y) syncCell(x, y, Tiles[x][y]);
    for (int32_t cell : changedCells) changed[cell] = 0;
    changedCells.clear();
}

void Map::ClearWalkMarks() {
    for (int32_t cell : markedCells) walkGrid->SetMark(cell / MAXY, cell % MAXY, WalkGrid::Open);
    markedCells.clear();
}

void Map::MarkForWalks(int x, int y, uint8_t mark) {
    if (x < 0 || y < 0 || x >= MAXX || y >= MAXY || !walkGrid->At(x, y)) return;
    walkGrid->SetMark(x, y, mark);
    markedCells.push_back(static_cast<int32_t>(x * MAXY + y));
}

bool Map::Reachable(int ox, int oy, int dx, int dy) {
    if (regionsStale) {
        regions->Build(*walkGrid);
        regionsStale = false;
    }
    return regions->Reachable(ox, oy, dx, dy);
}

bool ScanForExploreTarget(const Map& map, int ox, int oy, bool revx, bool revy, int& cx, int& cy) {
    std::vector<int> columns, rows;
    for (int r = 1; r < map.MAXX; ++r) {
        columns.clear();
        rows.clear();
        for (int x = std::max(ox - r, 0); x < std::min(ox + r, map.MAXX); ++x) columns.push_back(x);
        for (int y = std::max(oy - r, 0); y < std::min(oy + r, map.MAXY); ++y) rows.push_back(y);
        if (revx) std::reverse(columns.begin(), columns.end());
        if (revy) std::reverse(rows.begin(), rows.end());
        for (int x : columns)
            for (int y : rows)
                if (IsExploreCandidate(map.Tiles[x][y])) {
                    cx = x;
                    cy = y;
                    return true;
                }
    }
    return false;
}

bool Map::FindExploreTarget(int ox, int oy, bool revx, bool revy, int& cx, int& cy) {
    if (UseLiteralAlgorithms) return ScanForExploreTarget(*this, ox, oy, revx, revy, cx, cy);
    // The index may still list a cell whose flags were edited by hand since the last update;
    // such a cell is dropped when it comes up, and the search goes on.
    while (candidates->Find(ox, oy, revx, revy, cx, cy)) {
        if (IsExploreCandidate(Tiles[cx][cy])) return true;
        candidates->Set(cx, cy, false);
    }
    return false;
}

// --- Map: field of view and drawing -------------------------------------------------------------

void Map::lightCell(int x, int y) {
    Tile& t = Tiles[x][y];
    if (!t.lighted) litCells.push_back(static_cast<int32_t>(x * MAXY + y));
    t.lighted = true;
    t.explored = true;
    candidates->Set(x, y, false);
}

void Map::lightFieldOfView(int vx, int vy, int radius) {
    if (radius <= 0) { // libtcod's unlimited radius: the whole map it is
        TCOD_map_compute_fov(Internal, vx, vy, radius, true, FOV_BASIC);
        for (int x = 0; x < MAXX; ++x)
            for (int y = 0; y < MAXY; ++y)
                if (TCOD_map_is_in_fov(Internal, x, y)) lightCell(x, y);
        return;
    }
    // libtcod casts its rays to the border of the radius' square, clipped to the map, and
    // lights walls only inside it; each call starts from a dark map. The square alone as a map
    // of its own therefore sees the same, at a fraction of the cost of clearing the whole map.
    const int x1 = std::max(vx - radius, 0), x2 = std::min(vx + radius + 1, MAXX);
    const int y1 = std::max(vy - radius, 0), y2 = std::min(vy + radius + 1, MAXY);
    const int w = x2 - x1, h = y2 - y1;
    if (!window || TCOD_map_get_width(window.get()) != w || TCOD_map_get_height(window.get()) != h)
        window.reset(TCOD_map_new(w, h));
    // The cells are written and read in place (libtcod's map struct is in its headers), not
    // with a library call each.
    TCOD_MapCell* cells = window->cells;
    for (int x = x1; x < x2; ++x) {
        const size_t column = static_cast<size_t>(x) * MAXY;
        for (int y = y1; y < y2; ++y) {
            TCOD_MapCell& cell = cells[(x - x1) + (y - y1) * w];
            cell.transparent = seeThrough[column + y];
            cell.walkable = walkGrid->At(x, y);
        }
    }
    TCOD_map_compute_fov(window.get(), vx - x1, vy - y1, radius, true, FOV_BASIC);
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (cells[(x - x1) + (y - y1) * w].fov) lightCell(x, y);
}

void Map::UpdateFov(const std::vector<CrewMember*>& Viewers) {
    // Only the field of view lights cells, so only those it lit last time go dark; only cells
    // placed or changed since (TileChanged) can have new terrain.
    syncChangedCells();
    for (int32_t cell : litCells) Tiles[cell / MAXY][cell % MAXY].lighted = false;
    litCells.clear();
    const int radius = ThePlayer ? ThePlayer->Sight : DefaultSight;
    for (CrewMember* viewer : Viewers)
        if (viewer && viewer->x >= 0 && viewer->x < MAXX && viewer->y >= 0 && viewer->y < MAXY)
            lightFieldOfView(viewer->x, viewer->y, radius);
}

void Map::render(TCOD_console_t con, GameObject* Observer, int width, int height) {
    TCOD_console_clear(con);
    const int x1 = std::max(Observer->x - width / 2, 0);
    const int x2 = std::min(x1 + width, MAXX);
    const int y1 = std::max(Observer->y - height / 2, 0);
    const int y2 = std::min(y1 + height, MAXY);
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y) Tiles[x][y].render(con, x - x1, y - y1);
    for (size_t i = 0; i < Objects.size(); ++i)
        if (Objects[i] != Observer) Objects[i]->render(con, -x1, -y1);
    // Last, so that whoever the view follows is never hidden by what shares its cell.
    if (Observer->OnMap() && Observer->Owner == this) Observer->render(con, -x1, -y1);
    if (SelX >= 0)
        TCOD_console_set_char_background(con, SelX - x1, SelY - y1, SelectionColor, TCOD_BKGND_SET);
}

// --- Map: landing spots
// ---------------------------------------------------------------------------

bool Map::random_freetile(int& x, int& y) {
    // Vault cells are always accepted, walls included, so a vault's interior can be reached.
    do {
        x = uniform(0, MAXX);
        y = uniform(0, MAXY);
    } while (Tiles[x][y].blocked && !Tiles[x][y].vaulted);
    return true;
}

// --- Map: the energy clock -----------------------------------------------------------------------

namespace {
// Where object stands in a list kept in placement order.
std::vector<GameObject*>::iterator Placed(std::vector<GameObject*>& list,
                                          const GameObject* object) {
    auto it =
        std::lower_bound(list.begin(), list.end(), object->PlacedAs(),
                         [](const GameObject* a, uint64_t order) { return a->PlacedAs() < order; });
    return it != list.end() && *it == object ? it : list.end();
}
} // namespace

void Map::runTick() {
    // Those present when the tick begins: newcomers wait for the next tick, and the dead are
    // passed over without disturbing anyone else's turn.
    const std::vector<GameObject*> present = clock;
    for (GameObject* object : present) {
        // The turn that lost the game is the last: nobody after it in this tick acts.
        if (!GameGoesOn()) break;
        if (!object->OnMap()) continue;
        ++object->Energy;
        if (object == ThePlayer || object->Energy < 0) continue;
        acting = object;
        NoteClock(*object, ClockMoment::TurnBegins);
        object->process();
        NoteClock(*object, ClockMoment::TurnEnds);
        if (object->idleTurns && object->OnMap() && !object->offClock) takeOffClock(object);
    }
    acting = nullptr;
    // One pass for all who went idle this tick: erasing each from the middle of the list would
    // cost a planet full of treasure the square of its size on its first tick.
    if (leftClock) {
        std::erase_if(clock, [](const GameObject* object) { return object->offClock; });
        leftClock = false;
    }
    ++ticksRun;
    TargetMode = TTargetMode::None;
    SelX = -1;
}

void Map::takeOffClock(GameObject* object) {
    // Stays listed until the tick ends; the tick walks its own copy of the list meanwhile.
    leftClock = true;
    object->offClock = true;
    object->offClockSince = ticksRun + 1; // this tick's energy it has
}

void Map::settleEnergy(GameObject* object) const {
    // During a tick, those before the one acting have had their turn, and their energy.
    const bool hadThisTurn = acting && object->PlacedAs() < acting->PlacedAs();
    object->Energy += static_cast<int32_t>(ticksRun - object->offClockSince + hadThisTurn);
    object->offClockSince = ticksRun + hadThisTurn;
}

void Map::settleEnergies() {
    for (GameObject* object : Objects)
        if (object->offClock) settleEnergy(object);
}

void Map::Tick() {
    runTick();
    settleEnergies();
}

void Map::Leave(GameObject* object) {
    ++departedSinceFreed;
    if (object->offClock) {
        settleEnergy(object);
    } else {
        auto it = Placed(clock, object);
        if (it != clock.end()) clock.erase(it);
    }
    auto listed = Placed(Objects, object);
    if (listed == Objects.end()) listed = std::find(Objects.begin(), Objects.end(), object);
    if (listed != Objects.end()) Objects.erase(listed);
}

void Map::process_all() {
    if (ThePlayer) {
        // A character that died during its own action no longer gains energy on this map; the
        // clock stops rather than wait for it forever. A lost game stops it at once: no tick
        // after the one the game was lost in.
        while (ThePlayer->Energy < 0 && ThePlayer->OnMap() && ThePlayer->Owner == this &&
               GameGoesOn())
            runTick();
        settleEnergies();
        if (!GameGoesOn()) return;
        ThePlayer->timedprocess();
    }
    if (!GameGoesOn()) return;
    UpdateFov(LandedCrew);
    if (AllPanic && !ConfirmReturn && Shuttle) {
        const bool gathered =
            std::all_of(LandedCrew.begin(), LandedCrew.end(), [](const CrewMember* member) {
                return (member->Who && member->Who->dead) || distance(member, Shuttle) <= 1;
            });
        if (gathered) ConfirmReturn = true;
    }
}
