// Life on Quorvane between flights: what the bar's menus, the buddies and the crew selection ask
// the world to do. Each action applies the rules and tells what came of it; the screens only ask
// and show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flights.h"
#include "people.h"

class Man;
class Flight;

// What the bar's actions cost, in hours of the station's day and in money.
constexpr int64_t DRINK_HOURS = 3;
constexpr int32_t DRINK_PRICE = 200;
constexpr int64_t WANDER_HOURS = 3;
constexpr int32_t WANDER_PRICE = 100;
constexpr int64_t SLEEP_HOURS = 8;
constexpr int64_t BAR_WITH_BUDDY_HOURS = 3;
constexpr int32_t BAR_WITH_BUDDY_PRICE = 200;

// The actions that spend the station's hours.
enum class StationAction { Drink, Wander, Sleep, BarWithBuddy };

// What an action would cost if taken now: its hours and price, and the station's daily charge
// for each midnight those hours pass.
struct StationCost {
    int64_t Hours = 0;
    int32_t Price = 0;
    int32_t Midnights = 0;
    int32_t Money() const { return Price + Midnights * STATION_DAILY_CHARGE; }
};
StationCost CostOf(StationAction action);
// Whether paying for the action now, its midnights included, would take the money below the
// floor and so end the game.
bool WouldRuin(StationAction action);
// The question before such an action: "This ends the game: your money would fall to -1100$.
// Drink anyway?"
std::string RuinQuestion(StationAction action);

// What an hour-spending action came to. The money counts every payment made meanwhile, the
// station's charge at midnight included.
struct StationOutcome {
    int64_t Hours = 0;
    int32_t MoneySpent = 0;
    Man* NewBuddy = nullptr; // the drink brought a new acquaintance
    bool Lost = false;       // the game was lost on the way; the rest of the action did not happen
};

StationOutcome DrinkInBar();
StationOutcome WanderAimlessly();
StationOutcome SleepAWhile();
StationOutcome GoToBarWith(Man* buddy);
// What an evening together did to the buddy's liking for the player: "Luca Rossi likes you
// less: 45 to 41."
std::string LikingChangeLine(const Man& buddy, int32_t before, int32_t after);

// Logs whom the person likes and hates.
void AskAboutOthers(const Man* buddy);
// False when the buddy was a favourite already (and that is logged).
bool MakeFavorite(Man* buddy);
// The buddy is gone from the player's acquaintances for good.
void ForgetBuddy(Man* buddy);

struct WaitOutcome {
    int64_t Days = 0;                     // the days the calendar went forward
    std::vector<std::string> FlightsGone; // the flights whose liftoff is now behind, by name
    bool Lost = false;                    // the player's own person left while waiting
};

// Waits for the flight's liftoff and starts choosing its crew afresh. The flights that left
// meanwhile stay listed until the crew selection ends (LaunchExpedition or CancelFlight).
WaitOutcome WaitForFlight(const Flight& flight);

// What waiting for a flight would cost, known before the calendar moves.
struct WaitPreview {
    int64_t Seconds = 0;                     // from now until the flight's liftoff
    std::vector<std::string> FlightsLeaving; // the listed flights that would leave meanwhile
};
WaitPreview PreviewWait(const Flight& flight);

enum class JoinAnswer {
    Joined,
    CrewFull,   // the flight has no seat left for another member
    Refused,    // the person dislikes the player and the crew so far too much
    Unavailable // already in the crew, or gone from the station
};

// Whether the person would come along with the crew chosen so far.
bool WouldJoin(const Man* person);
// The parts of that answer; for a member of the crew, weighed against the others of it.
JoinVerdict VerdictOn(const Man* person);
// The crew members the person likes and hates, the person left out.
std::vector<const Man*> LikedInCrew(const Man* person);
std::vector<const Man*> HatedInCrew(const Man* person);
// The same among the others who could still be asked along: the living persons of the station
// outside the crew, neither the person nor the player's own.
std::vector<const Man*> LikedAmongCandidates(const Man* person);
std::vector<const Man*> HatedAmongCandidates(const Man* person);
// Asks the person (nullptr: nobody was picked) to come along on the flight; a full crew or a
// refusal is logged. A full crew is told whoever was picked.
JoinAnswer AskToJoin(Man* person, const Flight& flight);
// Takes the crew's index-th member off again; an index past the crew does nothing.
void DropFromChosenCrew(size_t index);
// Lands the chosen crew on the flight's planet; the flights that left while waiting are
// behind the player without a word.
void LaunchExpedition(const Flight& flight);
// The player stays: every flight whose liftoff is behind leaves without them.
void CancelFlight();
