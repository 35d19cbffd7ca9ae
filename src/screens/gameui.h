// The station's screens: the start menu, the bar with its buddies, buddy actions and flights
// pop-ups, and the win and help screens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui.h"

class Man;

// The items of the station's menus, in the order they are listed.
enum class StartItem : int { NewGame, Quit };
enum class BarItem : int { Drink, Wander, Sleep, CheckFlights, BuddiesList, Quit };
enum class BuddyAction : int { MakeFavorite, GoToBar, AskAboutOthers, Forget, Cancel };

class StartMenu : public UIList {
  public:
    StartMenu(int ax, int ay, int w, int h);
    void SelectItem(int i) override;
};

class BarMenu : public UIList {
  public:
    BarMenu(int ax, int ay, int w, int h);
    void SelectItem(int i) override;
};

class BuddyActionsMenu : public UIList {
  public:
    Man* Person = nullptr;
    BuddyActionsMenu(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor,
                     TCOD_color_t aSelColor, TCOD_color_t aSelBGColor);
    void render(int basex, int basey) override;
    void SelectItem(int i) override;
};

class BuddyMenu : public UIList {
  public:
    std::unique_ptr<UILabel> BuddyInfo;
    BuddyActionsMenu* Actions = nullptr;
    std::vector<Man*> People;

    BuddyMenu(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor,
              TCOD_color_t aSelColor, TCOD_color_t aSelBGColor, std::unique_ptr<UILabel> Info,
              BuddyActionsMenu* aActions);
    void render(int basex, int basey) override;
    void SelectItem(int i) override;
};

class FlightMenu : public UIList {
  public:
    std::unique_ptr<UILabel> FlightInfo;

    FlightMenu(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor,
               TCOD_color_t aSelColor, TCOD_color_t aSelBGColor, std::unique_ptr<UILabel> Info);
    void render(int basex, int basey) override;
    void SelectItem(int i) override;
};

class WinText : public UIPanel {
  public:
    TCOD_color_t Color{255, 255, 255};
    WinText();
    void render(int basex, int basey) override;
};

class HelpPanel : public UIPanel {
  public:
    // The planet's field manual and the station's manual; the page shows one of them.
    std::string PlanetText, StationText;
    UILabel* Page = nullptr;
    HelpPanel();
    bool process_key(TCOD_key_t key) override;
};

extern UIPanel* MenuUI;
extern StartMenu* MenuList;
extern UIPanel* BarUI;
extern BuddyMenu* Buddies;
extern FlightMenu* Flights;
extern BuddyActionsMenu* BuddyActions;
extern UIPanel* WinUI;
extern UIPanel* HelpUI;

// The longest name the name files give, and the widest "*name(profession)" they and the
// professions can make: the lists that show them are built wide enough.
int LongestName();
int LongestPersonDesc();
// Shows the planet's help over the screen beneath and gives it the keyboard until a key closes it.
void ShowHelp();
// The same with the station's manual.
void ShowStationHelp();
// "?" that no screen took: opens the help on the station's screens (start menu, bar, crew
// selection) while no pop-up list holds the keyboard. Returns whether it did.
bool OfferStationHelp(const TCOD_key_t& key);

std::unique_ptr<UIPanel> InitMenuUI();
std::unique_ptr<UIPanel> InitBarUI();
std::unique_ptr<UIPanel> InitWinUI();
// Reads .\help.txt and ./stationhelp.txt; throws DataError when one is missing, unreadable or
// holds what the font cannot show.
std::unique_ptr<UIPanel> InitHelpUI();
// The help page: the columns of its label after a margin of one, and the rows above the log.
constexpr int HELP_PAGE_COLUMNS = 79;
constexpr int HELP_PAGE_ROWS = 32;
// The help text from the file's bytes: checked (CheckedText, tabs allowed), one final line break
// removed, CR LF made LF and tabs expanded to blanks up to the next column of eight. A text that
// does not fit the page as shown (a line wider than HELP_PAGE_COLUMNS, blanks included, or more
// than HELP_PAGE_ROWS lines, empty last lines not counted) is refused with the first line that
// does not fit.
std::string ParseHelpText(const std::string& bytes, const std::string& fileName);
