// Which screen the player faces, and where the widgets lie on the screen.
#include "screens.h"

#include <algorithm>

#include "crew.h"
#include "crewui.h"
#include "expedition.h"
#include "gameui.h"
#include "historyui.h"
#include "main.h"
#include "map.h"
#include "mapui.h"
#include "ordersui.h"
#include "planetui.h"
#include "player.h"
#include "questionui.h"
#include "rosterui.h"
#include "storyui.h"
#include "trap.h"
#include "ui.h"

namespace {
// Reads the game's global widgets to tell which screen the player faces, and turns list items and
// map cells into screen cells for the mouse. CurrentScreen decides by a fixed order of tests,
// leaving the focused widget to FocusedScreen and the planet to PlanetMode. FindChild digs the
// menus and the map view out of their panels; MapCellOnScreen relies on that view, and
// DangerOnScreen on MapCellOnScreen. Nothing is remembered between calls, and what can't be found
// comes back as null or nullopt.
template <class T> T* FindChild(UIPanel* panel) {
    if (!panel) return nullptr;
    for (const auto& child : panel->Children)
        if (auto found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

// A widget not built yet counts as hidden. Only its own flag is read, not its parent's.
bool Shown(const UIElement* element) { return element && element->visible; }

// Call it with Focused set: a null Focused would match the first widget here that is null as well.
ScreenId FocusedScreen() {
    if (Focused == HelpUI) return ScreenId::Help;
    if (Focused == HistoryUI) return ScreenId::History;
    if (Focused == QuestionUI) return ScreenId::Question;
    if (Focused == OrdersUI) return ScreenId::Orders;
    if (Focused == RosterUI) return ScreenId::Roster;
    if (Focused == Flights) return ScreenId::Flights;
    if (Focused == Buddies) return ScreenId::Buddies;
    if (Focused == BuddyActions) return ScreenId::BuddyActions;
    if (Focused == ReportUI) return ScreenId::Report;
    if (Focused == SummaryUI) return ScreenId::Summary;
    return ScreenId::OtherFocus;
}

// Looking, skills and go-to are modes of the map under the same panel, so visibility alone can't
// tell them apart.
ScreenId PlanetMode() {
    if (!TheMap) return ScreenId::Planet;
    switch (TheMap->TargetMode) {
    case TTargetMode::Look:
        return ScreenId::Look;
    case TTargetMode::Skill:
        return ScreenId::Skill;
    case TTargetMode::Go:
        return ScreenId::Go;
    default:
        return ScreenId::Planet;
    }
}
} // namespace

ScreenId CurrentScreen() {
    // The history page lies over every screen, the win screen's dollars included.
    if (Focused == HistoryUI && Shown(HistoryUI)) return ScreenId::History;
    if (Shown(WinUI)) return ScreenId::Win;
    // A focused widget that is hidden doesn't count; the panels below decide then.
    if (Focused && Focused->visible) return FocusedScreen();
    if (Shown(HelpUI)) return ScreenId::Help;
    if (Shown(SelectCrew)) return ScreenId::SelectCrew;
    if (Shown(BarUI)) return ScreenId::Bar;
    if (Shown(PlanetUI)) return PlanetMode();
    if (Shown(MenuUI)) return ScreenId::Menu;
    return ScreenId::None;
}

const char* ScreenName(ScreenId screen) {
    // Indexed by ScreenId, so the names must keep the enum's order. A kind added without a name
    // would leave a null pointer at the end.
    static const char* const names[SCREEN_KINDS] = {
        "none",    "menu",     "bar",    "buddies", "buddy_actions", "flights",    "crew_selection",
        "planet",  "look",     "skill",  "go_to",   "orders",        "help",       "win",
        "history", "question", "report", "summary", "roster",        "other_focus"};
    return names[static_cast<int>(screen)];
}

StartMenu* FindStartMenu() { return FindChild<StartMenu>(MenuUI); }
BarMenu* FindBarMenu() { return FindChild<BarMenu>(BarUI); }
GameMap* FindGameMap() { return FindChild<GameMap>(PlanetUI); }

// With Scroll at 3, item 5 is in row 2 and lies at the list's y plus 4. An item scrolled out of
// view has no cell.
std::optional<std::pair<int, int>> ItemCell(const UIList& list, int i) {
    int row = i - list.Scroll;
    if (i < 0 || i >= static_cast<int>(list.Elements.size()) || row < 0 || row >= list.VisItems())
        return std::nullopt;
    return std::make_pair(list.Position.x + list.Position.width / 2, list.Position.y + 2 + row);
}

std::optional<std::pair<int, int>> MapCellOnScreen(int x, int y) {
    GameMap* view = FindGameMap();
    if (!view || !ThePlayer) return std::nullopt;
    const Box& box = view->Position;
    // The inverse of GameMap::toMapX/toMapY, checked against them.
    int sx = x + box.x - std::max(ThePlayer->x - box.width / 2, -1);
    // The view follows the player but stops at -1: in a box 30 high, a player at y 5 gives -1, and
    // map row 0 falls just inside the frame. At y 40 the view starts at 25, and row 42 lies 17
    // below the box's top.
    int sy = y + box.y - std::max(ThePlayer->y - box.height / 2, -1);
    if (sx <= box.x || sx >= box.x + box.width - 1 || sy <= box.y || sy >= box.y + box.height - 1)
        return std::nullopt;
    // If the view's own arithmetic disagrees, no cell is given rather than a wrong one.
    if (view->toMapX(sx) != x || view->toMapY(sy) != y) return std::nullopt;
    return std::make_pair(sx, sy);
}

std::optional<std::pair<int, int>> DangerOnScreen() {
    if (!TheMap || !ThePlayer) return std::nullopt;
    const GameObject* nearest = nullptr;
    // Only what is in sight counts, and a trap only once revealed. Of two equally near, the first
    // in the list wins.
    for (const GameObject* object : TheMap->Objects) {
        if (!TheMap->InFov(object->x, object->y)) continue;
        const auto* trap = dynamic_cast<const Trap*>(object);
        const bool danger = dynamic_cast<const Fumes*>(object) ||
                            dynamic_cast<const DemoUnit*>(object) || (trap && trap->Revealed());
        if (danger && (!nearest || distance(object, ThePlayer) < distance(nearest, ThePlayer)))
            nearest = object;
    }
    if (!nearest) return std::nullopt;
    // If the nearest danger lies outside the view, the answer is none, even when a farther one is
    // on screen.
    return MapCellOnScreen(nearest->x, nearest->y);
}
