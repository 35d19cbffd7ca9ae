// The station's screens: the start menu, the bar with its buddies, buddy actions and flights
// pop-ups, and the shimmering win screen and the help screen.
#include "gameui.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "costline.h"
#include "crewcard.h"
#include "crewui.h"
#include "datafile.h"
#include "elements.h"
#include "events.h"
#include "expedition.h"
#include "flights.h"
#include "game.h"
#include "geometry.h"
#include "glyph.h"
#include "manuals.h"
#include "messages.h"
#include "meta.h"
#include "namewidths.h"
#include "palette.h"
#include "people.h"
#include "profession.h"
#include "questionui.h"
#include "shell.h"
#include "station.h"

UIPanel* MenuUI = nullptr;
StartMenu* MenuList = nullptr;
UIPanel* BarUI = nullptr;
BuddyMenu* Buddies = nullptr;
FlightMenu* Flights = nullptr;
BuddyActionsMenu* BuddyActions = nullptr;
UIPanel* WinUI = nullptr;
UIPanel* HelpUI = nullptr;

namespace {

void ResortPeople() {
    if (PlayerGuy) PlayerGuy->Resort();
}

// Opens a pop-up list over the bar with nothing highlighted.
void OpenPopup(UIList* list) {
    list->Selected(-1);
    list->Show();
    Focused = list;
}

void ClosePopup(UIElement* list) {
    list->Hide();
    Focused = nullptr;
}

// A selection past the last item (or -1, which reads as a huge number) means nothing is
// highlighted; the lists shrink under the cursor when people leave or flights depart.
void DropStaleSelection(UIList* list, size_t entries) {
    if (static_cast<unsigned>(list->Selected()) > entries) list->Selected(-1);
}

std::string NowText() { return "Now: " + DateText(Day); }

std::string CashText() { return CashLine(money); }

std::string PlayerText() { return "You: \n" + (PlayerGuy ? PlayerGuy->FullDesc() : ""); }

// The pop-ups open beside the bar menu, which stays in view with the date, the cash and the
// player's own card; each card lies beside its list, sized to its text, and covers nothing.
constexpr int BAR_MENU_WIDTH = 24, BAR_MENU_BOTTOM = 19;
constexpr int POPUP_TOP = 12, POPUP_HEIGHT = 17;
constexpr int BUDDIES_LEFT = BAR_MENU_WIDTH + 1;
// The buddy card starts below the player's own card, right of the buddies list; the actions
// open below the buddy card, so the highlighted buddy's name stays in view.
constexpr int BUDDY_CARD_TOP = 13;
constexpr int BUDDY_ACTIONS_TOP = 24, BUDDY_ACTIONS_HEIGHT = 8;
// The flight card is as wide as its longest "(in ...)" line, too wide for the right of the
// flights list: it lies left of the list, below the bar menu, and the list stands far enough
// right for the widest card.
constexpr int FLIGHT_CARD_TOP = BAR_MENU_BOTTOM + 2;
constexpr int FLIGHT_CARD_WIDEST = 36;
constexpr int FLIGHTS_LEFT = FLIGHT_CARD_WIDEST + 1;
// "Flight 2147483647  Jan-05 14:00", the widest entry, between the frame's sides.
constexpr int FLIGHTS_WIDTH = 33;

std::unique_ptr<UILabel> MakeInfoLabel(const char* name) {
    auto info = std::make_unique<UILabel>(0, 0, 1, 1, "", Black, Cyan);
    info->LeftAligned = true;
    info->Name = name;
    return info;
}

// A card as large as its text with a blank column on either side, its left column at x (moved
// in when it would pass the screen's edge).
void FitCardToText(UILabel& card, int x, int y) {
    card.Position.width = std::min(TextWidth(card.Text) + 2, SCREEN_WIDTH);
    card.Position.height = std::max(TextHeight(card.Text), 1);
    card.Position.x = std::clamp(x, 0, SCREEN_WIDTH - card.Position.width);
    card.Position.y = y;
}

// An empty card would be a bare cyan block.
void RenderBuddyCard(UILabel& card, const UIElement& list, int basex, int basey) {
    if (card.Text.empty()) return;
    FitCardToText(card, list.Position.x + list.Position.width + 1, BUDDY_CARD_TOP);
    card.render(basex, basey);
}

void RenderFlightCard(UILabel& card, const UIElement& list, int basex, int basey) {
    if (card.Text.empty()) return;
    FitCardToText(card, list.Position.x - 1 - (TextWidth(card.Text) + 2), FLIGHT_CARD_TOP);
    card.render(basex, basey);
}

// The questions before what cannot be undone: quitting, forgetting a buddy, the days of a wait.
void AskToQuit() {
    AskFirst("Quit? Nothing is saved.", [] { QuitFlag = true; });
}

void AskToForget(Man* buddy) {
    AskFirst("Forget " + buddy->name + " for good?", [buddy] {
        ForgetBuddy(buddy);
        ResortPeople();
        if (Buddies) Buddies->Rebuild();
    });
}

// An action that would take the money below the floor ends the game: it asks first.
void AskIfRuinous(StationAction action, std::function<void()> act) {
    if (WouldRuin(action))
        AskFirst(RuinQuestion(action), std::move(act));
    else
        act();
}

// The player's own person may leave the station while waiting: the game is over then.
void WaitAndChooseCrew(const std::shared_ptr<Flight>& flight) {
    if (WaitForFlight(*flight).Lost) return;
    SelectCrew->MyFlight = flight;
    ShowScreen(Screen::CrewSelection);
    SelectCrew->Rebuild();
    ClosePopup(Flights);
}

std::string WaitQuestion(const Flight& flight) {
    const WaitPreview wait = PreviewWait(flight);
    std::string text = "Wait ";
    text += DurationText(std::chrono::seconds(wait.Seconds)) + " for flight " +
            std::to_string(flight.uid) + "?";
    const auto& leaving = wait.FlightsLeaving;
    if (!leaving.empty())
        text += ' ' + NamesInWords(leaving) + (leaving.size() == 1 ? " leaves" : " leave") +
                " without you meanwhile.";
    return text;
}

// A liftoff at least a day away spends days that do not come back.
void AskToWaitFor(std::shared_ptr<Flight> flight) {
    if (flight->Liftoff - Day < std::chrono::days(1)) {
        WaitAndChooseCrew(flight);
        return;
    }
    AskFirst(WaitQuestion(*flight), [flight] { WaitAndChooseCrew(flight); });
}

template <class T> T* Named(T* widget, const char* name) {
    widget->Name = name;
    return widget;
}
} // namespace

