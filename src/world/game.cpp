// A game's life: what a new game sets up and what a reset of the world clears.
#include "game.h"

#include "calendar.h"
#include "events.h"
#include "expedition.h"
#include "flights.h"
#include "gamerecord.h"
#include "gamestate.h"
#include "messages.h"
#include "meta.h"
#include "people.h"

namespace {
void ForgetGame() {
    ForgetPeople();
    ForgetFlights();
}
} // namespace

void NewGame() {
    // The last game's planet goes first: its crew members point at the persons freed next.
    ResetExpedition();
    ForgetGame();
    BeginGame();
    PlayerGuy = NewPerson();
    PlayerGuy->name = "You";
    const int persons = uniform(3, 5);
    for (int i = 0; i < persons - 1; ++i) NewPerson();
    money = 3700;
    Day = GameStart;
    StartRecord();
    const int flights = uniform(3, 5);
    for (int i = 0; i < flights - 1; ++i) NewFlight();
    GameEvent started{GameEventKind::GameStarted};
    started.Amount = money;
    RaiseGameEvent(started);
    Messages().MarkGameStart();
    Log("You arrived to Quorvane station");
}

void ResetGame() {
    ResetExpedition();
    ForgetGame();
    BeginGame();
    money = 0;
    Day = GameStart;
    StartRecord();
}
