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

// Defines the interface of a condition, its kinds, and the registry that owns one object per kind.
// An element's rule holds a plain pointer to such an object and calls its apply once a victim's
// health is low enough and a roll succeeds. One object serves all victims, so the kinds have no
// fields: whatever differs between victims must live in the victim. The registry has to be filled
// before the element table is built, since the built-in rules look their kinds up in it.
class CrewMember;
class Man;

class Effect {
  public:
    // Virtual because the registry destroys each kind through a pointer to Effect.
    virtual ~Effect() = default;
    virtual int32_t Chance() const;
    // Serves as the kind's identity: EffectRule::Apply compares names, not pointers, with the
    // victim's present effects and gives up on a match, so two kinds sharing a name would shut
    // each other out.
    virtual std::string name() const = 0;
    virtual std::string action() const = 0;
    virtual std::string description() const = 0;
    // EffectRule::Apply calls this after its loop over the victim's Effects has ended, so an
    // override may change that list. If it loses the game, Element::Strike tries no further rules.
    virtual void apply(CrewMember* victim);
    virtual void applyFinal(Man* person);
    virtual bool process(CrewMember* victim);
};

// Each kind overrides only what it does differently from Effect.
class Death : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    // The generic physical rule has level 5: at health 3 a roll of 1 to 4 must be below 2, one
    // chance in four; at health 4 it must be below 1, so nothing happens.
    void apply(CrewMember* victim) override;
    void applyFinal(Man* person) override;
};

class Unconsciousness : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    void apply(CrewMember* victim) override;
    void applyFinal(Man* person) override;
    bool process(CrewMember* victim) override;
};

// The zombie bite carries this at level 100: at physical health 60 the roll of 1 to 99 must be
// below 40, so 39 rolls in 99 succeed.
class Zombification : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    void apply(CrewMember* victim) override;
};

class Confused : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    void apply(CrewMember* victim) override;
    void applyFinal(Man* person) override;
};

class Blind : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    void apply(CrewMember* victim) override;
    void applyFinal(Man* person) override;
};

class Mutated : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    void applyFinal(Man* person) override;
};

class RestoreMind : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    void apply(CrewMember* victim) override;
};

class DamageMind : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    void apply(CrewMember* victim) override;
};

class Doomed : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    void applyFinal(Man* person) override;
};

class Wounded : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    void applyFinal(Man* person) override;
    bool process(CrewMember* victim) override;
};

class Panic : public Effect {
  public:
    int32_t Chance() const override;
    std::string name() const override;
    std::string action() const override;
    std::string description() const override;
    void apply(CrewMember* victim) override;
};

// Owns the effects; rules, even those of retired elements, keep raw pointers into it, so removing
// or replacing an entry would leave them dangling.
extern std::unordered_map<std::type_index, std::unique_ptr<Effect>> AllEffects;

void AddEff(std::unique_ptr<Effect> effect);
void InitEffects();
Effect* RandomEffect();
// The registered instance of a kind; a kind missing from the registry stops the program.
Effect* FindEffect(const std::type_info& kind);
template <class E> Effect* FindEffect() { return FindEffect(typeid(E)); }
