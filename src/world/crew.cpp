// Crew members on a planet — their turn, their wounds, carrying the fallen and swapping places —
// and the lettered monsters that bite them.
#include "crew.h"

#include <algorithm>

#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "gamestate.h"
#include "hints.h"
#include "map.h"
#include "people.h"
#include "player.h"
#include "profession.h"

namespace {
constexpr TCOD_color_t CrewColor{0, 255, 0};
constexpr int BiteCost = 40;
constexpr int BiteDamage = 10;

// Removes every entry for which drop holds; the last entry moves into each freed place.
template <class Pred> void RemoveFromLandedCrew(Pred drop) {
    for (size_t i = 0; i < LandedCrew.size();) {
        if (drop(LandedCrew[i])) {
            LandedCrew[i] = LandedCrew.back();
            LandedCrew.pop_back();
        } else {
            ++i;
        }
    }
}

bool Contains(const std::vector<CrewMember*>& list, const CrewMember* member) {
    return std::find(list.begin(), list.end(), member) != list.end();
}
} // namespace

void ForgetCarried(CrewMember* member) {
    if (!member->Owner) return;
    for (GameObject* object : member->Owner->Objects) {
        auto* carrier = dynamic_cast<CrewMember*>(object);
        if (!carrier) continue;
        auto& carried = carrier->Carried;
        carried.erase(std::remove(carried.begin(), carried.end(), member), carried.end());
    }
}

// --- CrewMember -------------------------------------------------------------------------------

CrewMember::CrewMember(Map* aMap, int ax, int ay, Man* person)
    : Unit(aMap, ax, ay, PlayerGlyph), Who(person) {
    Glyph.Color = CrewColor;
    std::copy(std::begin(person->MaxHealth), std::end(person->MaxHealth), std::begin(Health));
    AddRule<ExploreAI>(this, 50);
    AddRule<LeaderAI>(this, 0);
    AddRule<GotoAI>(this, 0);
    AddRule<SkillAI>(this, 100);
    AddRule<TreasuresAI>(this, 70);
    AddRule<CarryAI>(this, 70);
}

// Crew members make way for each other; anything else that walks into one is stopped.
bool CrewMember::blockmove(GameObject* mover) {
    if (!dynamic_cast<CrewMember*>(mover)) return true;
    Relocate(mover->x, mover->y);
    // The player's character is the planet's clock: ticks run until its energy is back at 0. If
    // comrades pushing past it wound that clock back, a crew crossing its cell could keep the world
    // ticking inside one key press for ever. Stepping in place still costs it the swap.
    if (this != ThePlayer || mover == this) {
        const int32_t before = Energy;
        Energy -= StepCost;
        NoteEnergy(*this, EnergyAction::SwappedAside, before);
    }
    return false;
}

void CrewMember::PickUpFallen() {
    for (CrewMember* comrade : LandedCrew) {
        if (comrade == this || !comrade->IsUnconscious() || distance(comrade, this) >= 2) continue;
        // One entry per comrade: a body listed twice would be dragged twice per step.
        if (!Contains(Carried, comrade)) Carried.push_back(comrade);
    }
}

void CrewMember::process() {
    if (Health[Will] < Who->MaxHealth[Will]) ++Health[Will];
    if (exhausted > 0) --exhausted;
    // By index: a bleeding wound may knock the member out, which appends to the list.
    for (size_t i = 0; i < Effects.size(); ++i) {
        if (Effects[i]->process(this)) return;
        // A wound may have bled the member to death; the dead take no further part in the turn.
        if (!OnMap()) return;
    }
    PickUpFallen();
    Unit::process();
}

bool CrewMember::step(int dx, int dy) {
    if (!GameObject::step(dx, dy)) return false;
    // A step that lost the game drags nobody after it.
    if (!GameGoesOn()) return true;
    // A copy: a carried body may die on the way (a trap), and leaves the list as it does.
    const std::vector<CrewMember*> bodies = Carried;
    for (CrewMember* body : bodies)
        if (body->OnMap() && Contains(Carried, body)) body->step(dx, dy);
    if (Shuttle && distance(Shuttle, this) < 2) {
        for (CrewMember* body : Carried) body->Relocate(Shuttle->x, Shuttle->y);
        Carried.clear();
    }
    return true;
}

