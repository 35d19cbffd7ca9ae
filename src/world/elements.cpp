// Effect rules, elements and the element table with its two bites, built from
// the built-in elements and the three element files.
#include "elements.h"

#include "crew.h"
#include "datafile.h"
#include "effects.h"
#include "events.h"
#include "gamestate.h"
#include "harm.h"
#include "messages.h"
#include "meta.h"
#include "people.h"

std::vector<EffectRule> GenericRules[3];
std::vector<std::unique_ptr<Element>> AllElements;
Element* ZombieBite = nullptr;
Element* MonsterBite = nullptr;

namespace {
std::unique_ptr<Element> zombieBite;
std::unique_ptr<Element> monsterBite;
// Elements of an earlier build. Traps and monsters of a planet made before a reload still strike
// with them, so they are kept until the program ends.
std::vector<std::unique_ptr<Element>> retired;
// The running weights of AllElements: traps draw from the table by the thousand.
CumulativeWeights elementWeights;

void RetireTables() {
    for (auto& table : GenericRules) table.clear();
    for (auto& element : AllElements) retired.push_back(std::move(element));
    AllElements.clear();
    if (zombieBite) retired.push_back(std::move(zombieBite));
    if (monsterBite) retired.push_back(std::move(monsterBite));
    ZombieBite = nullptr;
    MonsterBite = nullptr;
}

void BuildGenericRules() {
    GenericRules[Phys] = {
        {FindEffect<Death>(), 5}, {FindEffect<Unconsciousness>(), 25}, {FindEffect<Wounded>(), 50}};
    GenericRules[Psy] = {{FindEffect<Unconsciousness>(), 30}, {FindEffect<Confused>(), 50}};
    GenericRules[Will] = {{FindEffect<Panic>(), 5}};
}

void AddBuiltIn(const char* name, const char* action, TDamage kind, int32_t chance, Effect* effect,
                int32_t level) {
    AllElements.push_back(std::make_unique<Element>(name, action, kind, chance,
                                                    std::vector<EffectRule>{{effect, level}}));
}

void BuildBuiltInElements() {
    AddBuiltIn("Fire", "burned with fire", Phys, 10, FindEffect<RestoreMind>(), 100);
    AddBuiltIn("Radiation", "irradiated", Phys, 10, FindEffect<Doomed>(), 40);
    AddBuiltIn("Fungus", "affected by fungi spores", Psy, 2, FindEffect<Doomed>(), 20);
    AddBuiltIn("Ooze", "splashed by ooze", Phys, 2, FindEffect<Mutated>(), 40);
    AddBuiltIn("Explosion", "hit by explosion", Phys, 20, FindEffect<Confused>(), 70);
    AddBuiltIn("Ultrasonic", " shocked with a ultrasonic", Psy, 2, FindEffect<Panic>(), 70);
}

void BuildBites() {
    zombieBite =
        std::make_unique<Element>("Zombie bite", "biten to the blood", Phys, 0,
                                  std::vector<EffectRule>{{FindEffect<Zombification>(), 100}});
    ZombieBite = zombieBite.get();
    // Drawn once: every monster of the run bites with the same rule.
    std::vector<EffectRule> biteRules;
    biteRules.emplace_back();
    monsterBite = std::make_unique<Element>("bite", "biten by a monster", Phys, 2, biteRules);
    MonsterBite = monsterBite.get();
}
} // namespace

// --- EffectRule -------------------------------------------------------------------------------

EffectRule::EffectRule(Effect* aEffect, int32_t aAtLevel) : effect(aEffect), AtLevel(aAtLevel) {}

EffectRule::EffectRule() {
    effect = RandomEffect();
    AtLevel = uniform(20, 80);
}

// The further the health has fallen below the rule's level, the likelier the effect; at or above
// the level never, at 0 or below always.
bool EffectRule::Apply(CrewMember* victim, int kind) {
    for (const Effect* present : victim->Effects)
        if (present->name() == effect->name()) return false;
    const int64_t health = victim->Health[kind];
    if (AtLevel <= health) return false;
    const int64_t roll = uniform(1, AtLevel);
    if (roll >= AtLevel - health) return false;
    effect->apply(victim);
    return true;
}

// --- Element ----------------------------------------------------------------------------------

Element::Element(std::string aName, std::string aAction, int32_t aDamageType, int32_t aChance,
                 std::vector<EffectRule> aRules)
    : name(std::move(aName)), action(std::move(aAction)), DamageType(aDamageType),
      Rules(std::move(aRules)), Chance(aChance) {}

