// Whether the current game goes on. Everything that makes time pass (the station's hours and days,
// the planet's clock, the gathering at the shuttle, the return) asks here first, so that a game
// once lost stays lost, whatever step was under way when it was lost.
#pragma once

#include <cstddef>
#include <cstdint>

#include "events.h"

enum class GamePhase { Playing, Lost, Won };

GamePhase CurrentGamePhase();
// True unless the game is lost: a won game goes on at the bar beneath the win screen.
bool GameGoesOn();
bool GameIsLost();
// Why the game was lost; meaningful only while GameIsLost().
GameOverCause LostBecause();

// A fresh game (and the tests' clean slate) is being played.
void BeginGame();
// How many games have begun in this run: a reader that remembers a game can tell it is over.
uint64_t GamesBegun();
// The first loss of a game ends it: the phase turns Lost, "GAME OVER!" is logged and pinned in
// view with the line before it (the one that told why), and GameLost is raised once. A later loss
// of the same game changes nothing; the game is over already.
void LoseGame(GameOverCause cause);
// The messages before the loss that its summary repeats.
constexpr size_t LastMessagesKept = 5;
// The money passed the winning mark after a return.
void WinGame();
