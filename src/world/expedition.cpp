// The state of the current expedition, and landing on a planet and coming home from it.
#include "expedition.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "crew.h"
#include "effects.h"
#include "events.h"
#include "flights.h"
#include "gameobjects.h"
#include "gamerecord.h"
#include "gamestate.h"
#include "geometry.h"
#include "harm.h"
#include "map.h"
#include "messages.h"
#include "meta.h"
#include "people.h"
#include "player.h"

Map* TheMap = nullptr;
Player* ThePlayer = nullptr;
std::vector<CrewMember*> LandedCrew;
CustomGameObject* Shuttle = nullptr;
bool AllPanic = false;
bool ConfirmReturn = false;
int32_t Loot = 0;

namespace {
// Outlives TheMap after the return: SettleReturn still reads the crew and the shuttle, and pop-ups
// may hold members, until the next landing replaces the planet.
std::unique_ptr<Map> currentPlanet;
std::string tripFlight;
Clock tripStart;
// The flights on offer at the launch, by number: the report tells those that came after.
std::vector<int32_t> flightsAtLaunch;

std::vector<FlightOnOffer> FlightsNewSinceTheLaunch() {
    std::vector<FlightOnOffer> fresh;
    for (const auto& flight : AllFlights)
        if (std::find(flightsAtLaunch.begin(), flightsAtLaunch.end(), flight->uid) ==
            flightsAtLaunch.end())
            fresh.push_back({flight->desc(), flight->Liftoff});
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const auto& a, const auto& b) { return a.Liftoff < b.Liftoff; });
    return fresh;
}
} // namespace

void NameTheTrip(const std::string& flight) { tripFlight = flight; }
const std::string& TripFlight() { return tripFlight; }

void AdoptMap(std::unique_ptr<Map> aMap) {
    // The trip begins with its planet.
    tripStart = Day;
    flightsAtLaunch.clear();
    for (const auto& flight : AllFlights) flightsAtLaunch.push_back(flight->uid);
    currentPlanet = std::move(aMap);
    TheMap = currentPlanet.get();
}

void ResetExpedition() {
    TheMap = nullptr;
    ThePlayer = nullptr;
    Crew.clear();
    LandedCrew.clear();
    Shuttle = nullptr;
    AllPanic = false;
    ConfirmReturn = false;
    Loot = 0;
    flightsAtLaunch.clear();
    currentPlanet.reset();
    BeginGame();
}

void NewPlanet(int32_t Risk) {
    tripFlight.clear();
    ForgetFateCauses();
    AllPanic = false;
    ConfirmReturn = false;
    Loot = 0;

    // The generator may already look at TheMap; the old planet stays alive until AdoptMap, since
    // the crew lists and the shuttle of the last trip still point into it.
    auto planet = std::make_unique<Map>(MAP_WIDTH, MAP_HEIGHT);
    TheMap = planet.get();
    TheMap->generate(Risk);
    AdoptMap(std::move(planet));

    int x = 0, y = 0;
    TheMap->random_freetile(x, y);
    Shuttle = Spawn<CustomGameObject>(TheMap, x, y, ShuttleGlyph, "This is your shuttle");

    LandedCrew.clear();
    ThePlayer = Spawn<Player>(TheMap, x, y);
    LandedCrew.push_back(ThePlayer);
    for (Man* P : Crew) LandedCrew.push_back(Spawn<CrewMember>(TheMap, x, y, P));

    // The first field of view, before the first frame is drawn.
    TheMap->process_all();
}

std::vector<CrewMember*> MembersLeftBehind() {
    std::vector<CrewMember*> left;
    if (!Shuttle) return left;
    for (CrewMember* C : LandedCrew)
        if (!C->Who->dead && distance(C, Shuttle) > 1) left.push_back(C);
    return left;
}

