// What the crew selection tells beside its lists: the flight in a header, and a card for the
// highlighted person with the reason for a refusal in the terms the world weighs it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "flights.h"
#include "people.h"
#include "ui.h"

// "Phys 80%%, Psy 70%%, Will 60%%".
std::string HealthText(const int32_t (&health)[3]);
// "Flight 12345: risk 50%%, departure ..." and "Seats: 2 of 4" (or "you fly alone").
std::string FlightHeader(const Flight& flight, size_t crewSize);
// "Flight 12345  Jan-05 14:00": a flight with its departure, as the lists and the report name it.
std::string FlightWithDeparture(const std::string& name, Clock liftoff);
// "likes you 35 and the crew 20 on average; needs more than 70 together".
std::string RefusalReason(const JoinVerdict& verdict);
// The card of a person on the crew selection; inCrew when they are in the crew list.
std::string PersonCard(const Man* person, bool inCrew);
