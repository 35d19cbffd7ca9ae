// The state of the current expedition, and landing on a planet and coming home from it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events.h"

class Map;
class Player;
class Man;
class CrewMember;
class CustomGameObject;

// The current planet, or nullptr at the station. The map is kept alive (not freed) after the
// return until the next landing, because lists and rules may still point into it.
extern Map* TheMap;
extern Player* ThePlayer;
// The persons who come along are Crew (people.h).
// Every crew member on the planet, the player's character first.
extern std::vector<CrewMember*> LandedCrew;
extern CustomGameObject* Shuttle;
extern bool AllPanic;
extern bool ConfirmReturn;
extern int32_t Loot;

// Makes aMap the current planet and keeps it alive until the next planet replaces it.
void AdoptMap(std::unique_ptr<Map> aMap);
// Drops the current expedition completely (tests and new games).
void ResetExpedition();

// More money than this after a return wins the game.
constexpr int32_t WINNING_MONEY = 1000000;

// What became of one who went on the trip, as far as the world knows.
enum class MemberFate {
    Back,             // came home alive
    LeftOnPlanet,     // not beside the shuttle at the return
    DiedOnPlanet,     // dead before the return
    TurnedZombie,     // no longer one of the crew on the planet
    DiedOnFlightHome, // an effect's final say on the way home
};

struct MemberReport {
    const Man* Who = nullptr;
    MemberFate Fate = MemberFate::Back;
    int32_t Health[3] = {0, 0, 0}; // Phys, Psy and Will at the return
    std::string Cause;             // of a death or a turning, when known: "a monster's bite"
};

// A flight as a report names it: its name and its departure.
struct FlightOnOffer {
    std::string Name;
    std::chrono::sys_seconds Liftoff;
};

// What settling a return came to; the shell's ReturnHome shows it.
struct ReturnOutcome {
    bool Lost = false; // the player's own person is dead: the game is lost (GameLost was raised)
    bool Won = false;
    int32_t Share = 0;    // what the player's share of the loot added to the money
    std::string Flight;   // the flight's name, as LaunchExpedition gave it
    int64_t DaysAway = 0; // from the launch to the landing at the station
    int32_t Loot = 0;
    int32_t Money = 0; // after the share
    // The player's own person first, then the crew in the order they were chosen.
    std::vector<MemberReport> Members;
    std::vector<std::string> FlightsGone; // flights that left while the player was away
    // The flights on offer now that were not at the launch, soonest first.
    std::vector<FlightOnOffer> NewFlights;
};

void NewPlanet(int32_t Risk);
// The living landed members a return now would leave on the planet for good: those farther than 1
// from the shuttle, in landing order.
std::vector<CrewMember*> MembersLeftBehind();
// The flight the current trip went out on, for the report of its return.
void NameTheTrip(const std::string& flight);
const std::string& TripFlight();
// The world's half of coming home: the stragglers are lost, effects have their final say, the
// loot is shared out, the 99 days of the flight pass and departed flights go; raises GameLost or
// ReturnSettled. The screens are the shell's business (ReturnHome).
ReturnOutcome SettleReturn();
// The game is lost on the planet (the character died or turned), where no return will count the
// trip's lost: its dead and turned are counted into the game's record, then the game is lost.
void LoseOnThePlanet(GameOverCause cause);
