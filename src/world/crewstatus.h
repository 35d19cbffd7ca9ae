// The crew as its leader sees it: what each member is doing in words, and who can take an order
// now.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CrewMember;
class GameObject;

// The member's state when it overrides everything ("dead", "unconscious", "hunting …" for a
// zombie), else the rule that won its last bid: "exploring", "going to a point", "following you",
// "panicking", "using a skill on …", "carrying …", "picking up treasure", "hunting …", "resting"
// while no rule has won yet.
std::string DoingText(const CrewMember& member);
// How the crew calls what stands on a planet: a comrade by name, "you", "a monster", …
std::string ObjectWords(const GameObject* object);

// Below 30 % of its ceiling: a value the leader should mind (a ceiling worn down to nothing counts
// as low too).
constexpr int32_t LowPercent = 30;
inline bool ValueIsLow(int32_t value, int32_t ceiling) {
    return ceiling <= 0 || value * 100 < LowPercent * ceiling;
}

// Carries a panic rule of fear or of an order to panic: from now on the member runs for the
// shuttle, whatever it is told.
bool IsPanicking(const CrewMember& member);
// Runs for the shuttle, panicking or called back: no other order reaches it.
bool HeldByTheShuttle(const CrewMember& member);
// Those who take crew orders and are not held by the shuttle: whom an order would move now.
size_t MembersFreeForOrders();

// An order to the whole crew reaches every landed member who is alive and on its feet; the
// player's character gives the orders and takes none.
bool TakesCrewOrders(const CrewMember* member);
std::vector<CrewMember*> MembersTakingCrewOrders();
