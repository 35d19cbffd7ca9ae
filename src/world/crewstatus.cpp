// What each crew member is doing, told in the words the crew roster shows, and who can take an
// order given to the whole crew.
#include "crewstatus.h"

#include <algorithm>

#include "crew.h"
#include "expedition.h"
#include "gameobjects.h"
#include "people.h"
#include "player.h"
#include "trap.h"

namespace {
// Carried must not be empty, since front() on an empty vector is undefined; DoingText tests that
// first. Three bodies give the first one's name "and 2 more".
std::string Carrying(const CrewMember& member) {
    const CrewMember* first = member.Carried.front();
    std::string text = "carrying " + ObjectWords(first);
    if (member.Carried.size() > 1)
        text += " and " + std::to_string(member.Carried.size() - 1) + " more";
    return text;
}

// A rule can still be current after its target is gone, so a null target leaves the bare words,
// such as "hunting".
std::string WithTarget(const std::string& words, const GameObject* target) {
    return target ? words + " " + ObjectWords(target) : words;
}
} // namespace

std::string ObjectWords(const GameObject* object) {
    if (!object) return "nothing";
    // Tested before the cast below: the player's character is a CrewMember too and would otherwise
    // be called by name.
    if (object == ThePlayer) return "you";
    if (auto* member = dynamic_cast<const CrewMember*>(object))
        return member->Who ? member->Who->name : "a comrade";
    if (object == Shuttle) return "the shuttle";
    if (dynamic_cast<const DemoUnit*>(object)) return "a monster";
    if (dynamic_cast<const Trap*>(object)) return "a trap";
    if (dynamic_cast<const LootObject*>(object)) return "treasure";
    // The map-less markers that rules hand out as targets match none of the kinds above and end
    // here.
    return "a point";
}

std::string DoingText(const CrewMember& member) {
    // The order matters: a fallen member may keep its last rule and look, so death is told before
    // unconsciousness, and both before the rule.
    if ((member.Who && member.Who->dead) || !member.OnMap()) return "dead";
    if (member.IsUnconscious()) return "unconscious";
    const AI* rule = member.CurRule;
    if (!rule) return "resting";
    const GameObject* target = member.Target();
    switch (rule->Doing()) {
    case Activity::Exploring:
        return "exploring";
    case Activity::GoingToAPoint:
        return "going to a point";
    case Activity::Following:
        return "following you";
    case Activity::Panicking:
        return "panicking";
    case Activity::Returning:
        // Fear outlasts the call back: whoever panics as well is told so.
        return IsPanicking(member) ? "panicking" : "returning to the shuttle";
    case Activity::UsingASkill:
        return WithTarget("using a skill on", target);
    case Activity::PickingUpTreasure:
        return "picking up treasure";
    // The same rule covers both halves of the job: with nobody in Carried yet, the member is told
    // as going for its target.
    case Activity::Carrying:
        if (!member.Carried.empty()) return Carrying(member);
        return WithTarget("going for", target);
    case Activity::Hunting:
        return WithTarget("hunting", target);
    case Activity::Wandering:
        return "wandering";
    }
    return "busy"; // not reached: the switch names every activity
}

// Looks through all the rules, not just CurRule, so fear shows even while a recall rule is the
// current one. A PanicAI with FromRecall set reports Returning and does not count here.
bool IsPanicking(const CrewMember& member) {
    return std::any_of(member.Rules.begin(), member.Rules.end(),
                       [](const auto& rule) { return rule->Doing() == Activity::Panicking; });
}

bool HeldByTheShuttle(const CrewMember& member) {
    return std::any_of(member.Rules.begin(), member.Rules.end(), [](const auto& rule) {
        return rule->Doing() == Activity::Panicking || rule->Doing() == Activity::Returning;
    });
}

size_t MembersFreeForOrders() {
    size_t free = 0;
    for (CrewMember* member : LandedCrew)
        if (TakesCrewOrders(member) && !HeldByTheShuttle(*member)) ++free;
    return free;
}

bool TakesCrewOrders(const CrewMember* member) {
    if (!member || member == ThePlayer || !member->OnMap()) return false;
    if (member->Who && member->Who->dead) return false;
    if (std::find(LandedCrew.begin(), LandedCrew.end(), member) == LandedCrew.end()) return false;
    return !member->IsUnconscious() && !member->IsZombie();
}

// The list is a separate copy in LandedCrew's order, so it stays whole if a member drops out of
// LandedCrew, where the last entry moves into the freed place.
std::vector<CrewMember*> MembersTakingCrewOrders() {
    std::vector<CrewMember*> members;
    for (CrewMember* member : LandedCrew)
        if (TakesCrewOrders(member)) members.push_back(member);
    return members;
}
