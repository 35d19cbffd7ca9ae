// Which screen the player faces, told from the visibility flags and the focus alone, and where
// the widgets a player aims at lie on the 80 x 40 screen.
#pragma once

#include <optional>
#include <utility>

class UIList;
class GameMap;
class StartMenu;
class BarMenu;

enum class ScreenId {
    None,
    Menu,
    Bar,
    Buddies,
    BuddyActions,
    Flights,
    SelectCrew,
    Planet,
    Look,
    Skill,
    Go,
    Orders,
    Help,
    Win,
    History,
    Question,
    Report,
    Summary,
    Roster,
    OtherFocus,
};

constexpr int SCREEN_KINDS = static_cast<int>(ScreenId::OtherFocus) + 1;

ScreenId CurrentScreen();
const char* ScreenName(ScreenId screen);

StartMenu* FindStartMenu();
BarMenu* FindBarMenu();
GameMap* FindGameMap();

// The screen cell of item i of a list whose screen sits at the origin, when the item is in view.
std::optional<std::pair<int, int>> ItemCell(const UIList& list, int i);
// The screen cell showing map cell (x, y) in the map view, when it is in view.
std::optional<std::pair<int, int>> MapCellOnScreen(int x, int y);
// The screen cell of the danger in view nearest the player's character (a fume cloud, a monster,
// a trap that has shown itself), for clicks that walk into it.
std::optional<std::pair<int, int>> DangerOnScreen();
