// The phase of the current game and the one way of losing it.
#include "gamestate.h"

#include "harm.h"
#include "messages.h"

namespace {
GamePhase phase = GamePhase::Playing;
GameOverCause cause = GameOverCause::DeadAtReturn;
uint64_t gamesBegun = 0;
} // namespace

GamePhase CurrentGamePhase() { return phase; }
bool GameGoesOn() { return phase != GamePhase::Lost; }
bool GameIsLost() { return phase == GamePhase::Lost; }
GameOverCause LostBecause() { return cause; }

void BeginGame() {
    phase = GamePhase::Playing;
    ++gamesBegun;
    ForgetTheEnd();
}

uint64_t GamesBegun() { return gamesBegun; }

void LoseGame(GameOverCause why) {
    if (phase == GamePhase::Lost) return;
    phase = GamePhase::Lost;
    cause = why;
    KeepLastMessages(LastMessagesKept);
    Log("GAME OVER!");
    // The line before says why; both stay in view whatever the lost game logs after them.
    Messages().Pin(2);
    RaiseGameLost(why);
}

void WinGame() {
    if (phase == GamePhase::Playing) phase = GamePhase::Won;
}
