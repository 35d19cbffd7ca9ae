// The planet screen: the map view with its hint, the status line, the loot counter, the targeting
// and panic banners, and the orders menu that re-weights a crew member's rules.
#include "planetui.h"

#include <algorithm>
#include <string>

#include "crew.h"
#include "damage.h"
#include "expedition.h"
#include "gameui.h"
#include "main.h"
#include "map.h"
#include "mapui.h"
#include "palette.h"
#include "people.h"
#include "player.h"
#include "questionui.h"

UIPanel* PlanetUI = nullptr;
OrdersMenu* OrdersUI = nullptr;

namespace {

// A member who died or turned zombie since the menu opened has left the landed crew (or the
// planet is gone altogether); such a member takes no orders.
bool StillLanded(CrewMember* member) {
    if (!member || !TheMap) return false;
    if (std::find(LandedCrew.begin(), LandedCrew.end(), member) == LandedCrew.end()) return false;
    return member->OnMap() && member->Owner == TheMap;
}

void GoToPoint(CrewMember* member) {
    member->Order<GotoAI>();
    TheMap->TargetAI = member->FindRule<GotoAI>();
    TheMap->TargetMode = TTargetMode::Go;
    TheMap->SelX = member->x;
    TheMap->SelY = member->y;
}

// Panic cannot be called off: the member runs for the shuttle for the rest of the expedition.
void AskToPanic(CrewMember* member) {
    AskFirst(member->Who->name +
                 " will run for the shuttle and obey no other order on this planet. Order panic?",
             [whom = Ref<CrewMember>(member)] {
                 if (CrewMember* still = whom.get(); StillLanded(still))
                     AddRule<PanicAI>(still, PanicPower);
             });
}

std::string LootText() { return "Loot: " + std::to_string(Loot) + "$"; }

std::string TargetModeText() {
    if (!TheMap) return "";
    switch (TheMap->TargetMode) {
    case TTargetMode::None:
        return "";
    case TTargetMode::Look:
        return "Looking";
    case TTargetMode::Skill:
        return "Targetting";
    case TTargetMode::Go:
        return "Select target";
    }
    return "";
}

std::string PanicText() { return AllPanic ? "PANIC MODE" : ""; }

std::string StatusText() {
    if (!ThePlayer) return "";
    return "Phys: " + std::to_string(ThePlayer->Health[Phys]) + "%%," +
           "Psy: " + std::to_string(ThePlayer->Health[Psy]) + "%%," +
           "Will: " + std::to_string(ThePlayer->Health[Will]) + "%%";
}
} // namespace

OrdersMenu::OrdersMenu(int ax, int ay, int w, int h)
    : UIList(ax, ay, w, h, LISTCOLOR, LISTBGCOLOR, SELCOLOR, SELBGCOLOR, "") {
    Elements = {"Explore territory", "Go to point", "Follow me", "PANIC", "Cancel"};
    EscapeItem = static_cast<int>(OrderItem::Cancel);
}

void OrdersMenu::render(int basex, int basey) {
    // A member gone since the menu opened keeps the title it had; choosing then only closes.
    if (CrewMember* member = Whom.get(); StillLanded(member)) Label = member->Who->name;
    UIList::render(basex, basey);
}

void OrdersMenu::SelectItem(int i) {
    if (CrewMember* member = Whom.get(); StillLanded(member)) {
        switch (static_cast<OrderItem>(i)) {
        case OrderItem::Explore:
            member->Order<ExploreAI>();
            break;
        case OrderItem::GoToPoint:
            GoToPoint(member);
            break;
        case OrderItem::FollowMe:
            member->Order<LeaderAI>();
            break;
        default:
            break;
        }
    }
    Focused = nullptr;
    visible = false;
    // Asked once the menu has closed, so the answer gives the keyboard back to the map.
    if (CrewMember* member = Whom.get();
        static_cast<OrderItem>(i) == OrderItem::Panic && StillLanded(member))
        AskToPanic(member);
}

std::unique_ptr<UIPanel> InitPlanetUI() {
    auto screen = std::make_unique<UIPanel>(0, 0, 80, 40);
    auto add = [&](auto widget, const char* name) {
        widget->Name = name;
        return screen->Add(std::move(widget));
    };
    add(std::make_unique<UILabel>(0, 0, 80, 40, " ", Black, Black), "planet background");
    auto* view = add(std::make_unique<GameMap>(2, 2, 76, 30), "map view");
    add(std::make_unique<UICustomLabel>(2, 1, 20, 2, LootText, Black, Gray), "loot");
    add(std::make_unique<UICustomHidingLabel>(22, 1, 20, 2, TargetModeText, Black, White),
        "targeting banner");
    add(std::make_unique<UICustomHidingLabel>(42, 1, 20, 2, PanicText, Black, Red), "panic banner");
    // "Phys: 100%,Psy: 100%,Will: 100%" is 31 wide; three-digit values need a few more.
    add(std::make_unique<UICustomLabel>(0, 0, 34, 1, StatusText, White, Black), "status line");
    // Over the labels that cover the view's top row, under the hint and the orders menu.
    auto hint = std::make_unique<UIHintLabel>(2, 5, 20, 20, Black, Gray);
    view->Marker = add(std::make_unique<UIShuttleMarker>(view, hint.get()), "shuttle marker");
    add(std::move(hint), "hint");
    // Wide enough for " name " of the longest name the files give between its corners.
    const int ordersWidth = std::clamp(LongestName() + 4, 20, SCREEN_WIDTH - 30);
    OrdersUI = add(std::make_unique<OrdersMenu>(30, 10, ordersWidth, 10), "orders menu");
    OrdersUI->visible = false;
    screen->visible = false;
    PlanetUI = screen.get();
    return screen;
}
