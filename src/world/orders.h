// The orders the leader gives the landed crew: to one member or to everyone who can take one, the
// "Go to point" whose point is still being picked, and panic; with the orders remembered so that
// a go-to can be taken back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "gameobjects.h"

class CrewMember;
class GameObject;

enum class CrewOrder { Explore, GoToPoint, FollowMe };

// Still one of the landed crew on the current planet: a member who died or turned since an order
// was offered takes none (nor does anyone once the planet is gone).
bool StillLanded(CrewMember* member);

// Explore and follow take effect at once; a go-to starts the pick of its point on the member's
// cell. A member no longer landed is left alone.
void OrderMember(CrewMember* member, CrewOrder order);
// The same order to every member who can take one (MembersTakingCrewOrders); a go-to's pick
// starts on the player's cell.
void OrderWholeCrew(CrewOrder order);
// The member runs for the shuttle and obeys no other order on this planet.
void OrderPanic(CrewMember* member);

// The pick of a pending "Go to point": every member ordered there goes to (x, y).
void GoToPointPicked(int x, int y);
// Leaving the pick without one: the members ordered to go keep the orders they had before.
void TakeBackGoToPoint();
// Drops a pending pick without touching anyone's orders (new screens, a new planet).
void ForgetGoToPick();

// The powers a member's ordered rules have now, to put back when an order is taken back. Held
// across frames, so the member by reference and each rule by its place in the member's rules,
// which only ever grow.
struct StandingOrders {
    Ref<CrewMember> Member;
    std::vector<std::pair<size_t, int32_t>> Powers;
};
StandingOrders RememberOrders(CrewMember* member);
// Does nothing once the member has been freed.
void RestoreOrders(const StandingOrders& orders);
