// What the game tells the player around their choices: the price before they pay, the reason
// when a person refuses, the report after a trip and the summary at the end of a game.
#include "harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "costline.h"
#include "crewui.h"
#include "gameui.h"
#include "people.h"
#include "station.h"

namespace {

using namespace std::chrono;

BarMenu* FindBarMenu() {
    for (const auto& child : BarUI->Children)
        if (auto menu = dynamic_cast<BarMenu*>(child.get())) return menu;
    return nullptr;
}

class Storytelling : public ::testing::Test {
  protected:
    GameHarness h{4242};
    void SetUp() override {
        h.Frame();
        h.Key(TCODK_ENTER); // new game
        ASSERT_TRUE(BarUI->visible);
        money = 100000;
    }
};

// The line the bar showed for the highlighted item, against what the action then spent: every
// hour and every dollar, the midnight's charge included.
TEST_F(Storytelling, EachCostLineTellsWhatTheActionThenSpends) {
    struct Case {
        const char* name;
        BarItem item;
        StationOutcome (*action)();
    };
    const Case cases[] = {{"drink", BarItem::Drink, DrinkInBar},
                          {"wander", BarItem::Wander, WanderAimlessly},
                          {"sleep", BarItem::Sleep, SleepAWhile}};
    Man* buddy = NewPerson();
    for (const hours timeOfDay : {8h, 22h}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(timeOfDay.count()) + "h");
            Day = floor<days>(Day) + timeOfDay;
            FindBarMenu()->Selected(static_cast<int>(c.item));
            h.Frame();
            const std::string shown = GameHarness::Row(0);
            const Clock before = Day;
            const StationOutcome outcome = c.action();
            const int32_t midnights =
                static_cast<int32_t>((floor<days>(Day) - floor<days>(before)).count());
            const StationCost spent{outcome.Hours, outcome.MoneySpent - midnights * 200, midnights};
            EXPECT_NE(shown.find(CostText(spent) + ";"), std::string::npos) << shown;
            EXPECT_EQ(midnights > 0, timeOfDay == 22h);
        }
        SCOPED_TRACE("a drink with a buddy");
        Day = floor<days>(Day) + timeOfDay;
        BuddyActions->Person = buddy;
        BuddyActions->visible = true;
        BuddyActions->Selected(static_cast<int>(BuddyAction::GoToBar));
        Focused = BuddyActions;
        h.Frame();
        const std::string shown = GameHarness::Row(0);
        const Clock before = Day;
        const StationOutcome outcome = GoToBarWith(buddy);
        const int32_t midnights =
            static_cast<int32_t>((floor<days>(Day) - floor<days>(before)).count());
        EXPECT_NE(
            shown.find(CostText({outcome.Hours, outcome.MoneySpent - midnights * 200, midnights}) +
                       ";"),
            std::string::npos)
            << shown;
        BuddyActions->visible = false;
        Focused = nullptr;
    }
}

TEST_F(Storytelling, TheActionsThatCostNothingSpendNothing) {
    Man* buddy = NewPerson();
    const Clock before = Day;
    const int32_t cash = money;
    for (BarItem item : {BarItem::CheckFlights, BarItem::BuddiesList})
        EXPECT_EQ(BarItemLine(item).rfind("No time, no money", 0), 0u);
    for (BuddyAction action :
         {BuddyAction::MakeFavorite, BuddyAction::AskAboutOthers, BuddyAction::Forget})
        EXPECT_EQ(BuddyActionLine(action).rfind("No time, no money", 0), 0u);
    FindBarMenu()->SelectItem(static_cast<int>(BarItem::CheckFlights));
    Focused = nullptr;
    Flights->visible = false;
    MakeFavorite(buddy);
    AskAboutOthers(buddy);
    ForgetBuddy(buddy);
    EXPECT_EQ(Day, before);
    EXPECT_EQ(money, cash);
}

TEST_F(Storytelling, TheCashLabelTellsTheFloorWhileTheMoneyIsLow) {
    EXPECT_EQ(CashLine(1000), "Remaining cash: 1000$");
    EXPECT_EQ(CashLine(400), "Remaining cash: 400$\n(game lost below -1000$)");
    money = -999;
    h.Frame();
    EXPECT_TRUE(GameHarness::ScreenHas("(game lost below -1000$)"));
}

} // namespace