// --- start menu and bar menu ---

StartMenu::StartMenu(int ax, int ay, int w, int h)
    : UIList(ax, ay, w, h, LISTCOLOR, LISTBGCOLOR, SELCOLOR, SELBGCOLOR, "Start Menu") {
    Elements = {"New game", "Quit"};
}

void StartMenu::SelectItem(int i) {
    // With nothing highlighted (after a game over) Enter does nothing at all.
    if (i < 0) return;
    if (static_cast<StartItem>(i) != StartItem::NewGame) {
        QuitFlag = true;
        return;
    }
    NewGame();
    Messages().Unpin();
    ShowScreen(Screen::Bar);
}

BarMenu::BarMenu(int ax, int ay, int w, int h)
    : UIList(ax, ay, w, h, LISTCOLOR, LISTBGCOLOR, SELCOLOR, SELBGCOLOR, "Welcome to Quorvane!") {
    Elements = {"Drink in a bar", "Wander aimlessly", "Sleep",
                "Check flights",  "Buddies list",     "Quit"};
}

void BarMenu::SelectItem(int i) {
    switch (static_cast<BarItem>(i)) {
    case BarItem::Drink:
        AskIfRuinous(StationAction::Drink, [] { DrinkInBar(); });
        break;
    case BarItem::Wander:
        AskIfRuinous(StationAction::Wander, [] { WanderAimlessly(); });
        break;
    case BarItem::Sleep:
        AskIfRuinous(StationAction::Sleep, [] { SleepAWhile(); });
        break;
    case BarItem::CheckFlights:
        OpenPopup(Flights);
        break;
    case BarItem::BuddiesList:
        ResortPeople();
        OpenPopup(Buddies);
        Buddies->Rebuild();
        break;
    default:
        AskToQuit();
        break;
    }
}

