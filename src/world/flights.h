// The flights on offer at the station: their crew sizes, risks and departures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calendar.h"

extern int32_t GlobalUID;

class Flight {
  public:
    int32_t uid = 0;
    int32_t MaxCommand = 0;
    int32_t Risk = 0;
    std::string RiskRate;
    Clock Liftoff;

    // A blank flight; NewFlight makes the station's flights.
    Flight() = default;
    virtual ~Flight() = default;
    virtual std::string desc() const;
    virtual std::string FullDesc() const;
};

extern std::vector<std::shared_ptr<Flight>> AllFlights;

// A new random flight, added to AllFlights (kept sorted by Risk), which owns it.
Flight* NewFlight();

// Every flight whose departure lies before Day leaves without the player: logged, and the
// player's willpower ceiling drops by one for each.
void LaunchDueFlights();
// The same flights vanish without a word or a cost: the player was away when they left.
void DropDepartedFlights();
// Forgets every flight of the game (GlobalUID is never reset).
void ForgetFlights();
