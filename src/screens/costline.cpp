// The prices shown before the player pays: every figure comes from the world's own costs.
#include "costline.h"

#include "calendar.h"
#include "geometry.h"
#include "palette.h"
#include "people.h"

namespace {
// Under this the cash label tells where the game is lost.
constexpr int32_t LOW_CASH = 1000;

// Only exactly 1 takes the singular, so zero reads "0 hours".
std::string Hours(int64_t hours) {
    return std::to_string(hours) + (hours == 1 ? " hour" : " hours");
}

std::string Free(const std::string& what) { return "No time, no money; " + what; }

const char* const NO_LINE = "";
} // namespace

std::string CostText(const StationCost& cost) {
    std::string text = Hours(cost.Hours) + ", ";
    text += cost.Price != 0 ? std::to_string(cost.Price) + "$" : "free";
    // The midnight charge is told apart from the price, multiplied by the midnights the action
    // passes. After a price it is joined with " + ", after "free" with "; ", as a sum starting
    // with a word would read wrongly.
    if (cost.Midnights > 0)
        text += (cost.Price != 0 ? " + " : "; ") +
                std::to_string(cost.Midnights * STATION_DAILY_CHARGE) + "$ at midnight";
    return text;
}

std::string BarItemLine(BarItem item) {
    switch (item) {
    case BarItem::Drink:
        return CostText(CostOf(StationAction::Drink)) + "; you may meet a new buddy";
    case BarItem::Wander:
        return CostText(CostOf(StationAction::Wander)) + "; your Psy limit rises by 1";
    case BarItem::Sleep:
        return CostText(CostOf(StationAction::Sleep)) + "; your Phys limit rises by 1";
    case BarItem::CheckFlights:
        return Free("the flights on offer, and the wait for one");
    case BarItem::BuddiesList:
        return Free("the people you know");
    case BarItem::Quit:
        return "Leaves the game";
    }
    return NO_LINE;
}

// GoToBar alone is priced through CostOf; the other actions are worded as free, and Cancel leaves
// the switch to share the fallback with values outside the enum.
std::string BuddyActionLine(BuddyAction action) {
    switch (action) {
    case BuddyAction::MakeFavorite:
        return Free("listed first from now on");
    case BuddyAction::GoToBar:
        return CostText(CostOf(StationAction::BarWithBuddy)) + "; their liking for you may change";
    case BuddyAction::AskAboutOthers:
        return Free("whom they like and hate");
    case BuddyAction::Forget:
        return Free("gone from your buddies for good");
    case BuddyAction::Cancel:
        break;
    }
    return NO_LINE;
}

std::string CashLine(int32_t cash) {
    std::string text = "Remaining cash: " + std::to_string(cash) + "$";
    // The warning starts strictly below LOW_CASH: 999 gets the second row, 1000 does not.
    if (cash < LOW_CASH) text += "\n(game lost below " + std::to_string(MONEY_FLOOR) + "$)";
    return text;
}

namespace {
std::string HighlightedCost(const UIList* barMenu, const UIList* buddyActions) {
    // Tested before the general Focused check below, which would otherwise silence the actions
    // too. The null test matters because two null pointers compare equal here.
    if (Focused == buddyActions && buddyActions && buddyActions->visible) {
        const int i = buddyActions->Selected();
        // Selected() is -1 while nothing is highlighted, so the index is checked before the cast.
        // Cancel must stay the last enumerator, or items after it get no line.
        return i >= 0 && i <= static_cast<int>(BuddyAction::Cancel)
                   ? BuddyActionLine(static_cast<BuddyAction>(i))
                   : NO_LINE;
    }
    // Another pop-up holds the keyboard: its own card tells what its items are.
    if (Focused || !barMenu) return NO_LINE;
    const int i = barMenu->Selected();
    // The same check with Quit as the last item: indices 0 to 5 get a line.
    return i >= 0 && i <= static_cast<int>(BarItem::Quit) ? BarItemLine(static_cast<BarItem>(i))
                                                          : NO_LINE;
}
} // namespace

// The label's callback keeps both raw pointers, so the lists must outlive the label. Moving their
// unique_ptr into the screen afterwards is fine, since the widgets themselves stay in place.
std::unique_ptr<UICustomLabel> MakeCostLine(const UIList* barMenu, const UIList* buddyActions) {
    auto line = std::make_unique<UICustomHidingLabel>(
        0, 0, SCREEN_WIDTH, 1,
        [barMenu, buddyActions] { return HighlightedCost(barMenu, buddyActions); }, Yellow, Black);
    line->Name = "cost line";
    return line;
}
