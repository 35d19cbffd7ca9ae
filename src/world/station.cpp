// The station's actions: hours and money spent, buddies met and forgotten, the wait for a flight
// and the choice of its crew.
#include "station.h"

#include <algorithm>
#include <chrono>

#include "damage.h"
#include "events.h"
#include "expedition.h"
#include "flights.h"
#include "gamerecord.h"
#include "gamestate.h"
#include "messages.h"
#include "meta.h"
#include "people.h"

namespace {

struct ActionPrice {
    int64_t Hours;
    int32_t Price;
};

// SpendTime and CostOf both read this table, so the cost shown beforehand and the bill come from
// the same figures. Sleeping costs hours but no money, and a value outside the enum costs nothing.
ActionPrice PriceOf(StationAction action) {
    switch (action) {
    case StationAction::Drink:
        return {DRINK_HOURS, DRINK_PRICE};
    case StationAction::Wander:
        return {WANDER_HOURS, WANDER_PRICE};
    case StationAction::Sleep:
        return {SLEEP_HOURS, 0};
    case StationAction::BarWithBuddy:
        return {BAR_WITH_BUDDY_HOURS, BAR_WITH_BUDDY_PRICE};
    }
    return {0, 0};
}

// Hours first, then the price: the money a midnight takes on the way is paid before the bill.
// A loss on the way ends the action there.
StationOutcome SpendTime(StationAction action) {
    // The event goes out before an hour is spent, so its listeners still see the old calendar and
    // purse. Amount carries the action as a number.
    GameEvent taken{GameEventKind::StationAction};
    taken.Amount = static_cast<int32_t>(action);
    RaiseGameEvent(taken);
    const ActionPrice price = PriceOf(action);
    StationOutcome outcome;
    // The calendar and the money are noted before SpendHours runs. The outcome is then the
    // measured difference, which takes in charges made on the way as well as the action's own
    // price.
    const Clock start = Day;
    const int32_t before = money;
    SpendHours(price.Hours);
    if (GameGoesOn() && price.Price != 0) SpendMoney(price.Price);
    outcome.Hours = std::chrono::duration_cast<std::chrono::hours>(Day - start).count();
    outcome.MoneySpent = before - money;
    outcome.Lost = GameIsLost();
    return outcome;
}
// The feeling is a pointer to one of Man's methods, called on the person with P as its argument.
// The list therefore tells what the person feels about the others, not what they feel in return.
std::vector<const Man*> CrewWhere(const Man* person, bool (Man::*feeling)(const Man*) const) {
    std::vector<const Man*> found;
    for (const Man* P : Crew)
        if (P != person && (person->*feeling)(P)) found.push_back(P);
    return found;
}
std::vector<const Man*> CandidatesWhere(const Man* person, bool (Man::*feeling)(const Man*) const) {
    std::vector<const Man*> found;
    // Since dead persons are passed over here, a buddy dropped by ForgetBuddy disappears from
    // these lists too.
    for (const Man* P : AllPeople)
        if (P != person && P != PlayerGuy && !P->dead && !InCrew(P) && (person->*feeling)(P))
            found.push_back(P);
    return found;
}
} // namespace

// Works out the bill without moving the calendar. For a drink at 22:30 the hour steps land on
// 23:30, 0:30 and 1:30; only 0:30 lies in a day's first hour, so Midnights is 1 and Money() is 200
// plus one daily charge. Starting at 0:30 counts none, because the first step already lands on
// 1:30.
StationCost CostOf(StationAction action) {
    const ActionPrice price = PriceOf(action);
    StationCost cost{price.Hours, price.Price, 0};
    // SpendHours charges the day at every hour step that lands in the first hour of a day.
    for (int64_t hour = 1; hour <= price.Hours; ++hour) {
        const Clock then = Day + std::chrono::hours(hour);
        if (then - std::chrono::floor<std::chrono::days>(then) < std::chrono::hours(1))
            ++cost.Midnights;
    }
    return cost;
}

// The comparison is strict: money that lands exactly on MONEY_FLOOR does not count as ruin. The
// purse is widened to 64 bits before the subtraction, so a deep debt cannot overflow it.
bool WouldRuin(StationAction action) {
    return int64_t{money} - CostOf(action).Money() < MONEY_FLOOR;
}

// Builds the question whatever the purse holds; whether it needs asking is for WouldRuin to tell.
// The sum is the same as there, so the figure quoted is the one that was compared with the floor.
std::string RuinQuestion(StationAction action) {
    const char* verb = "Go on";
    switch (action) {
    case StationAction::Drink:
        verb = "Drink";
        break;
    case StationAction::Wander:
        verb = "Wander";
        break;
    case StationAction::Sleep:
        verb = "Sleep";
        break;
    case StationAction::BarWithBuddy:
        verb = "Go to the bar";
        break;
    }
    const int64_t after = int64_t{money} - CostOf(action).Money();
    return "This ends the game: your money would fall to " + std::to_string(after) + "$. " + verb +
           " anyway?";
}

StationOutcome DrinkInBar() {
    StationOutcome outcome = SpendTime(StationAction::Drink);
    if (outcome.Lost) return outcome;
    // Only a roll of 0 brings somebody. The new person is then logged, announced, recorded and
    // handed back in the outcome; otherwise NewBuddy stays nullptr.
    if (dice(1, 2) == 0) {
        Man* buddy = NewPerson();
        Log("You found new buddy: " + buddy->name);
        RaiseGameEvent(GameEventKind::NewBuddy, buddy);
        RecordBuddy();
        outcome.NewBuddy = buddy;
    } else {
        Log("You drank alone; nobody new turned up");
    }
    return outcome;
}

