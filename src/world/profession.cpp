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

// A doctor's or a psychologist's pick: a comrade within 1, and not the treater (which the skill's
// own line tells).
std::string TreatRefusal(const CrewMember* Who, const GameObject* Target, const char* nobody) {
    if (!dynamic_cast<const CrewMember*>(Target)) return nobody;
    if (distance(Target, Who) > 1) return "Too far: range 1.";
    return "";
}

template <class Wanted> GameObject* FirstNear(CrewMember* Who, Wanted wanted) {
    return Who->Owner->FirstObjectNear(Who, SeekRange, wanted);
}
} // namespace

void Profession::ApplySkill(CrewMember*, GameObject*) {}
GameObject* Profession::SeekTarget(CrewMember*) { return nullptr; }
SkillInfo Profession::Skill() const { return {"none", NoSkillText}; }
std::string Profession::Refusal(const CrewMember*, const GameObject*) const { return ""; }
bool Profession::HasSkill() const { return Skill().Word != "none"; }

// The skills' costs in the player's measure: a step's time, and turns of tiredness.
SkillInfo Medic::Skill() const {
    return {"heal", "Heal: restores a comrade's Phys to full. Range 1. Takes two steps' time; "
                    "tires a turn for each point restored."};
}
std::string Medic::Refusal(const CrewMember* Who, const GameObject* Target) const {
    return TreatRefusal(Who, Target, "Nobody to heal there.");
}

SkillInfo Psychologist::Skill() const {
    return {"calm", "Calm: restores a comrade's Psy to full. Range 1. Takes two steps' time; "
                    "tires a turn for each point restored."};
}
std::string Psychologist::Refusal(const CrewMember* Who, const GameObject* Target) const {
    return TreatRefusal(Who, Target, "Nobody to calm there.");
}

SkillInfo Marine::Skill() const {
    return {"shoot", "Shoot: fires at a monster or a zombie, killing it one time in two. Range 8. "
                     "Takes a step's time; never tires."};
}
std::string Marine::Refusal(const CrewMember* Who, const GameObject* Target) const {
    const auto* member = dynamic_cast<const CrewMember*>(Target);
    if (!dynamic_cast<const DemoUnit*>(Target) && !(member && member->IsZombie()))
        return "Nothing to shoot there.";
    if (distance(Target, Who) > MarineRange) return "Too far: range 8.";
    return "";
}

SkillInfo Scientist::Skill() const {
    return {"disarm", "Disarm: one time in two, takes apart a trap that shows (^). Range 1, not "
                      "on it. Takes two steps' time; tires for 10 turns."};
}
std::string Scientist::Refusal(const CrewMember* Who, const GameObject* Target) const {
    const auto* trap = dynamic_cast<const Trap*>(Target);
    if (!trap || !trap->Revealed()) return "No trap to disarm there.";
    if (distance(Target, Who) == 0) return "Stand beside the trap, not on it.";
    if (distance(Target, Who) > 1) return "Too far: range 1.";
    return "";
}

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
