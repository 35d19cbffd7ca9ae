// Crew members — the bodies on a planet of the persons who came along — and the planet's
// monsters.
#pragma once

#include <vector>

#include "ai.h"
#include "harm.h"

class Man;
class Effect;
class Element;

class CrewMember : public Unit {
  public:
    Man* Who = nullptr;
    int32_t Health[3] = {0, 0, 0};
    int32_t exhausted = 0;
    std::vector<Effect*> Effects;
    std::vector<CrewMember*> Carried;
    // What harmed the member last: the cause told when it falls.
    Harm LastHarm;

    CrewMember(Map* aMap, int ax, int ay, Man* person);

    bool blockmove(GameObject* mover) override;
    void process() override;
    bool step(int dx, int dy) override;
    std::string Description() override;
    void die() override;

    virtual void Damaged(int t, int32_t a);
    virtual void Order(const std::type_info& kind);
    virtual bool IsOk() const;

    // A member's state shows in its look: '%' lying unconscious, 'Z' turned zombie.
    bool IsUnconscious() const { return Glyph.c == UnconsciousChar; }
    bool IsZombie() const { return Glyph.c == ZombieChar; }
    void LieDown() { Glyph.c = UnconsciousChar; }
    void TurnZombie() { Glyph.c = ZombieChar; }
    static constexpr unsigned char UnconsciousChar = '%';
    static constexpr unsigned char ZombieChar = 'Z';

    template <class R> void Order() { Order(typeid(R)); }

  protected:
    // Takes every unconscious comrade within reach into Carried, once each.
    void PickUpFallen();
};

// Takes member out of the Carried list of every crew member on its map: the dead and the turned
// are carried by nobody.
void ForgetCarried(CrewMember* member);

class DemoUnit : public Unit {
  public:
    Element* elem = nullptr;

    DemoUnit(Map* aMap, int ax, int ay);
    std::string Description() override;
    void process() override;
};