StationOutcome WanderAimlessly() {
    StationOutcome outcome = SpendTime(StationAction::Wander);
    // Without a player's person the hours and the money are already spent, but there is nobody to
    // receive the gain.
    if (outcome.Lost || !PlayerGuy) return outcome;
    ++PlayerGuy->MaxHealth[Psy];
    Log("You wandered the station; your mind is steadier");
    return outcome;
}

StationOutcome SleepAWhile() {
    StationOutcome outcome = SpendTime(StationAction::Sleep);
    if (outcome.Lost || !PlayerGuy) return outcome;
    // The gain is one point on the maximum, not on the current value.
    ++PlayerGuy->MaxHealth[Phys];
    Log("You slept " + std::to_string(outcome.Hours) + " hours; your body recovers.");
    return outcome;
}

// Equal values get a wording of their own, so an evening that changed nothing is not told as a
// loss: 45 and 45 gives "likes you as before: 45.", while 45 and 52 gives "likes you more: 45 to
// 52."
std::string LikingChangeLine(const Man& buddy, int32_t before, int32_t after) {
    if (after == before) return buddy.name + " likes you as before: " + std::to_string(after) + ".";
    return buddy.name + (after > before ? " likes you more: " : " likes you less: ") +
           std::to_string(before) + " to " + std::to_string(after) + ".";
}

StationOutcome GoToBarWith(Man* buddy) {
    StationOutcome outcome = SpendTime(StationAction::BarWithBuddy);
    if (outcome.Lost) return outcome;
    // operator[] reads a missing liking as 0, as a fresh acquaintance would.
    int32_t& liking = buddy->Like[PlayerGuy];
    // The old value must be copied first: liking is a reference into the buddy's own table, so the
    // next line changes it in place.
    const int32_t before = liking;
    liking += uniform(-5, 10);
    Log(LikingChangeLine(*buddy, before, liking));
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

// Only the flag is set; the Man object stays where it is, so pointers to it held elsewhere remain
// valid. The candidate lists and AskToJoin read the flag and pass the person over.
void ForgetBuddy(Man* buddy) { buddy->dead = true; }

// The waiting days pass quickly: no cost, no recovery, no daily news.
WaitOutcome WaitForFlight(const Flight& flight) {
    WaitOutcome outcome;
    const Clock start = Day;
    // Only whole days count, and the loop runs one time fewer than N. With liftoff 3 days and 5
    // hours away N is 3, OneDay runs twice, and the calendar is then set straight to the liftoff.
    // With N at 1 or 0 no day is played.
    const auto N = std::chrono::duration_cast<std::chrono::days>(flight.Liftoff - Day).count();
    for (long day = 1; day < N && GameGoesOn(); ++day) OneDay(true);
    // A loss leaves before the calendar is set to the liftoff and before the old crew is cleared;
    // Days stays 0 and FlightsGone empty.
    if (GameIsLost()) {
        outcome.Lost = true;
        return outcome;
    }
    Day = flight.Liftoff;
    outcome.Days = std::chrono::duration_cast<std::chrono::days>(Day - start).count();
    // The calendar now stands exactly at the liftoff, so the strict comparison leaves out the
    // awaited flight and others leaving at the same moment.
    for (const auto& other : AllFlights)
        if (other->Liftoff < Day) outcome.FlightsGone.push_back(other->desc());
    Crew.clear();
    return outcome;
}

WaitPreview PreviewWait(const Flight& flight) {
    WaitPreview preview;
    // A liftoff already behind gives 0 rather than a negative wait.
    preview.Seconds = std::max<int64_t>((flight.Liftoff - Day).count(), 0);
    for (const auto& other : AllFlights)
        if (other.get() != &flight && other->Liftoff < flight.Liftoff)
            preview.FlightsLeaving.push_back(other->desc());
    return preview;
}

bool WouldJoin(const Man* person) { return person->Agree(Crew); }

// A member is taken out of the list first, so nobody is weighed against themselves. For somebody
// outside the crew the list is simply the whole crew.
JoinVerdict VerdictOn(const Man* person) {
    std::vector<Man*> others;
    for (Man* P : Crew)
        if (P != person) others.push_back(P);
    return person->Verdict(others);
}

std::vector<const Man*> LikedInCrew(const Man* person) { return CrewWhere(person, &Man::Likes); }
std::vector<const Man*> HatedInCrew(const Man* person) { return CrewWhere(person, &Man::Hates); }
std::vector<const Man*> LikedAmongCandidates(const Man* person) {
    return CandidatesWhere(person, &Man::Likes);
}
std::vector<const Man*> HatedAmongCandidates(const Man* person) {
    return CandidatesWhere(person, &Man::Hates);
}

JoinAnswer AskToJoin(Man* person, const Flight& flight) {
    // One seat is kept for the player: MaxCommand 4 leaves room for three companions, and the
    // fourth is turned away because 3 <= 3. With MaxCommand 1 even an empty crew is full.
    if (flight.MaxCommand - 1 <= static_cast<int32_t>(Crew.size())) {
        Log("Crew is full!");
        if (flight.MaxCommand <= 1) Log("This flight has one seat: you fly alone");
        RaiseGameEvent(GameEventKind::CrewFull);
        return JoinAnswer::CrewFull;
    }
    // The null test has to come first, since the later tests and WouldJoin need a real person.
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
    // Erasing moves the later members down by one, so indices a caller still holds past this one
    // then name the next member.
    if (index < Crew.size()) Crew.erase(Crew.begin() + static_cast<std::ptrdiff_t>(index));
}

// The calendar stands at this flight's liftoff; the flights that left before it are behind the
// player either way.
void LaunchExpedition(const Flight& flight) {
    DropDepartedFlights();
    NewPlanet(flight.Risk);
    NameTheTrip(flight.desc());
    RecordLaunch();
}

void CancelFlight() { LaunchDueFlights(); }
