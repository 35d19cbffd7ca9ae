// Hidden traps of the vaults and the fumes clouds they release.
#pragma once

#include "gameobjects.h"

class Element;

class Trap : public GameObject {
  public:
    int damage = 0;
    Element* elem = nullptr;
    bool active = false;

    Trap(Map* aMap, int ax, int ay, Sym aSym);
    std::string Description() override;

    // A trap shows itself as '^' once it has struck or was made to be seen.
    bool Revealed() const { return Glyph.c == RevealedChar; }
    void Reveal() { Glyph.c = RevealedChar; }
    static constexpr unsigned char RevealedChar = '^';
};

class DemoTrap : public Trap {
  public:
    DemoTrap(Map* aMap, int ax, int ay);
    bool blockmove(GameObject* Whom) override;
};

class ExplosiveTrap : public Trap {
  public:
    ExplosiveTrap(Map* aMap, int ax, int ay);
    bool blockmove(GameObject* Whom) override;
};

class TriggerTrap : public Trap {
  public:
    bool triggered = false;
    TriggerTrap(Map* aMap, int ax, int ay);
    bool blockmove(GameObject* Whom) override;
};

class FumesTrap : public Trap {
  public:
    TCOD_color_t FumeColor{0, 0, 0};
    FumesTrap(Map* aMap, int ax, int ay);
    bool blockmove(GameObject* Whom) override;
    std::string Description() override;
    void process() override;
};

class Fumes : public GameObject {
  public:
    // The trap may be disarmed, and freed, while its clouds still drift: they keep what they
    // strike with.
    Ref<FumesTrap> MyTrap;
    Element* elem = nullptr;
    int damage = 0;
    int Live = 5;

    explicit Fumes(FumesTrap* aOwner);
    bool blockmove(GameObject* Whom) override;
    void process() override;
    std::string Description() override;
};

Trap* RandomTrap(Map* aMap, int ax, int ay);
