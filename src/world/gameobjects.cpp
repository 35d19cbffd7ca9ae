// The base of everything on a planet — its one movement rule, leaving the map, drawing — and the
// simple objects: vessari treasure and plain described things such as the shuttle.
#include "gameobjects.h"

#include <algorithm>
#include <cstdlib>

#include "ai.h"
#include "crew.h"
#include "events.h"
#include "expedition.h"
#include "gamestate.h"
#include "map.h"
#include "messages.h"
#include "people.h"

namespace {
void Unlist(std::vector<GameObject*>& cell, const GameObject* object) {
    auto it = std::find(cell.begin(), cell.end(), object);
    if (it == cell.end()) return;
    *it = cell.back();
    cell.pop_back();
}
} // namespace

namespace {
// The table of living objects behind ObjectRef. Never destroyed: objects owned by module-level
// state are freed at exit, after any static table would be gone.
struct ObjectTable {
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 names nothing
    std::vector<uint32_t> free;
};

ObjectTable& Table() {
    static auto* table = new ObjectTable;
    return *table;
}

uint32_t TakeSlot(GameObject* object) {
    ObjectTable& table = Table();
    if (table.free.empty()) {
        table.slots.push_back({object, 1});
        return static_cast<uint32_t>(table.slots.size() - 1);
    }
    const uint32_t slot = table.free.back();
    table.free.pop_back();
    table.slots[slot].object = object;
    return slot;
}

void GiveBackSlot(uint32_t slot) {
    ObjectTable& table = Table();
    table.slots[slot].object = nullptr;
    ++table.slots[slot].generation;
    table.free.push_back(slot);
}
} // namespace

ObjectRef::ObjectRef(const GameObject* object) {
    if (!object) return;
    slot = object->slot;
    generation = Table().slots[slot].generation;
}

GameObject* ObjectRef::get() const {
    const ObjectTable& table = Table();
    if (slot == 0 || table.slots[slot].generation != generation) return nullptr;
    return table.slots[slot].object;
}

EnergyWatcher WatchEnergy = nullptr;
ClockWatcher WatchClock = nullptr;

// --- GameObject ----------------------------------------------------------------------------------

GameObject::GameObject(Map* aMap, int ax, int ay, Sym aGlyph)
    : x(ax), y(ay), Glyph(aGlyph), Owner(aMap), slot(TakeSlot(this)) {}

GameObject::~GameObject() {
    // A map dropped whole frees its objects in any order: whichever goes first unlinks the pair.
    for (Unit* unit : aimedBy) unit->FTarget = nullptr;
    GiveBackSlot(slot);
}

void GameObject::Forget(const GameObject*) {}

void GameObject::process() { idleTurns = true; }

bool GameObject::step(int dx, int dy) {
    if (!Owner || Owner->blocked(x + dx, y + dy)) return false;
    const int nx = x + dx, ny = y + dy;
    // Everyone standing there when the step begins is asked once, even when an answer changes
    // the cell (a treasure picked up, a comrade swapped aside); whoever has left the map since
    // (killed by a trap on the way) has nothing more to say.
    const std::vector<GameObject*> standing = Owner->Cache[nx][ny];
    int refusals = 0;
    // Once one of them has lost the game, the others are not asked.
    for (GameObject* other : standing)
        if (GameGoesOn() && other->OnMap() && other->blockmove(this)) ++refusals;
    // A mover killed by what it walked into stays where it fell.
    if (refusals != 0 || !OnMap()) return false;
    Relocate(nx, ny);
    const int32_t before = Energy;
    Energy -= StepCost;
    NoteEnergy(*this, EnergyAction::Step, before);
    return true;
}

void GameObject::render(TCOD_console_t con, int dx, int dy) {
    if (Owner && Owner->InFov(x, y)) Glyph.renderAt(con, x + dx, y + dy);
}

void GameObject::die() {
    if (!onMap || !Owner) return;
    Map* map = Owner;
    Unlist(map->Cache[x][y], this);
    map->Leave(this);
    onMap = false;
    NoteClock(*this, ClockMoment::Left);
    // Those after it let go at once; from a copy, since letting go edits the list.
    const std::vector<Unit*> aimers = aimedBy;
    for (Unit* unit : aimers) unit->Forget(this);
    if (map->Selected == this) map->Selected = nullptr;
    if (TheMap && TheMap->Selected == this) TheMap->Selected = nullptr;
}

void GameObject::Relocate(int nx, int ny) {
    if (onMap && Owner) {
        Unlist(Owner->Cache[x][y], this);
        Owner->Cache[nx][ny].push_back(this);
    }
    x = nx;
    y = ny;
}

int32_t distance(const GameObject* a, const GameObject* b) {
    return std::max(std::abs(a->x - b->x), std::abs(a->y - b->y));
}

// --- Treasure ------------------------------------------------------------------------------------

LootObject::LootObject(Map* aMap, int ax, int ay) : GameObject(aMap, ax, ay, LootGlyph) {}

// Only crew members (the player's character and zombies included) carry treasure off; it never
// stands in anyone's way.
bool LootObject::blockmove(GameObject* mover) {
    auto* member = dynamic_cast<CrewMember*>(mover);
    if (OnMap() && member) {
        Loot += Value;
        if (member->Who)
            Log(member->Who->name + " picked up vessari treasure worth " + std::to_string(Value) +
                "$");
        GameEvent picked{GameEventKind::TreasurePickedUp};
        picked.Who = member->Who;
        picked.Amount = Value;
        RaiseGameEvent(picked);
        die();
    }
    return false;
}

NormalLoot::NormalLoot(Map* aMap, int ax, int ay) : LootObject(aMap, ax, ay) {
    Glyph.Color = RandomColor();
    Value = uniform(10, 100);
}

std::string NormalLoot::Description() {
    return "Common vessari \ndevices\n approx. cost: " + std::to_string(Value);
}

const char NiceLoot::Items[21] = {'!', '$', '&',  '*', '(',  ')', '_', '+', '~', '-', '=',
                                  '/', '?', '\\', '|', '\'', '"', ';', ':', '<', '>'};

NiceLoot::NiceLoot(Map* aMap, int ax, int ay) : LootObject(aMap, ax, ay) {
    Glyph.c = static_cast<unsigned char>(Items[uniform(0, 21)]);
    Value = uniform(10, 100) * 1000;
}

std::string NiceLoot::Description() {
    return "Unknown vessari \nartifact\n approx. cost > " + std::to_string(Value / 2);
}

// --- Described objects ---------------------------------------------------------------------------

CustomGameObject::CustomGameObject(Map* aMap, int ax, int ay, Sym aGlyph, std::string description)
    : GameObject(aMap, ax, ay, aGlyph), FDesc(std::move(description)) {}

CustomGameObject::CustomGameObject(Map* aMap, int ax, int ay)
    : CustomGameObject(aMap, ax, ay, EmptyGlyph, std::string()) {}

bool CustomGameObject::blockmove(GameObject*) { return true; }

// Once seen, the shuttle stays on screen whether or not anyone is looking.
void CustomGameObject::render(TCOD_console_t con, int dx, int dy) {
    if (Owner && Owner->Tiles[x][y].explored) Glyph.renderAt(con, x + dx, y + dy);
}

std::string CustomGameObject::Description() { return FDesc; }