// --- buddies ---

BuddyActionsMenu::BuddyActionsMenu(int ax, int ay, int w, int h, TCOD_color_t aColor,
                                   TCOD_color_t aBGColor, TCOD_color_t aSelColor,
                                   TCOD_color_t aSelBGColor)
    : UIList(ax, ay, w, h, aColor, aBGColor, aSelColor, aSelBGColor, "") {
    Elements = {"Make a favorite", "Go with X to a bar", "Ask about other people", "Forget X",
                "Cancel"};
    EscapeItem = static_cast<int>(BuddyAction::Cancel);
}

void BuddyActionsMenu::render(int basex, int basey) {
    if (Person) {
        Elements[static_cast<int>(BuddyAction::GoToBar)] =
            "Go with " + Person->himher() + " to a bar";
        Elements[static_cast<int>(BuddyAction::Forget)] = "Forget " + Person->himher();
    }
    UIList::render(basex, basey);
}

void BuddyActionsMenu::SelectItem(int i) {
    const bool ruinousRound = Person && static_cast<BuddyAction>(i) == BuddyAction::GoToBar &&
                              WouldRuin(StationAction::BarWithBuddy);
    if (Person) {
        switch (static_cast<BuddyAction>(i)) {
        case BuddyAction::MakeFavorite:
            MakeFavorite(Person);
            break;
        case BuddyAction::GoToBar:
            // A ruinous round is asked about once the actions have closed, as forgetting is.
            if (!ruinousRound) GoToBarWith(Person);
            break;
        case BuddyAction::AskAboutOthers:
            AskAboutOthers(Person);
            break;
        default:
            break;
        }
    }
    ResortPeople();
    if (Buddies) Buddies->Rebuild();
    Hide();
    // A drink that ran the money out has already ended the game and hidden the buddies list;
    // handing the focus to a hidden list would swallow the start menu's keys.
    Focused = Buddies && Buddies->visible ? Buddies : nullptr;
    // Asked once the actions have closed, so either answer gives the keyboard to the list.
    if (Person && static_cast<BuddyAction>(i) == BuddyAction::Forget) AskToForget(Person);
    if (ruinousRound) {
        Man* buddy = Person;
        AskFirst(RuinQuestion(StationAction::BarWithBuddy), [buddy] {
            GoToBarWith(buddy);
            ResortPeople();
        });
    }
}

BuddyMenu::BuddyMenu(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor,
                     TCOD_color_t aSelColor, TCOD_color_t aSelBGColor,
                     std::unique_ptr<UILabel> Info, BuddyActionsMenu* aActions)
    : UIList(ax, ay, w, h, aColor, aBGColor, aSelColor, aSelBGColor, "Your buddies:"),
      BuddyInfo(std::move(Info)), Actions(aActions) {
    LeftAligned = true;
    EscapeItem = 0;
    BuddyInfo->LeftAligned = true;
}

void BuddyMenu::Rebuild() {
    Elements = {"<<<back"};
    People.clear();
    for (Man* P : AllPeople) {
        if (P->dead || P == PlayerGuy) continue;
        Elements.push_back(P->desc());
        People.push_back(P);
    }
    DropStaleSelection(this, People.size());
}

bool BuddyMenu::process_key(TCOD_key_t key) {
    Rebuild();
    const bool handled = UIList::process_key(key);
    Rebuild();
    return handled;
}

bool BuddyMenu::process_mouse(int x, int y, MouseEvent Event) {
    Rebuild();
    const bool handled = UIList::process_mouse(x, y, Event);
    Rebuild();
    return handled;
}

void BuddyMenu::render(int basex, int basey) {
    const int selection = Selected();
    const bool listed = selection > 0 && static_cast<size_t>(selection) <= People.size();
    BuddyInfo->Text = listed ? People[selection - 1]->FullDesc() : "";
    UIList::render(basex, basey);
    RenderBuddyCard(*BuddyInfo, *this, basex, basey);
}