namespace {
// What each who went is known to have come to, before anything of the return happens.
std::vector<MemberReport> TheTripsMembers() {
    std::vector<MemberReport> members;
    auto add = [&members](const Man* who) {
        MemberReport member;
        member.Who = who;
        const bool landed = std::any_of(LandedCrew.begin(), LandedCrew.end(),
                                        [who](const CrewMember* C) { return C->Who == who; });
        member.Fate = who->dead ? MemberFate::DiedOnPlanet
                      : landed  ? MemberFate::Back
                                : MemberFate::TurnedZombie;
        if (member.Fate != MemberFate::Back) member.Cause = FateCause(who);
        members.push_back(member);
    };
    add(PlayerGuy);
    for (const Man* P : Crew) add(P);
    return members;
}

MemberReport* Find(std::vector<MemberReport>& members, const Man* who) {
    for (MemberReport& member : members)
        if (member.Who == who) return &member;
    return nullptr;
}

// Whoever is not on or next to the shuttle stays behind for good. True when the player's own
// character is among them.
bool LeaveBehindTheStragglers(std::vector<MemberReport>& members) {
    KORVALIS_CHECK(Shuttle != nullptr, "return home without a shuttle");
    bool playerLeft = false;
    for (CrewMember* C : LandedCrew) {
        if (distance(C, Shuttle) > 1) {
            if (MemberReport* member = Find(members, C->Who))
                if (member->Fate == MemberFate::Back) member->Fate = MemberFate::LeftOnPlanet;
            Log(C->Who->name + " lost on a planet");
            C->Who->dead = true;
            RaiseGameEvent(GameEventKind::MemberLost, C->Who);
            if (C->Who == PlayerGuy) {
                playerLeft = true;
                NotePlayersEnd("Left behind", EndPlace::Planet);
            }
        }
    }
    std::erase_if(LandedCrew, [](const CrewMember* C) { return C->Who->dead; });
    return playerLeft;
}

// A zombie stays on the planet as surely as a straggler: its person is lost for good, takes no
// share of the loot and is nobody's buddy or crew any more.
void GiveUpTheTurned(std::vector<MemberReport>& members) {
    for (Man* P : Crew) {
        const MemberReport* member = Find(members, P);
        if (member && member->Fate == MemberFate::TurnedZombie) P->dead = true;
    }
}

void FinalEffects(std::vector<MemberReport>& members) {
    for (CrewMember* C : LandedCrew) {
        if (C->Who->dead) continue;
        // An effect may kill the person; the later ones still get their say.
        for (Effect* E : C->Effects) E->applyFinal(C->Who);
        MemberReport* member = Find(members, C->Who);
        if (!member) continue;
        std::copy(std::begin(C->Health), std::end(C->Health), std::begin(member->Health));
        if (C->Who->dead) {
            member->Fate = MemberFate::DiedOnFlightHome;
            member->Cause = FateCause(C->Who);
        }
    }
}

int32_t CrewLost(const std::vector<MemberReport>& members) {
    int32_t lost = 0;
    for (const MemberReport& member : members)
        if (member.Who != PlayerGuy && member.Fate != MemberFate::Back) ++lost;
    return lost;
}

int32_t ShareTheLoot() {
    int32_t survivors = 0;
    for (const Man* P : Crew)
        if (!P->dead) ++survivors;
    const int32_t share = Loot / (survivors + 1);
    money += share;
    return share;
}

// Told once the flight home is safe: what the trip earned, and what it cost in comrades. Those
// who turned zombie or died on the planet or on the way are all among the lost.
void TellTheTrip(int32_t share) {
    std::vector<const Man*> back, lost;
    for (const Man* P : Crew) {
        const bool returned =
            !P->dead && std::any_of(LandedCrew.begin(), LandedCrew.end(),
                                    [P](const CrewMember* C) { return C->Who == P; });
        (returned ? back : lost).push_back(P);
    }
    std::string line = "Home with " + std::to_string(Loot) + "$ of loot, your share " +
                       std::to_string(share) + "$; ";
    if (Crew.empty())
        line += "you went alone";
    else
        line += "came back: " + NameList(back) + "; lost: " + NameList(lost);
    Log(line);
}

std::vector<std::string> FlyHome() {
    for (int i = 0; i < 99 && GameGoesOn(); ++i) {
        Day += std::chrono::days(1);
        OneDay(true, true);
    }
    std::vector<std::string> gone;
    for (const auto& flight : AllFlights)
        if (flight->Liftoff < Day) gone.push_back(flight->desc());
    DropDepartedFlights();
    return gone;
}
} // namespace

ReturnOutcome SettleReturn() {
    ReturnOutcome outcome;
    // A lost game has no return: nobody is paid, no day passes, the loss stands as it was.
    if (GameIsLost()) {
        outcome.Lost = true;
        return outcome;
    }
    // The map itself stays alive (see AdoptMap): the crew and the shuttle are still read below.
    TheMap = nullptr;
    ThePlayer = nullptr;
    const bool deadBefore = PlayerGuy->dead;
    outcome.Members = TheTripsMembers();
    const bool playerLeft = LeaveBehindTheStragglers(outcome.Members);
    GiveUpTheTurned(outcome.Members);
    FinalEffects(outcome.Members);
    RecordCrewLost(CrewLost(outcome.Members));
    if (PlayerGuy->dead) {
        Log("You have died.");
        outcome.Lost = true;
        LoseGame(playerLeft   ? GameOverCause::LeftOnPlanet
                 : deadBefore ? GameOverCause::DeadAtReturn
                              : GameOverCause::DiedOnFlightHome);
        return outcome;
    }
    outcome.Share = ShareTheLoot();
    TellTheTrip(outcome.Share);
    outcome.FlightsGone = FlyHome();
    // The player's own flight leaves the list too, but the player was on it.
    std::erase(outcome.FlightsGone, tripFlight);
    outcome.NewFlights = FlightsNewSinceTheLaunch();
    outcome.Flight = tripFlight;
    outcome.Loot = Loot;
    outcome.Money = money;
    outcome.DaysAway = std::chrono::duration_cast<std::chrono::days>(Day - tripStart).count();
    RecordReturn(Loot, outcome.DaysAway);
    outcome.Won = money > WINNING_MONEY;
    if (outcome.Won) WinGame();
    GameEvent settled{GameEventKind::ReturnSettled};
    settled.Amount = outcome.Share;
    settled.Won = outcome.Won;
    RaiseGameEvent(settled);
    return outcome;
}

void LoseOnThePlanet(GameOverCause cause) {
    if (GameGoesOn()) RecordCrewLost(CrewLost(TheTripsMembers()));
    LoseGame(cause);
}
