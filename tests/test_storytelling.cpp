// What the game tells the player around their choices: the price before they pay, the reason
// when a person refuses, the report after a trip and the summary at the end of a game.
#include "harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "costline.h"
#include "crewcard.h"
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

// The card's "(NO)" and its reason against Agree's own answer, around the 70 boundary.
TEST_F(Storytelling, TheRefusalReasonIsAgreesOwnVerdict) {
    struct Case {
        int32_t likesYou;
        std::vector<int32_t> likesCrew;
        const char* reason; // empty: the person comes along
    };
    const Case cases[] = {
        {35, {20, 20}, "likes you 35 and the crew 20 on average; needs more than 70 together"},
        {40, {}, "likes you 40 and an empty crew counts 30; needs more than 70 together"},
        {41, {}, ""},
        {50, {20}, "likes you 50 and the crew 20 on average; needs more than 70 together"},
        {50, {20, 21}, ""},
        {35, {35, 36}, ""},
        {35, {35, 35}, "likes you 35 and the crew 35 on average; needs more than 70 together"},
        {0, {100, 40}, "likes you 0 and the crew 70 on average; needs more than 70 together"},
        {0, {100, 41}, ""},
        {-5,
         {50, 50, 51},
         "likes you -5 and the crew 50.3 on average; needs more than 70 together"},
    };
    for (const Case& c : cases) {
        Man* person = NewPerson();
        person->Like[PlayerGuy] = c.likesYou;
        Crew.clear();
        for (int32_t liking : c.likesCrew) {
            Man* member = NewPerson();
            person->Like[member] = liking;
            Crew.push_back(member);
        }
        SCOPED_TRACE(std::to_string(c.likesYou) + " and " + std::to_string(c.likesCrew.size()));
        const bool agrees = person->Agree(Crew);
        EXPECT_EQ(agrees, std::string(c.reason).empty());
        EXPECT_EQ(WouldJoin(person), agrees);
        const std::string card = PersonCard(person, false);
        EXPECT_EQ(card.find("(NO)") != std::string::npos, !agrees) << card;
        if (!agrees)
            EXPECT_NE(card.find(std::string("(NO): ") + c.reason), std::string::npos) << card;
        // In the crew they are weighed against the others; no refusal is shown there.
        EXPECT_EQ(PersonCard(person, true).find("(NO)"), std::string::npos);
    }
    Crew.clear();
}

TEST_F(Storytelling, AOneSeatFlightTellsThePlayerTheyFlyAlone) {
    Flight flight;
    flight.MaxCommand = 1;
    flight.RiskRate = "25%%";
    EXPECT_NE(FlightHeader(flight, 0).find("Seats: 1, you fly alone"), std::string::npos);
    flight.MaxCommand = 4;
    EXPECT_NE(FlightHeader(flight, 1).find("Seats: 2 of 4"), std::string::npos);
    flight.MaxCommand = 1;
    Crew.clear();
    EXPECT_EQ(AskToJoin(NewPerson(), flight), JoinAnswer::CrewFull);
    const auto lines = GameHarness::LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Crew is full!");
    EXPECT_EQ(lines.back(), "This flight has one seat: you fly alone");
}

} // namespace
