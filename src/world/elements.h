// Harmful elements: effect rules that fire as health falls, the element table
// built from built-in elements and the three element files, and the bites.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "damage.h"

class Effect;
class CrewMember;

class EffectRule {
  public:
    Effect* effect = nullptr;
    int32_t AtLevel = 0;

    EffectRule(Effect* aEffect, int32_t aAtLevel);
    // A random effect, then a level of 20 … 79.
    EffectRule();
    virtual ~EffectRule() = default;
    EffectRule(const EffectRule&) = default;
    EffectRule& operator=(const EffectRule&) = default;
    virtual bool Apply(CrewMember* victim, int kind);
};

class Element {
  public:
    std::string name;
    std::string action;
    int32_t DamageType = Phys;
    std::vector<EffectRule> Rules;
    int32_t Chance = 0;

    Element(std::string aName, std::string aAction, int32_t aDamageType, int32_t aChance,
            std::vector<EffectRule> aRules);
    // Random damage kind and one or two random rules.
    Element(std::string aName, int32_t aChance);
    virtual ~Element() = default;
    virtual void Strike(CrewMember* victim, int32_t damage);
    virtual std::string FullDesc() const;
};

extern std::vector<EffectRule> GenericRules[3];
extern std::vector<std::unique_ptr<Element>> AllElements;
extern Element* ZombieBite;
extern Element* MonsterBite;

// Reads .\elements1.txt, .\elements2.txt and .\elements.txt from the working directory (the
// effects must exist). Throws DataError.
void InitElements();
// One element file's lines (CheckedText), for InitElements, tests and fuzzers; fileName only names
// the file in errors.
std::vector<std::string> ParseElementLines(const std::string& text, const std::string& fileName);
// The same from the three files' lines, for tests and fuzzers.
void BuildElements(const std::vector<std::string>& firstWords,
                   const std::vector<std::string>& secondWords,
                   const std::vector<std::string>& names);
// By weight, a binary search over the table's running weights (AllElements is built only by
// BuildElements).
Element* RandomElement();

// The most compound elements the two word files may make together (1024 × 1024).
constexpr size_t MAX_COMPOUND_ELEMENTS = size_t{1} << 20;

// Each build keeps the tables it replaces, since traps and monsters of a planet made before may
// still strike with them. With no such planet left (a fuzzer between inputs), they can go.
void DropRetiredElements();
