// The state of the current expedition, and landing on a planet and coming home from it.
#include "expedition.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "crew.h"
#include "effects.h"
#include "events.h"
#include "gameobjects.h"
#include "gamestate.h"
#include "geometry.h"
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
} // namespace

void AdoptMap(std::unique_ptr<Map> aMap) {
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
    currentPlanet.reset();
    BeginGame();
}

void NewPlanet(int32_t Risk) {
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

namespace {
// Whoever is not on or next to the shuttle stays behind for good. True when the player's own
// character is among them.
bool LeaveBehindTheStragglers() {
    KORVALIS_CHECK(Shuttle != nullptr, "return home without a shuttle");
    bool playerLeft = false;
    for (CrewMember* C : LandedCrew) {
        if (distance(C, Shuttle) > 1) {
            Log(C->Who->name + " lost on a planet");
            C->Who->dead = true;
            RaiseGameEvent(GameEventKind::MemberLost, C->Who);
            if (C->Who == PlayerGuy) playerLeft = true;
        }
    }
    std::erase_if(LandedCrew, [](const CrewMember* C) { return C->Who->dead; });
    return playerLeft;
}

void FinalEffects() {
    for (CrewMember* C : LandedCrew) {
        if (C->Who->dead) continue;
        // An effect may kill the person; the later ones still get their say.
        for (Effect* E : C->Effects) E->applyFinal(C->Who);
    }
}

int32_t ShareTheLoot() {
    int32_t survivors = 0;
    for (const Man* P : Crew)
        if (!P->dead) ++survivors;
    const int32_t share = Loot / (survivors + 1);
    money += share;
    return share;
}

std::string NameList(const std::vector<const Man*>& persons) {
    if (persons.empty()) return "nobody";
    std::string names;
    for (const Man* P : persons) names += (names.empty() ? "" : ", ") + P->name;
    return names;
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

void FlyHome() {
    for (int i = 0; i < 99 && GameGoesOn(); ++i) {
        Day += std::chrono::days(1);
        OneDay(true, true);
    }
    DropDepartedFlights();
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
    const bool playerLeft = LeaveBehindTheStragglers();
    FinalEffects();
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
    FlyHome();
    outcome.Won = money > WINNING_MONEY;
    if (outcome.Won) WinGame();
    GameEvent settled{GameEventKind::ReturnSettled};
    settled.Amount = outcome.Share;
    settled.Won = outcome.Won;
    RaiseGameEvent(settled);
    return outcome;
}