void BuddyMenu::SelectItem(int i) {
    // An index the list does not hold acts as "back".
    if (i <= 0 || static_cast<size_t>(i) > People.size()) {
        ClosePopup(this);
        return;
    }
    Actions->Person = People[i - 1];
    // Nothing highlighted: an Enter meant for this list must not forget the person at once.
    Actions->Selected(-1);
    Actions->Show();
    Focused = Actions;
}

// --- flights ---

FlightMenu::FlightMenu(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor,
                       TCOD_color_t aSelColor, TCOD_color_t aSelBGColor,
                       std::unique_ptr<UILabel> Info)
    : UIList(ax, ay, w, h, aColor, aBGColor, aSelColor, aSelBGColor, "Available ships:"),
      FlightInfo(std::move(Info)) {
    FlightInfo->LeftAligned = true;
    EscapeItem = 0;
}

void FlightMenu::render(int basex, int basey) {
    Elements = {"<<<back"};
    for (const auto& flight : AllFlights)
        Elements.push_back(FlightWithDeparture(flight->desc(), flight->Liftoff));
    DropStaleSelection(this, AllFlights.size());
    const int selection = Selected();
    FlightInfo->Text =
        !AllFlights.empty() && selection > 0 ? AllFlights[selection - 1]->FullDesc() : "";
    UIList::render(basex, basey);
    RenderFlightCard(*FlightInfo, *this, basex, basey);
}

void FlightMenu::SelectItem(int i) {
    if (i <= 0 || static_cast<size_t>(i) > AllFlights.size()) {
        ClosePopup(this);
        return;
    }
    // Held by value: the waiting days may add flights and re-sort the list under us.
    AskToWaitFor(AllFlights[i - 1]);
}

// --- win and help ---

WinText::WinText() : UIPanel(0, 0, 80, 40) {}

void WinText::render(int basex, int basey) {
    UpdateVal(Color.r);
    UpdateVal(Color.g);
    UpdateVal(Color.b);
    TCOD_console_set_default_foreground(MainCon, Color);
    TCOD_console_set_default_background(MainCon, Black);
    const int X = basex + Position.x, Y = basey + Position.y;
    for (int y = Y; y < Y + Position.height; ++y)
        for (int x = X; x < X + Position.width; ++x)
            TCOD_console_put_char(MainCon, x, y, '$', TCOD_BKGND_SET);
}

HelpPanel::HelpPanel() : UIPanel(0, 0, 80, 40) {}

namespace {
void ShowHelpPage(const std::string HelpPanel::*text) {
    auto* help = dynamic_cast<HelpPanel*>(HelpUI);
    if (!help) return;
    help->Page->Text = help->*text;
    help->Show();
    Focused = help;
}
} // namespace

void ShowHelp() { ShowHelpPage(&HelpPanel::PlanetText); }
void ShowStationHelp() { ShowHelpPage(&HelpPanel::StationText); }

bool OfferStationHelp(const TCOD_key_t& key) {
    if (!key.pressed || key.vk != TCODK_CHAR || key.c != '?') return false;
    if (Focused || !HelpUI || HelpUI->visible) return false;
    // The planet opens its own help; under the win screen's dollars a help would be unseen.
    if (ScreenShown(Screen::Planet) || ScreenShown(Screen::Win)) return false;
    ShowStationHelp();
    return true;
}

bool HelpPanel::process_key(TCOD_key_t key) {
    if (key.pressed) {
        Hide();
        Focused = nullptr;
    }
    // Nothing gets past the help, not even the key that closes it.
    return true;
}

// --- screen builders ---

