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
// Persons chosen to come along, the player's own person not counted.
extern std::vector<Man*> Crew;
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

void NewPlanet(int32_t Risk);
void ReturnHome();
