// Everything that stands on a planet: the base object with its one movement rule, treasure, and
// plain described objects such as the shuttle and map-less target markers.
#pragma once

#include <libtcod.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "glyph.h"
#include "meta.h"

class Map;
class GameObject;
class Unit;

// A reference to a game object that reads as gone once the object is freed: the slot the object
// holds in the table of living objects, and the slot's generation when the reference was made.
// A freed object's slot takes a new generation, so no reference made before can reach whatever
// object takes the slot next. Whatever outlives a frame and may outlive the object it names
// (the screens, the books, the soak's players) holds one of these, never a plain pointer.
class ObjectRef {
  public:
    ObjectRef() = default;
    explicit ObjectRef(const GameObject* object);
    // The object, or nullptr once it has been freed (or for a reference to nothing).
    GameObject* get() const;
    // Never the same for two objects of one run, freed ones included.
    uint64_t Key() const { return uint64_t(generation) << 32 | slot; }
    bool operator==(const ObjectRef&) const = default;

  private:
    uint32_t slot = 0, generation = 0;
};

// The same, for an object known to be a T.
template <class T> class Ref {
  public:
    Ref() = default;
    explicit Ref(const T* object) : ref(object) {}
    T* get() const { return static_cast<T*>(ref.get()); }
    uint64_t Key() const { return ref.Key(); }

  private:
    ObjectRef ref;
};

// The energy a step costs, and so the measure of every other action's time.
constexpr int StepCost = 50;

class GameObject {
  public:
    int32_t x = 0, y = 0;
    Sym Glyph;
    Map* Owner = nullptr;
    int32_t Energy = 0;

    // The object belongs to aMap but is not yet on it: Spawn places it (Map::AddObject) once it is
    // whole and hands it to the map, which owns it from then on.
    GameObject(Map* aMap, int ax, int ay, Sym aGlyph);
    virtual ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    virtual bool blockmove(GameObject* mover) = 0;
    // The object's turn; this one does nothing (and lets the clock know it).
    virtual void process();
    virtual bool step(int dx, int dy);
    virtual void render(TCOD_console_t con, int dx, int dy);
    virtual std::string Description() = 0;
    virtual void die();
    // Told by an object leaving the map, so that whoever was after it lets go at once (a unit
    // drops it as its target).
    virtual void Forget(const GameObject* gone);

    // False once the object has left its map through die.
    bool OnMap() const { return onMap; }
    // Moves the object to (nx, ny), keeping its cell-list entry in step. No checks, no cost.
    void Relocate(int nx, int ny);
    // Later placements have larger numbers: the order of the map's Objects.
    uint64_t PlacedAs() const { return placedAs; }

  private:
    bool onMap = false;
    uint64_t placedAs = 0;
    uint32_t slot = 0; // in the table of living objects, for ObjectRef
    // The units whose target this is, told when it dies; kept by Unit::SetTarget.
    std::vector<Unit*> aimedBy;
    friend class ObjectRef;
    friend class Unit;
    // Set when a turn reached GameObject::process, which does nothing: such an object has
    // nothing to do on any turn, and the clock stops visiting it (see Map::Tick).
    bool idleTurns = false;
    bool offClock = false;
    int64_t offClockSince = 0; // the first tick whose energy it has not been given yet
    friend class Map;
};

// The actions whose energy cost is fixed, for whoever keeps the books of the energy clock. A
// hunter choosing its prey sets its energy to a fixed debt instead of paying a cost.
enum class EnergyAction {
    Step,
    SwappedAside,
    NoRule,
    NoTarget,
    Strike,
    HuntChosen,
    Follow,
    Recall,
    CarefulSkill,
    Shot,
    WoundPain,
    LyingUnconscious,
    Fumes,
};
// Told of each such action with the actor's energy before and after it; none listens in a game
// (the soak's books do).
using EnergyWatcher = void (*)(const GameObject& actor, EnergyAction action, int32_t before,
                               int32_t after);
extern EnergyWatcher WatchEnergy;
inline void NoteEnergy(const GameObject& actor, EnergyAction action, int32_t before) {
    if (WatchEnergy) WatchEnergy(actor, action, before, actor.Energy);
}

// The moments of the clock that books kept from outside the actions watch: a turn given, the
// turn over, an object leaving its map. None listens in a game.
enum class ClockMoment { TurnBegins, TurnEnds, Left };
using ClockWatcher = void (*)(const GameObject& object, ClockMoment moment);
extern ClockWatcher WatchClock;
inline void NoteClock(const GameObject& object, ClockMoment moment) {
    if (WatchClock) WatchClock(object, moment);
}

// Chebyshev distance.
int32_t distance(const GameObject* a, const GameObject* b);

// Constructs a placed object and hands it to its map, which owns it from then on.
template <class T, class... Args> T* Spawn(Args&&... args);

class LootObject : public GameObject {
  public:
    int32_t Value = 0;
    LootObject(Map* aMap, int ax, int ay);
    bool blockmove(GameObject* mover) override;
};

class NormalLoot : public LootObject {
  public:
    NormalLoot(Map* aMap, int ax, int ay);
    std::string Description() override;
};

class NiceLoot : public LootObject {
  public:
    static const char Items[21];
    NiceLoot(Map* aMap, int ax, int ay);
    std::string Description() override;
};

class CustomGameObject : public GameObject {
  public:
    std::string FDesc;
    CustomGameObject(Map* aMap, int ax, int ay, Sym aGlyph, std::string description);
    CustomGameObject(Map* aMap, int ax, int ay);
    bool blockmove(GameObject* mover) override;
    void render(TCOD_console_t con, int dx, int dy) override;
    std::string Description() override;
};

#include "map.h"

template <class T, class... Args> T* Spawn(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    KORVALIS_CHECK(raw->Owner != nullptr, "Spawn of an object without a map");
    raw->Owner->AddObject(raw);
    raw->Owner->Own(std::move(object));
    return raw;
}

template <class Wanted>
GameObject* Map::FirstObjectNear(const GameObject* center, int range, Wanted wanted) const {
    const auto near = [&](const GameObject* object) { return distance(object, center) < range; };
    const int x1 = std::max(center->x - range + 1, 0), x2 = std::min(center->x + range, MAXX);
    const int y1 = std::max(center->y - range + 1, 0), y2 = std::min(center->y + range, MAXY);
    // Few objects: walking them all is the quicker way to the same answer.
    if (x1 >= x2 || y1 >= y2 || Objects.size() <= static_cast<size_t>((x2 - x1) * (y2 - y1))) {
        for (GameObject* object : Objects)
            if (near(object) && wanted(object)) return object;
        return nullptr;
    }
    GameObject* first = nullptr;
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y)
            for (GameObject* object : Cache[x][y])
                if ((!first || object->PlacedAs() < first->PlacedAs()) && wanted(object))
                    first = object;
    return first;
}