std::string CrewMember::Description() {
    std::string text;
    text += "Name: " + Who->name + "\n";
    text += std::string("Sex: ") + SexNames[Who->Sex] + "\n";
    text += "Class: " + (Who->Class ? Who->Class->name() : std::string()) + "\n";
    text += "\n";
    text += "Phys.health: " + std::to_string(Health[Phys]) + "\n";
    text += "Psy.health: " + std::to_string(Health[Psy]) + "\n";
    text += "Morale: " + std::to_string(Health[Will]) + "\n";
    if (GameObject* target = Target())
        text +=
            "Target: " + std::to_string(target->x - x) + "," + std::to_string(target->y - y) + "\n";
    else
        text += "Target: none\n";
    text += "\n";
    text += "Effects: \n";
    for (Effect* effect : Effects) text += "  " + effect->name() + "\n";
    text += "\n";
    return text;
}

void CrewMember::die() {
    Man* person = Who;
    RemoveFromLandedCrew([person](CrewMember* member) { return member->Who == person; });
    ForgetCarried(this);
    // A pending "go to" pick for the fallen has no one left to send.
    if (Owner && Owner->TargetAI && Owner->TargetAI->Owner == this) Owner->TargetAI = nullptr;
    GameObject::die();
}

void CrewMember::Damaged(int t, int32_t a) {
    if (a < 1) return;
    Health[t] -= a;
    Who->MaxHealth[t] -= a / 2;
    // A blow that loses the game is the game's last deed: none of its further effects follow.
    for (size_t i = 0; i < GenericRules[t].size() && GameGoesOn(); ++i)
        GenericRules[t][i].Apply(this, t);
    if (t == Will) Hint(HintKind::WillDrop);
    if (t == Will) return;
    // Those who like the victim lose heart; the loss does not spread any further.
    for (size_t i = 0; i < LandedCrew.size() && GameGoesOn(); ++i) {
        CrewMember* comrade = LandedCrew[i];
        if (comrade == this) continue;
        comrade->Damaged(Will, comrade->Who->LikeOf(Who) * a / 100);
    }
}

void CrewMember::Order(const std::type_info& kind) {
    for (auto& rule : Rules) {
        if (!dynamic_cast<OrderedAI*>(rule.get())) continue;
        if (typeid(*rule) == kind)
            rule->Power = (Who->LikeOf(PlayerGuy) + 50) / 2;
        else
            rule->Power = 0;
    }
}

bool CrewMember::IsOk() const { return !Who->dead && Glyph.c == PlayerGlyph.c; }

// --- DemoUnit ---------------------------------------------------------------------------------

DemoUnit::DemoUnit(Map* aMap, int ax, int ay) : Unit(aMap, ax, ay, MonsterGlyph) {
    // 'Z' is never drawn: it marks the zombies.
    Glyph.c = static_cast<unsigned char>(uniform('A', 'Z'));
    AddRule<DemoUnitAI>(this, 100);
    AddRule<RandomWalkAI>(this, 100);
    elem = MonsterBite;
}

std::string DemoUnit::Description() { return "Strange, but\ndefinitely\ndangerous monster"; }

void DemoUnit::process() {
    for (CrewMember* member : LandedCrew) {
        if (distance(member, this) >= 2) continue;
        KORVALIS_CHECK(elem != nullptr, "a monster without a bite (elements not built)");
        const HarmFrom bite(HarmKind::MonsterBite);
        elem->Strike(member, BiteDamage);
        const int32_t before = Energy;
        Energy -= BiteCost;
        NoteEnergy(*this, EnergyAction::Strike, before);
        // The bite that lost the game is the monster's whole turn.
        if (!GameGoesOn()) return;
        break;
    }
    Unit::process();
}
