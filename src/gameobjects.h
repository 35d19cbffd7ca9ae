// Everything that stands on a planet: the base object with its one movement rule, treasure, and
// plain described objects such as the shuttle and map-less target markers.
#pragma once

#include <libtcod.h>

#include <cstdint>
#include <memory>
#include <string>

#include "glyph.h"
#include "meta.h"

class Map;

class GameObject {
  public:
    int32_t x = 0, y = 0;
    Sym Glyph;
    Map* Owner = nullptr;
    int32_t Energy = 0;

    // With a map the object is placed on it (Map::AddObject); create placed objects through Spawn
    // so the map also owns them.
    GameObject(Map* aMap, int ax, int ay, Sym aGlyph);
    virtual ~GameObject() = default;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    virtual bool blockmove(GameObject* mover) = 0;
    virtual void process();
    virtual bool step(int dx, int dy);
    virtual void render(TCOD_console_t con, int dx, int dy);
    virtual std::string Description() = 0;
    virtual void die();

    // False once the object has left its map through die.
    bool OnMap() const { return onMap; }
    // Moves the object to (nx, ny), keeping its cell-list entry in step. No checks, no cost.
    void Relocate(int nx, int ny);

  private:
    bool onMap = false;
    friend class Map;
};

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
    raw->Owner->Own(std::move(object));
    return raw;
}
