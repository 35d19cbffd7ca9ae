// What each crew member is doing, told in the words the crew roster shows, and who can take an
// order given to the whole crew.
#include "crewstatus.h"

#include <algorithm>
#include <typeinfo>

#include "crew.h"
#include "expedition.h"
#include "gameobjects.h"
#include "people.h"
#include "player.h"
#include "trap.h"

namespace {
bool HasRule(const CrewMember& member, const std::type_info& kind) {
    return std::any_of(member.Rules.begin(), member.Rules.end(),
                       [&](const auto& rule) { return typeid(*rule) == kind; });
}

std::string Carrying(const CrewMember& member) {
    const CrewMember* first = member.Carried.front();
    std::string text = "carrying " + ObjectWords(first);
    if (member.Carried.size() > 1)
        text += " and " + std::to_string(member.Carried.size() - 1) + " more";
    return text;
}

std::string WithTarget(const std::string& words, const GameObject* target) {
    return target ? words + " " + ObjectWords(target) : words;
}
} // namespace

std::string ObjectWords(const GameObject* object) {
    if (!object) return "nothing";
    if (object == ThePlayer) return "you";
    if (auto* member = dynamic_cast<const CrewMember*>(object))
        return member->Who ? member->Who->name : "a comrade";
    if (object == Shuttle) return "the shuttle";
    if (dynamic_cast<const DemoUnit*>(object)) return "a monster";
    if (dynamic_cast<const Trap*>(object)) return "a trap";
    if (dynamic_cast<const LootObject*>(object)) return "treasure";
    return "a point";
}

std::string DoingText(const CrewMember& member) {
    if ((member.Who && member.Who->dead) || !member.OnMap()) return "dead";
    if (member.IsUnconscious()) return "unconscious";
    const AI* rule = member.CurRule;
    if (!rule) return "resting";
    const GameObject* target = member.Target();
    const std::type_info& kind = typeid(*rule);
    if (kind == typeid(ExploreAI)) return "exploring";
    if (kind == typeid(GotoAI)) return "going to a point";
    if (kind == typeid(LeaderAI)) return "following you";
    if (kind == typeid(PanicAI)) return "panicking";
    if (kind == typeid(SkillAI)) return WithTarget("using a skill on", target);
    if (kind == typeid(TreasuresAI)) return "picking up treasure";
    if (kind == typeid(CarryAI)) {
        if (!member.Carried.empty()) return Carrying(member);
        return WithTarget("going for", target);
    }
    if (kind == typeid(ZombieAI) || kind == typeid(DemoUnitAI))
        return WithTarget("hunting", target);
    if (kind == typeid(RandomWalkAI)) return "wandering";
    return "busy";
}

bool IsPanicking(const CrewMember& member) { return HasRule(member, typeid(PanicAI)); }

bool TakesCrewOrders(const CrewMember* member) {
    if (!member || member == ThePlayer || !member->OnMap()) return false;
    if (member->Who && member->Who->dead) return false;
    if (std::find(LandedCrew.begin(), LandedCrew.end(), member) == LandedCrew.end()) return false;
    return !member->IsUnconscious() && !member->IsZombie();
}

std::vector<CrewMember*> MembersTakingCrewOrders() {
    std::vector<CrewMember*> members;
    for (CrewMember* member : LandedCrew)
        if (TakesCrewOrders(member)) members.push_back(member);
    return members;
}