std::unique_ptr<UIPanel> InitMenuUI() {
    auto screen = std::make_unique<UIPanel>(0, 0, 80, 40);
    Named(screen->Add(std::make_unique<UILabel>(0, 0, 80, 40, " ", Black, Black)),
          "start menu background");
    MenuList = Named(screen->Add(std::make_unique<StartMenu>(29, 10, 20, 10)), "start menu");
    Named(screen->Add(std::make_unique<UILabel>(27, 1, 24, 2, "Korvalis\nTreasure of the vessari",
                                                Black, Yellow)),
          "start menu title");
    MenuUI = screen.get();
    SetScreenWidget(Screen::StartMenu, MenuUI);
    return screen;
}

std::unique_ptr<UIPanel> InitBarUI() {
    auto screen = std::make_unique<UIPanel>(0, 0, 80, 40);
    Named(screen->Add(std::make_unique<UILabel>(0, 0, 80, 40, " ", Black, Black)),
          "bar background");
    // Wide enough for " Welcome to Quorvane! " between the frame's corners.
    const BarMenu* menu = Named(screen->Add(std::make_unique<BarMenu>(0, 10, 24, 10)), "bar menu");
    Named(screen->Add(std::make_unique<UICustomLabel>(1, 2, 27, 3, NowText, White, Gray)),
          "bar date");
    Named(screen->Add(std::make_unique<UICustomLabel>(1, 6, 27, 3, CashText, White, Gray)),
          "bar cash");
    auto you = screen->Add(std::make_unique<UICustomLabel>(36, 2, 27, 11, PlayerText, White, Gray));
    you->LeftAligned = true;
    you->Name = "bar you";
    // The buddies list holds the longest name the files give; the actions end above the log.
    const int buddiesWidth = std::clamp(LongestPersonDesc() + 2, 27, SCREEN_WIDTH - 30);
    const int actionsLeft = BUDDIES_LEFT + buddiesWidth + 1;
    auto actions = std::make_unique<BuddyActionsMenu>(
        actionsLeft, BUDDY_ACTIONS_TOP, SCREEN_WIDTH - actionsLeft, BUDDY_ACTIONS_HEIGHT, LISTCOLOR,
        LISTBGCOLOR, SELCOLOR, SELBGCOLOR);
    actions->Name = "buddy actions";
    screen->Add(MakeCostLine(menu, actions.get()));

    Buddies = screen->Add(std::make_unique<BuddyMenu>(
        BUDDIES_LEFT, POPUP_TOP, buddiesWidth, POPUP_HEIGHT, LISTCOLOR, LISTBGCOLOR, SELCOLOR,
        SELBGCOLOR, MakeInfoLabel("buddy card"), actions.get()));
    Buddies->Name = "buddies list";
    BuddyActions = screen->Add(std::move(actions));
    Flights = screen->Add(std::make_unique<FlightMenu>(
        FLIGHTS_LEFT, POPUP_TOP, FLIGHTS_WIDTH, POPUP_HEIGHT, LISTCOLOR, LISTBGCOLOR, SELCOLOR,
        SELBGCOLOR, MakeInfoLabel("flight card")));
    Flights->Name = "flights list";
    Buddies->Hide();
    BuddyActions->Hide();
    Flights->Hide();
    screen->Hide();
    BarUI = screen.get();
    SetScreenWidget(Screen::Bar, BarUI, {Buddies, Flights});
    return screen;
}

std::unique_ptr<UIPanel> InitWinUI() {
    auto screen = std::make_unique<UIPanel>(0, 0, 80, 40);
    screen->Add(std::make_unique<WinText>());
    screen->Hide();
    WinUI = screen.get();
    SetScreenWidget(Screen::Win, WinUI);
    return screen;
}

std::unique_ptr<UIPanel> InitHelpUI() {
    auto screen = std::make_unique<HelpPanel>();
    screen->PlanetText = FieldManual();
    screen->StationText = StationManual();
    // The log covers the rows below 32, so the help's box ends there.
    auto label = screen->Add(std::make_unique<UILabel>(0, 0, HELP_PAGE_COLUMNS + 1, HELP_PAGE_ROWS,
                                                       screen->PlanetText, White, Black));
    screen->Page = label;
    label->LeftAligned = true;
    label->TextWrapping = Wrapping::Allowed;
    label->Name = "help";
    screen->Hide();
    HelpUI = screen.get();
    return screen;
}
