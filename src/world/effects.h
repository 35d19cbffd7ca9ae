// Lasting conditions that befall crew members: one shared instance of each kind, acting when it
// strikes, on every turn, and on the flight home.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "meta.h"

class CrewMember;
class Man;

class Effect {
  public:
    virtual ~Effect() = default;
    virtual int32_t Chance() const;
    virtual std::string name() const = 0;
    virtual std::string action() const = 0;
    virtual std::string description() const = 0;
    virtual void apply(CrewMember* victim);
    virtual void applyFinal(Man* person);
    virtual bool process(CrewMember* victim);
};

#define KORVALIS_EFFECT(Kind)                                                                      \
    class Kind : public Effect {                                                                   \
      public:                                                                                      \
        int32_t Chance() const override;                                                           \
        std::string name() const override;                                                         \
        std::string action() const override;                                                       \
        std::string description() const override;                                                  \
        void apply(CrewMember* victim) override;                                                   \
        void applyFinal(Man* person) override;                                                     \
        bool process(CrewMember* victim) override;                                                 \
    }

KORVALIS_EFFECT(Death);
KORVALIS_EFFECT(Unconsciousness);
KORVALIS_EFFECT(Zombification);
KORVALIS_EFFECT(Confused);
KORVALIS_EFFECT(Blind);
KORVALIS_EFFECT(Mutated);
KORVALIS_EFFECT(RestoreMind);
KORVALIS_EFFECT(DamageMind);
KORVALIS_EFFECT(Doomed);
KORVALIS_EFFECT(Wounded);
KORVALIS_EFFECT(Panic);

#undef KORVALIS_EFFECT

extern std::unordered_map<std::type_index, std::unique_ptr<Effect>> AllEffects;

void AddEff(std::unique_ptr<Effect> effect);
void InitEffects();
Effect* RandomEffect();
// The registered instance of a kind; a kind missing from the registry stops the program.
Effect* FindEffect(const std::type_info& kind);
template <class E> Effect* FindEffect() { return FindEffect(typeid(E)); }
