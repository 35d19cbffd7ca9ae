// The crew's orders: given to one member or to all who can take them, the pending go-to pick with
// the orders it may have to give back, and panic.
#include "orders.h"

#include <algorithm>

#include "ai.h"
#include "crew.h"
#include "crewstatus.h"
#include "expedition.h"
#include "map.h"
#include "player.h"

namespace {
// The orders the members sent to a point had before, while the point is being picked, and the
// pick they wait for: its map and the go-to rule the map was given. Compared, never followed,
// since a pick left by a tick may outlive its planet.
std::vector<StandingOrders> goingBefore;
const Map* pickMap = nullptr;
const GotoAI* pickRule = nullptr;

// The pick starts on the member's cell, or on the player's for the whole crew.
void GoToPoint(const std::vector<CrewMember*>& members, const GameObject* start) {
    if (members.empty()) return;
    ForgetGoToPick();
    for (CrewMember* member : members) {
        goingBefore.push_back(RememberOrders(member));
        member->Order<GotoAI>();
    }
    TheMap->TargetAI = members.front()->FindRule<GotoAI>();
    pickMap = TheMap;
    pickRule = TheMap->TargetAI;
    TheMap->TargetMode = TTargetMode::Go;
    TheMap->SelX = start->x;
    TheMap->SelY = start->y;
}

// The members of the pending pick, while it is still the one the map waits for.
bool PendingPickIsOurs() {
    return TheMap && pickMap == TheMap && pickRule == TheMap->TargetAI &&
           TheMap->TargetMode == TTargetMode::Go;
}

void SendToPoint(CrewMember* member, int x, int y) {
    if (auto* rule = member->FindRule<GotoAI>(); rule && rule->Target) {
        rule->Target->x = x;
        rule->Target->y = y;
    }
}
} // namespace

bool StillLanded(CrewMember* member) {
    if (!member || !TheMap) return false;
    if (std::find(LandedCrew.begin(), LandedCrew.end(), member) == LandedCrew.end()) return false;
    return member->OnMap() && member->Owner == TheMap;
}

void OrderMember(CrewMember* member, CrewOrder order) {
    if (!StillLanded(member)) return;
    switch (order) {
    case CrewOrder::Explore:
        member->Order<ExploreAI>();
        break;
    case CrewOrder::GoToPoint:
        GoToPoint({member}, member);
        break;
    case CrewOrder::FollowMe:
        member->Order<LeaderAI>();
        break;
    }
}

void OrderWholeCrew(CrewOrder order) {
    if (!TheMap) return;
    const std::vector<CrewMember*> members = MembersTakingCrewOrders();
    switch (order) {
    case CrewOrder::Explore:
        for (CrewMember* member : members) member->Order<ExploreAI>();
        break;
    case CrewOrder::GoToPoint:
        GoToPoint(members, ThePlayer);
        break;
    case CrewOrder::FollowMe:
        for (CrewMember* member : members) member->Order<LeaderAI>();
        break;
    }
}

void OrderPanic(CrewMember* member) {
    if (StillLanded(member)) AddRule<PanicAI>(member, PanicPower);
}

void GoToPointPicked(int x, int y) {
    if (TheMap && TheMap->TargetAI && TheMap->TargetAI->Target) {
        TheMap->TargetAI->Target->x = x;
        TheMap->TargetAI->Target->y = y;
    }
    if (PendingPickIsOurs())
        for (const StandingOrders& before : goingBefore)
            if (CrewMember* member = before.Member.get(); StillLanded(member))
                SendToPoint(member, x, y);
    ForgetGoToPick();
}

void TakeBackGoToPoint() {
    if (PendingPickIsOurs())
        for (const StandingOrders& before : goingBefore) RestoreOrders(before);
    ForgetGoToPick();
}

void ForgetGoToPick() {
    goingBefore.clear();
    pickMap = nullptr;
    pickRule = nullptr;
}

StandingOrders RememberOrders(CrewMember* member) {
    StandingOrders orders;
    orders.Member = Ref<CrewMember>(member);
    for (size_t i = 0; i < member->Rules.size(); ++i)
        if (dynamic_cast<OrderedAI*>(member->Rules[i].get()))
            orders.Powers.emplace_back(i, member->Rules[i]->Power);
    return orders;
}

void RestoreOrders(const StandingOrders& orders) {
    CrewMember* member = orders.Member.get();
    if (!member) return;
    for (const auto& [place, power] : orders.Powers)
        if (place < member->Rules.size()) member->Rules[place]->Power = power;
}
