// The planet screen: the map view with its hint, the status line, the loot counter, the targeting
// and panic banners, and the orders menu that re-weights a crew member's rules.
#include "planetui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "crew.h"
#include "crewstatus.h"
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
#include "statusline.h"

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

// The orders the members sent to a point had before, while the point is being picked, and the
// pick they wait for: its map and the go-to rule the map was given. Compared, never followed,
// since a pick left by a tick may outlive its planet.
std::vector<StandingOrders> goingBefore;
const Map* pickMap = nullptr;
const GotoAI* pickRule = nullptr;

void ForgetPick() {
    goingBefore.clear();
    pickMap = nullptr;
    pickRule = nullptr;
}

// The pick starts on the member's cell, or on the player's for the whole crew.
void GoToPoint(const std::vector<CrewMember*>& members, const GameObject* start) {
    if (members.empty()) return;
    ForgetPick();
    for (CrewMember* member : members) {
        goingBefore.push_back(RememberOrders(member));
        member->Order<GotoAI>();
    }
    TheMap->TargetAI = members.front()->FindRule<GotoAI>();
    pickMap = TheMap;
    pickRule = TheMap->TargetAI;
    TheMap->TargetMode = TTargetMode::Go;
    TheMap->SelX = start->x;
    TheMap->SelY = start->y;
}

// The members of the pending pick, while it is still the one the map waits for.
bool PendingPickIsOurs() {
    return TheMap && pickMap == TheMap && pickRule == TheMap->TargetAI &&
           TheMap->TargetMode == TTargetMode::Go;
}

void OrderWholeCrew(OrderItem item) {
    const std::vector<CrewMember*> members = MembersTakingCrewOrders();
    switch (item) {
    case OrderItem::Explore:
        for (CrewMember* member : members) member->Order<ExploreAI>();
        break;
    case OrderItem::GoToPoint:
        GoToPoint(members, ThePlayer);
        break;
    case OrderItem::FollowMe:
        for (CrewMember* member : members) member->Order<LeaderAI>();
        break;
    default:
        break;
    }
}

const std::vector<OrderItem> MemberOrders = {OrderItem::Explore, OrderItem::GoToPoint,
                                             OrderItem::FollowMe, OrderItem::Panic,
                                             OrderItem::Cancel};
const std::vector<OrderItem> CrewOrders = {OrderItem::Explore, OrderItem::GoToPoint,
                                           OrderItem::FollowMe, OrderItem::Cancel};

std::string OrderText(OrderItem item) {
    switch (item) {
    case OrderItem::Explore:
        return "Explore territory";
    case OrderItem::GoToPoint:
        return "Go to point";
    case OrderItem::FollowMe:
        return "Follow me";
    case OrderItem::Panic:
        return "PANIC";
    case OrderItem::Cancel:
        return "Cancel";
    }
    return "";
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
} // namespace

OrdersMenu::OrdersMenu(int ax, int ay, int w, int h)
    : UIList(ax, ay, w, h, LISTCOLOR, LISTBGCOLOR, SELCOLOR, SELBGCOLOR, "") {
    ShowItems(false);
}

void OrdersMenu::ShowItems(bool wholeCrew) {
    WholeCrew = wholeCrew;
    Elements.clear();
    for (OrderItem item : wholeCrew ? CrewOrders : MemberOrders)
        Elements.push_back(OrderText(item));
    EscapeItem = IndexOf(OrderItem::Cancel);
}

OrderItem OrdersMenu::ItemAt(int i) const {
    const auto& items = WholeCrew ? CrewOrders : MemberOrders;
    if (i < 0 || i >= static_cast<int>(items.size())) return OrderItem::Cancel;
    return items[i];
}

int OrdersMenu::IndexOf(OrderItem item) const {
    const auto& items = WholeCrew ? CrewOrders : MemberOrders;
    const auto at = std::find(items.begin(), items.end(), item);
    return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

void OrdersMenu::Open(CrewMember* member) {
    ShowItems(false);
    Whom = Ref<CrewMember>(member);
    // Nothing highlighted, whatever was chosen last: Enter right after F2 must not order PANIC.
    Selected(-1);
    visible = true;
    Focused = this;
}

void OrdersMenu::OpenForWholeCrew() {
    ShowItems(true);
    Whom = Ref<CrewMember>();
    Label = "Whole crew";
    Selected(-1);
    visible = true;
    Focused = this;
}

void OrdersMenu::render(int basex, int basey) {
    // A member gone since the menu opened keeps the title it had; choosing then only closes.
    if (CrewMember* member = Whom.get(); !WholeCrew && StillLanded(member))
        Label = member->Who->name;
    UIList::render(basex, basey);
}

void OrdersMenu::SelectItem(int i) {
    if (WholeCrew) {
        if (TheMap) OrderWholeCrew(ItemAt(i));
    } else if (CrewMember* member = Whom.get(); StillLanded(member)) {
        switch (ItemAt(i)) {
        case OrderItem::Explore:
            member->Order<ExploreAI>();
            break;
        case OrderItem::GoToPoint:
            GoToPoint({member}, member);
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
        !WholeCrew && ItemAt(i) == OrderItem::Panic && StillLanded(member))
        AskToPanic(member);
}

void GoToPointPicked(int x, int y) {
    if (TheMap && TheMap->TargetAI && TheMap->TargetAI->Target) {
        TheMap->TargetAI->Target->x = x;
        TheMap->TargetAI->Target->y = y;
    }
    if (PendingPickIsOurs())
        for (const StandingOrders& before : goingBefore)
            if (StillLanded(before.Member))
                if (auto* rule = before.Member->FindRule<GotoAI>(); rule && rule->Target) {
                    rule->Target->x = x;
                    rule->Target->y = y;
                }
    ForgetPick();
}

void TakeBackGoToPoint() {
    if (PendingPickIsOurs())
        for (const StandingOrders& before : goingBefore) RestoreOrders(before);
    ForgetPick();
}

std::unique_ptr<UIPanel> InitPlanetUI() {
    ForgetPick();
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
    add(std::make_unique<UIStatusLine>(0, 0, 34, 1, White, Black), "status line");
    // Over the labels that cover the view's top row, under the hint and the orders menu.
    auto hint = std::make_unique<UIHintLabel>(2, 5, 20, 20, Black, Gray);
    view->Marker = add(std::make_unique<UIShuttleMarker>(view, hint.get()), "shuttle marker");
    view->ShowsCard(hint.get());
    add(std::move(hint), "hint");
    // Wide enough for " name " of the longest name the files give between its corners.
    const int ordersWidth = std::clamp(LongestName() + 4, 20, SCREEN_WIDTH - 30);
    OrdersUI = add(std::make_unique<OrdersMenu>(30, 10, ordersWidth, 10), "orders menu");
    OrdersUI->visible = false;
    screen->visible = false;
    PlanetUI = screen.get();
    return screen;
}
