// The station's screens: the start menu, the bar with its buddies, buddy actions and flights
// pop-ups, and the win and help screens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "costline.h"
#include "ui.h"

class Man;

// The start menu's items, in the order they are listed (the bar's and the buddy actions' are
// costline's).
enum class StartItem : int { NewGame, Quit };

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
    // Lists the living buddies afresh: when the list opens, after a buddy's action, and before
    // and after a key or a click is handled, so each acts on the buddies as they are; the draw
    // only shows them.
    void Rebuild();
    bool process_key(TCOD_key_t key) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;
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
// The help screen, with the manuals LoadGameData read.
std::unique_ptr<UIPanel> InitHelpUI();
