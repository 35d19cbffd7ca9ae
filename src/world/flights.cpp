// The flights on offer: how each is drawn, described, and how it leaves.
#include "flights.h"

#include "damage.h"
#include "events.h"
#include "messages.h"
#include "meta.h"
#include "people.h"

#include <algorithm>

using namespace std::chrono;

int32_t GlobalUID = 12345;
std::vector<std::shared_ptr<Flight>> AllFlights;

namespace {
// The comparison is strict: a flight whose Liftoff equals Day is still on offer. FlyHome repeats
// this test to name the flights gone, so both must change together.
bool Departed(const std::shared_ptr<Flight>& flight) { return flight->Liftoff < Day; }
} // namespace

void LaunchDueFlights() {
    for (const auto& flight : AllFlights) {
        if (!Departed(flight)) continue;
        Log(flight->desc() + " was launched (without you)");
        RaiseGameEvent(GameEventKind::FlightMissed);
        if (PlayerGuy) PlayerGuy->MaxHealth[Will] -= 1;
    }
    // Erasing waits for the loop to end, since removing entries inside it would invalidate the
    // iteration.
    DropDepartedFlights();
}

void DropDepartedFlights() { std::erase_if(AllFlights, Departed); }

void ForgetFlights() { AllFlights.clear(); }

Flight* NewFlight() {
    auto flight = std::make_shared<Flight>();
    Flight* F = flight.get();
    // Numbers keep rising even after ForgetFlights; the return report tells new flights from those
    // at the launch by uid alone.
    F->uid = GlobalUID;
    GlobalUID += 1;
    switch (dice(10, 10, 10, 1)) {
    case 0:
        F->Risk = uniform(20, 40);
        F->MaxCommand = 1;
        F->RiskRate = "25%%";
        break;
    case 1:
        F->Risk = uniform(20, 80);
        F->MaxCommand = 3;
        F->RiskRate = "50%%";
        break;
    case 2:
        F->Risk = uniform(40, 110);
        F->MaxCommand = 5;
        F->RiskRate = "75%%";
        break;
    default:
        F->Risk = 100;
        F->MaxCommand = 10;
        F->RiskRate = "100%%";
        break;
    }
    F->Liftoff = Day + days(uniform(2, 10));
    AllFlights.push_back(std::move(flight));
    // Sorting moves only the shared pointers, so F still points at its flight; equal Risks may
    // land in either order.
    std::sort(AllFlights.begin(), AllFlights.end(),
              [](const auto& a, const auto& b) { return a->Risk < b->Risk; });
    return F;
}

// SettleReturn strikes the player's own flight from the departed ones by this text, so it must
// stay unique and constant per flight.
std::string Flight::desc() const { return "Flight " + std::to_string(uid); }

std::string Flight::FullDesc() const {
    std::string text;
    text += "Flight number " + std::to_string(uid) + "\n";
    text += "Departure: " + DateText(Liftoff) + "\n";
    text += "  (in " + DurationText(Liftoff - Day) + ")\n";
    text += "Crew size: " + std::to_string(MaxCommand) + "\n";
    text += "Risk: " + RiskRate + "\n";
    return text;
}
