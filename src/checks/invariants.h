// Rules of the game state that must hold between frames, checked from outside by the soak driver
// and by tests. Every check returns the broken rules as readable texts; an empty list means sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "events.h"

class Map;
class UIElement;

using Failures = std::vector<std::string>;

// A cell as the reports name it: "(x,y)".
std::string CellText(int x, int y);

// Every object of Objects stands inside the map, belongs to it, is listed once and sits in the
// cell list of its own cell exactly once. With fullScan the whole Cache is walked too, so an
// object listed in a foreign cell, or a cell entry that is no object of the map, is found.
Failures CheckObjectPlacement(const Map& map, bool fullScan);

// Every tile knows its own cell and map, and the grid, the cell lists and the field-of-view map
// have the map's size.
Failures CheckTiles(const Map& map);

// The expedition's lists: LandedCrew holds only living, non-zombie members standing on the current
// map, each once, the player's character first; every Carried entry of a member is on the map.
Failures CheckLandedCrew();

// Units keep their energy within [floor, ceiling]: a runaway count means someone pays time without
// end, or earns it toward an overflow. (A unit idling at its target pays nothing and so gains one
// per tick for as long as it waits; the ceiling only guards the 32 bits. An unconscious member is
// spared the floor: several carriers may drag it at once.)
Failures CheckUnitEnergy(const Map& map, int32_t floor, int32_t ceiling);

// The visible widgets: list selections and scrolls in range, the focused widget visible in the
// tree (or none), the log within its six lines.
Failures CheckWidgets(const UIElement& root);

// Exactly one of the start menu, the bar, the crew selection and the planet is shown; a pop-up,
// the help, the history and the win screen lie over it.
Failures CheckOneScreen();

// Once a game is lost, nothing of it moves on: no return is settled, no money is paid and no day
// passes after the loss (a lost game once went home, shared its loot and flew 99 days). Listens to
// the world's events from construction on.
class LossWatch {
  public:
    LossWatch();
    // Called after every frame; the broken rules. A game begun since the loss (a new game, or
    // the screens built afresh) is watched afresh.
    Failures AfterFrame();

  private:
    bool lost = false;
    uint64_t lostGame = 0;
    bool settledAfterLoss = false;
    int32_t moneyAtLoss = 0;
    int64_t dayAtLoss = 0;
    GameEventSubscription listen;
};

// "GAME OVER!" is the last line of a lost game: nothing of it is told after the loss (the blow
// that lost a game once went on logging its other effects). Listens from construction on.
class QuietAfterLoss {
  public:
    QuietAfterLoss();
    // Called after every frame; each line logged since the loss is reported once. A game begun
    // since the loss, or a log started anew, is watched afresh.
    Failures AfterFrame();

  private:
    bool lost = false;
    uint64_t lostGame = 0;
    uint64_t logGeneration = 0;
    uint64_t linesAtLoss = 0;
    GameEventSubscription listen;
};

// The station's lists: flights sorted by risk, every person listed once with a liking for every
// other person both ways and none for themselves, the player's own person among them.
Failures CheckStation();

// The hint label shows nothing, or an object still on the map (one that dies is let go at once).
Failures CheckSelection(const Map& map);

// What holds right after a landing: every member on the shuttle's cell, nothing looted, no recall.
Failures CheckFreshLanding();

// The cheap set, fit for every frame: placement without the full scan, the crew, energy, widgets.
Failures CheckFrameInvariants();
// Everything: the cheap set plus the full cell scan, the tiles and the station's lists.
Failures CheckThoroughInvariants();

// The energy bounds the frame checks use.
constexpr int32_t UNIT_ENERGY_FLOOR = -20000;
constexpr int32_t UNIT_ENERGY_CEILING = 1 << 30;
