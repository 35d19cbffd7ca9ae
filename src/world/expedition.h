// The state of the current expedition, and landing on a planet and coming home from it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

// What settling a return came to; the shell's ReturnHome shows it.
struct ReturnOutcome {
    bool Lost = false; // the player's own person is dead: the game is lost (GameLost was raised)
    bool Won = false;
    int32_t Share = 0; // what the player's share of the loot added to the money
};

void NewPlanet(int32_t Risk);
// The living landed members a return now would leave on the planet for good: those farther than 1
// from the shuttle, in landing order.
std::vector<CrewMember*> MembersLeftBehind();
// The world's half of coming home: the stragglers are lost, effects have their final say, the
// loot is shared out, the 99 days of the flight pass and departed flights go; raises GameLost or
// ReturnSettled. The screens are the shell's business (ReturnHome).
ReturnOutcome SettleReturn();
