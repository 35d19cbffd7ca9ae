// The station's actions: hours and money spent, buddies met and forgotten, the wait for a flight
// and the choice of its crew.
#include "station.h"

#include <algorithm>
#include <chrono>

#include "damage.h"
#include "events.h"
#include "expedition.h"
#include "gamestate.h"
#include "messages.h"
#include "meta.h"
#include "people.h"

namespace {
bool InCrew(const Man* P) { return std::find(Crew.begin(), Crew.end(), P) != Crew.end(); }

// Hours first, then the price: the money a midnight takes on the way is paid before the bill.
// A loss on the way ends the action there.
StationOutcome SpendTime(int64_t hours, int32_t price) {
    StationOutcome outcome;
    const Clock start = Day;
    const int32_t before = money;
    SpendHours(hours);
    if (GameGoesOn() && price != 0) SpendMoney(price);
    outcome.Hours = std::chrono::duration_cast<std::chrono::hours>(Day - start).count();
    outcome.MoneySpent = before - money;
    outcome.Lost = GameIsLost();
    return outcome;
}
} // namespace

StationOutcome DrinkInBar() {
    StationOutcome outcome = SpendTime(DRINK_HOURS, DRINK_PRICE);
    if (outcome.Lost) return outcome;
    if (dice(1, 2) == 0) {
        Man* buddy = NewPerson();
        Log("You found new buddy: " + buddy->name);
        RaiseGameEvent(GameEventKind::NewBuddy, buddy);
        outcome.NewBuddy = buddy;
    }
    return outcome;
}

StationOutcome WanderAimlessly() {
    StationOutcome outcome = SpendTime(WANDER_HOURS, WANDER_PRICE);
    if (!outcome.Lost && PlayerGuy) ++PlayerGuy->MaxHealth[Psy];
    return outcome;
}

StationOutcome SleepAWhile() {
    StationOutcome outcome = SpendTime(SLEEP_HOURS, 0);
    if (!outcome.Lost && PlayerGuy) ++PlayerGuy->MaxHealth[Phys];
    return outcome;
}

StationOutcome GoToBarWith(Man* buddy) {
    StationOutcome outcome = SpendTime(BAR_WITH_BUDDY_HOURS, BAR_WITH_BUDDY_PRICE);
    // operator[] reads a missing liking as 0, as a fresh acquaintance would.
    if (!outcome.Lost) buddy->Like[PlayerGuy] += uniform(-5, 10);
    return outcome;
}

void AskAboutOthers(const Man* buddy) {
    Log(buddy->name + " likes: " + buddy->Liked());
    Log(buddy->name + " hates: " + buddy->Hated());
}

bool MakeFavorite(Man* buddy) {
    if (buddy->Favorited) {
        Log(buddy->name + " is already favorited");
        return false;
    }
    buddy->Favorited = true;
    return true;
}

void ForgetBuddy(Man* buddy) { buddy->dead = true; }

// The waiting days pass quickly: no cost, no recovery, no daily news.
WaitOutcome WaitForFlight(const Flight& flight) {
    WaitOutcome outcome;
    const Clock start = Day;
    const auto N = std::chrono::duration_cast<std::chrono::days>(flight.Liftoff - Day).count();
    for (long day = 1; day < N && GameGoesOn(); ++day) OneDay(true);
    if (GameIsLost()) {
        outcome.Lost = true;
        return outcome;
    }
    Day = flight.Liftoff;
    outcome.Days = std::chrono::duration_cast<std::chrono::days>(Day - start).count();
    for (const auto& other : AllFlights)
        if (other->Liftoff < Day) outcome.FlightsGone.push_back(other->desc());
    Crew.clear();
    return outcome;
}

bool WouldJoin(const Man* person) { return person->Agree(Crew); }

JoinAnswer AskToJoin(Man* person, const Flight& flight) {
    if (flight.MaxCommand - 1 <= static_cast<int32_t>(Crew.size())) {
        Log("Crew is full!");
        RaiseGameEvent(GameEventKind::CrewFull);
        return JoinAnswer::CrewFull;
    }
    if (!person || InCrew(person) || person->dead) return JoinAnswer::Unavailable;
    if (!WouldJoin(person)) {
        Log(person->name + " don't like this idea");
        RaiseGameEvent(GameEventKind::CrewRefused, person);
        return JoinAnswer::Refused;
    }
    Crew.push_back(person);
    return JoinAnswer::Joined;
}

void DropFromChosenCrew(size_t index) {
    if (index < Crew.size()) Crew.erase(Crew.begin() + static_cast<std::ptrdiff_t>(index));
}

// The calendar stands at this flight's liftoff; the flights that left before it are behind the
// player either way.
void LaunchExpedition(const Flight& flight) {
    DropDepartedFlights();
    NewPlanet(flight.Risk);
}

void CancelFlight() { LaunchDueFlights(); }
