// The state of the current expedition, and landing on a planet and coming home from it.
#include "expedition.h"

#include "map.h"

Map* TheMap = nullptr;
Player* ThePlayer = nullptr;
std::vector<Man*> Crew;
std::vector<CrewMember*> LandedCrew;
CustomGameObject* Shuttle = nullptr;
bool AllPanic = false;
bool ConfirmReturn = false;
int32_t Loot = 0;

namespace {
// Outlives TheMap after the return: ReturnHome still reads the crew and the shuttle, and pop-ups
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
}
