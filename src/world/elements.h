// Harmful elements: effect rules that fire as health falls, the element table
// built from built-in elements and the three element files, and the bites.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "damage.h"
#include "messages.h"
#include "people.h"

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
// A strike is logged as "<person>  hit by <element>, health damaged": with the longest name a
// person has and the longest damage, an element name of at most this fills one row of the log
// window (77 - 11 - 25 = 41).
constexpr size_t MAX_ELEMENT_NAME_LENGTH =
    MessageLog::WindowColumns - MAX_NAME_LENGTH - (sizeof("  hit by , health damaged") - 1);
// A compound is "<first> <second>": two parts of at most this make one of at most the above.
constexpr size_t MAX_ELEMENT_PART_LENGTH = (MAX_ELEMENT_NAME_LENGTH - 1) / 2;
// Every pair of parts makes an element, a few hundred bytes each: at most this many compounds
// (256 x 256) build in a few hundredths of a second and about twenty megabytes, and a name file
// or a part file of more lines than this is refused as well.
constexpr size_t MAX_COMPOUND_ELEMENTS = size_t{1} << 16;
constexpr size_t MAX_NAMED_ELEMENTS = 4096;

// What an element file holds: the parts of the compounds (elements1.txt, elements2.txt) or whole
// names (elements.txt).
enum class ElementLines { Parts, Names };
// One element file's lines (CheckedText), for InitElements, tests and fuzzers: each at most
// MAX_ELEMENT_PART_LENGTH or MAX_ELEMENT_NAME_LENGTH long, at most MAX_COMPOUND_ELEMENTS parts or
// MAX_NAMED_ELEMENTS names, else a DataError naming the line; fileName only names the file.
std::vector<std::string> ParseElementLines(const std::string& text, const std::string& fileName,
                                           ElementLines kind);
// The same from the three files' lines, for tests and fuzzers.
void BuildElements(const std::vector<std::string>& firstWords,
                   const std::vector<std::string>& secondWords,
                   const std::vector<std::string>& names);
// By weight, a binary search over the table's running weights (AllElements is built only by
// BuildElements).
Element* RandomElement();

// Each build keeps the tables it replaces, since traps and monsters of a planet made before may
// still strike with them. With no such planet left (a fuzzer between inputs), they can go.
void DropRetiredElements();