Element::Element(std::string aName, int32_t aChance) : name(std::move(aName)), Chance(aChance) {
    action = " hit by " + name;
    DamageType = uniform(0, 3);
    const int ruleCount = uniform(2, 4) - 1;
    for (int i = 0; i < ruleCount; ++i) Rules.emplace_back();
}

void Element::Strike(CrewMember* victim, int32_t damage) {
    NoteStrike(victim, *this);
    if (damage > 0) {
        Log(victim->Who->name + " " + action + ", " + DamageActionNames[DamageType]);
        GameEvent struck{GameEventKind::Struck};
        struck.Who = victim->Who;
        struck.StruckBy = this;
        struck.Amount = damage;
        struck.DamageKind = DamageType;
        RaiseGameEvent(struck);
    }
    victim->Damaged(DamageType, damage);
    // The element's own rules get their chance even from a harmless touch, though not after a
    // blow that lost the game: that was its last deed.
    for (size_t i = 0; i < Rules.size() && GameGoesOn(); ++i) Rules[i].Apply(victim, DamageType);
}

std::string Element::FullDesc() const {
    std::string causes;
    for (const EffectRule& rule : Rules) causes += rule.effect->name() + ", ";
    return name + "\n" + "Damage type: " + DamageNames[DamageType] + "\n" + "Causes: " + causes +
           "\n";
}

// --- the table --------------------------------------------------------------------------------

void BuildElements(const std::vector<std::string>& firstWords,
                   const std::vector<std::string>& secondWords,
                   const std::vector<std::string>& names) {
    RetireTables();
    BuildGenericRules();
    BuildBuiltInElements();
    BuildBites();
    for (const std::string& first : firstWords)
        for (const std::string& second : secondWords)
            AllElements.push_back(std::make_unique<Element>(first + " " + second, 1));
    for (const std::string& name : names) AllElements.push_back(std::make_unique<Element>(name, 2));
    elementWeights = CumulativeWeights(AllElements);
}

void DropRetiredElements() { retired.clear(); }

std::vector<std::string> ParseElementLines(const std::string& text, const std::string& fileName,
                                           ElementLines kind) {
    std::vector<std::string> lines = SplitLines(CheckedText(text, fileName), true);
    const bool parts = kind == ElementLines::Parts;
    const size_t longest = parts ? MAX_ELEMENT_PART_LENGTH : MAX_ELEMENT_NAME_LENGTH;
    const size_t most = parts ? MAX_COMPOUND_ELEMENTS : MAX_NAMED_ELEMENTS;
    if (lines.size() > most)
        ThrowDataError(fileName, static_cast<int>(most) + 1,
                       std::string("too many ") + (parts ? "parts" : "names") + ": more than " +
                           std::to_string(most));
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > longest)
            ThrowDataError(fileName, static_cast<int>(i) + 1,
                           std::string(parts ? "name part" : "element name") +
                               " too long: " + std::to_string(lines[i].size()) +
                               " characters, at most " + std::to_string(longest) +
                               " fit the log's line" + (parts ? " in a compound" : ""));
    return lines;
}

namespace {

// Every pair of words makes an element, so two files of modest size could ask for more elements
// than there is memory; the line of the second file that passes the bound is named.
void CheckCompoundCount(size_t firstWords, size_t secondWords) {
    if (firstWords == 0 || firstWords * secondWords <= MAX_COMPOUND_ELEMENTS) return;
    const size_t line = MAX_COMPOUND_ELEMENTS / firstWords + 1;
    ThrowDataError("elements2.txt", static_cast<int>(line),
                   "too many compound names: " + std::to_string(firstWords) +
                       " first words (elements1.txt) by " + std::to_string(line) +
                       " second words make more than " + std::to_string(MAX_COMPOUND_ELEMENTS));
}
} // namespace

// Every file is read before the table is touched, so a bad file leaves the old table as it was.
void InitElements() {
    const std::string firstWords = ReadWholeFile("./elements1.txt", "elements1.txt");
    const std::string secondWords = ReadWholeFile("./elements2.txt", "elements2.txt");
    const std::string names = ReadWholeFile("./elements.txt", "elements.txt");
    const auto first = ParseElementLines(firstWords, "elements1.txt", ElementLines::Parts);
    const auto second = ParseElementLines(secondWords, "elements2.txt", ElementLines::Parts);
    const auto named = ParseElementLines(names, "elements.txt", ElementLines::Names);
    CheckCompoundCount(first.size(), second.size());
    BuildElements(first, second, named);
}

Element* RandomElement() {
    KORVALIS_CHECK(elementWeights.size() == AllElements.size(),
                   "AllElements changed outside BuildElements");
    const int64_t index = elementWeights.Draw();
    return index < 0 ? nullptr : AllElements[index].get();
}
