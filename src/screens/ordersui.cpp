// The orders menu: which orders it lists for one member or the whole crew, and the question before
// a panic, which cannot be called off.
#include "ordersui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "crew.h"
#include "orders.h"
#include "palette.h"
#include "people.h"
#include "questionui.h"

OrdersMenu* OrdersUI = nullptr;

namespace {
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

} // namespace

int LongestOrderText() {
    size_t longest = 0;
    for (OrderItem item : MemberOrders) longest = std::max(longest, OrderText(item).size());
    for (OrderItem item : CrewOrders) longest = std::max(longest, OrderText(item).size());
    return static_cast<int>(longest);
}

namespace {
// The menu's items that are orders to carry out; PANIC asks first and Cancel does nothing.
bool IsCrewOrder(OrderItem item, CrewOrder& order) {
    switch (item) {
    case OrderItem::Explore:
        order = CrewOrder::Explore;
        return true;
    case OrderItem::GoToPoint:
        order = CrewOrder::GoToPoint;
        return true;
    case OrderItem::FollowMe:
        order = CrewOrder::FollowMe;
        return true;
    default:
        return false;
    }
}

// Panic cannot be called off: the member runs for the shuttle for the rest of the expedition.
void AskToPanic(CrewMember* member) {
    AskFirst(member->Who->name +
                 " will run for the shuttle and obey no other order on this planet. Order panic?",
             [whom = Ref<CrewMember>(member)] { OrderPanic(whom.get()); });
}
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
    Show();
    Focused = this;
}

void OrdersMenu::OpenForWholeCrew() {
    ShowItems(true);
    Whom = Ref<CrewMember>();
    Label = "Whole crew";
    // The whole crew's orders hold no PANIC: the first of them is highlighted at once.
    Selected(0);
    Show();
    Focused = this;
}

void OrdersMenu::render(int basex, int basey) {
    // A member gone since the menu opened keeps the title it had; choosing then only closes.
    if (CrewMember* member = Whom.get(); !WholeCrew && StillLanded(member))
        Label = member->Who->name;
    UIList::render(basex, basey);
}

void OrdersMenu::SelectItem(int i) {
    if (CrewOrder order; IsCrewOrder(ItemAt(i), order)) {
        if (WholeCrew)
            OrderWholeCrew(order);
        else
            OrderMember(Whom.get(), order);
    }
    Focused = nullptr;
    Hide();
    // Asked once the menu has closed, so the answer gives the keyboard back to the map.
    if (CrewMember* member = Whom.get();
        !WholeCrew && ItemAt(i) == OrderItem::Panic && StillLanded(member))
        AskToPanic(member);
}
