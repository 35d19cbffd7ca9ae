// What the benchmarks that play an expedition share: a fresh game with its crew chosen, the
// landing as the crew screen makes it, and a key press as the window would hand it over.
#pragma once

#include <libtcod.h>

#include <cstddef>
#include <cstdint>

#include "crew.h"
#include "crewui.h"
#include "expedition.h"
#include "game.h"
#include "gameui.h"
#include "keys.h"
#include "main.h"
#include "meta.h"
#include "people.h"
#include "planetui.h"
#include "ui.h"

// A fresh game on freshly read data with crewSize companions chosen, at the moment the shuttle
// would leave the station.
inline void PrepareCrew(uint32_t seed, size_t crewSize) {
    // The data files too: the elements are drawn as they are read.
    SeedRandom(seed);
    LoadGameData();
    BuildScreens();
    NewGame();
    Crew.clear();
    while (Crew.size() < crewSize) {
        Crew.clear();
        for (Man* person : AllPeople)
            if (person != PlayerGuy && Crew.size() < crewSize) Crew.push_back(person);
        if (Crew.size() < crewSize) NewPerson();
    }
}

// Lands as the crew screen does: the planet, then the planet screen in place of the station's.
inline void LandOnPlanet(int risk) {
    NewPlanet(risk);
    if (MenuUI) MenuUI->visible = false;
    if (BarUI) BarUI->visible = false;
    if (SelectCrew) SelectCrew->visible = false;
    PlanetUI->visible = true;
    Focused = nullptr;
}
