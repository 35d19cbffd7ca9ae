// What each profession can do on a planet: doctors and psychologists treat comrades, marines
// shoot monsters and zombies, scientists disarm the traps they can see.
#include "profession.h"

#include "crew.h"
#include "damage.h"
#include "events.h"
#include "expedition.h"
#include "map.h"
#include "messages.h"
#include "meta.h"
#include "people.h"
#include "trap.h"

namespace {
// Skills reach this far when the player picks the target, and seek a target only below it.
constexpr int MarineRange = 8;
constexpr int SeekRange = 8;
// Treating and disarming take two steps' time; a shot takes one.
constexpr int CarefulSkillCost = 2 * StepCost;
constexpr int ShotCost = StepCost;

// A skill refused for want of a fit target.
void Refuse(CrewMember* Who, const std::string& text) {
    Log(text);
    RaiseGameEvent(GameEventKind::SkillRefused, Who->Who);
}

void RaiseSkillUsed(CrewMember* Who, CrewMember* patient = nullptr) {
    GameEvent used{GameEventKind::SkillUsed};
    used.Who = Who->Who;
    used.Target = patient ? patient->Who : nullptr;
    RaiseGameEvent(used);
}

// Doctors and psychologists differ only in the kind of health they restore.
void Treat(CrewMember* Who, GameObject* Target, int kind) {
    auto* patient = dynamic_cast<CrewMember*>(Target);
    if (!patient) return Refuse(Who, "Incorrect target");
    if (distance(patient, Who) > 1) return Refuse(Who, "Target is too far");
    if (patient == Who) return Refuse(Who, "You cant heal yourself!");
    const int32_t before = Who->Energy;
    Who->Energy -= CarefulSkillCost;
    NoteEnergy(*Who, EnergyAction::CarefulSkill, before);
    Log(Who->Who->name + " treats " + patient->Who->name);
    RaiseSkillUsed(Who, patient);
    Who->exhausted += patient->Who->MaxHealth[kind] - patient->Health[kind];
    patient->Health[kind] = patient->Who->MaxHealth[kind];
}

// The first comrade, in landing order, whose health of this kind fell below half its ceiling.
CrewMember* SeekPatient(CrewMember* Who, int kind, bool mustBeOk) {
    for (CrewMember* member : LandedCrew) {
        if (member->Who->dead || member == Who) continue;
        if (member->Health[kind] >= member->Who->MaxHealth[kind] / 2) continue;
        if (mustBeOk && !member->IsOk()) continue;
        return member;
    }
    return nullptr;
}

bool IsZombie(GameObject* object) {
    auto* member = dynamic_cast<CrewMember*>(object);
    return member && member->IsZombie();
}

bool IsRevealedTrap(GameObject* object) {
    auto* trap = dynamic_cast<Trap*>(object);
    return trap && trap->Revealed();
}

template <class Wanted> GameObject* FirstNear(CrewMember* Who, Wanted wanted) {
    return Who->Owner->FirstObjectNear(Who, SeekRange, wanted);
}
} // namespace

void Profession::ApplySkill(CrewMember*, GameObject*) {}
GameObject* Profession::SeekTarget(CrewMember*) { return nullptr; }

std::string Medic::name() const { return "doctor"; }
void Medic::ApplySkill(CrewMember* Who, GameObject* Target) { Treat(Who, Target, Phys); }
GameObject* Medic::SeekTarget(CrewMember* Who) { return SeekPatient(Who, Phys, false); }

std::string Psychologist::name() const { return "psychologist"; }
void Psychologist::ApplySkill(CrewMember* Who, GameObject* Target) { Treat(Who, Target, Psy); }
GameObject* Psychologist::SeekTarget(CrewMember* Who) { return SeekPatient(Who, Psy, true); }

std::string Marine::name() const { return "marine"; }

void Marine::ApplySkill(CrewMember* Who, GameObject* Target) {
    // A marine does not argue: a wrong or distant target is simply not shot at.
    if (!Target || !(dynamic_cast<DemoUnit*>(Target) || IsZombie(Target))) return;
    if (distance(Target, Who) > MarineRange) return;
    const int32_t before = Who->Energy;
    Who->Energy -= ShotCost;
    NoteEnergy(*Who, EnergyAction::Shot, before);
    std::string text = Who->Who->name + " shoots at " + static_cast<char>(Target->Glyph.c);
    RaiseSkillUsed(Who);
    if (dice(1, 1) == 0) {
        text += " and killed it";
        RaiseGameEvent(GameEventKind::MarineKill, Who->Who);
        auto& background = TheMap->Tiles[Target->x][Target->y].Glyph.BGColor;
        background.g = static_cast<uint8_t>(background.g + 100);
        Target->die();
    } else {
        text += " but missed";
    }
    Log(text);
}

GameObject* Marine::SeekTarget(CrewMember* Who) {
    return FirstNear(Who, [](GameObject* object) { return dynamic_cast<DemoUnit*>(object); });
}

std::string Scientist::name() const { return "scientist"; }

void Scientist::ApplySkill(CrewMember* Who, GameObject* Target) {
    if (!IsRevealedTrap(Target)) return Refuse(Who, "Incorrect target");
    // Disarming needs a hand's reach: standing on the trap is as useless as standing far away.
    if (distance(Target, Who) != 1) return Refuse(Who, "Target is too far");
    const int32_t before = Who->Energy;
    Who->Energy -= CarefulSkillCost;
    NoteEnergy(*Who, EnergyAction::CarefulSkill, before);
    Who->exhausted += 10;
    RaiseSkillUsed(Who);
    if (dice(1, 1) == 0) {
        Log(Who->Who->name + " disarmed a trap");
        RaiseGameEvent(GameEventKind::TrapDisarmed, Who->Who);
        Target->die();
    } else {
        Log(Who->Who->name + " failed to disarm a trap");
    }
}

GameObject* Scientist::SeekTarget(CrewMember* Who) { return FirstNear(Who, IsRevealedTrap); }

std::string None::name() const { return "ordinary"; }
