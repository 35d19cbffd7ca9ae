// What the game tells the player around their choices: the price before they pay, the reason
// when a person refuses, the report after a trip and the summary at the end of a game.
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "costline.h"
#include "crewcard.h"
#include "crewui.h"
#include "effects.h"
#include "expedition.h"
#include "flights.h"
#include "game.h"
#include "gameobjects.h"
#include "gamerecord.h"
#include "gamestate.h"
#include "gameui.h"
#include "harm.h"
#include "map.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "profession.h"
#include "station.h"
#include "storyui.h"

namespace {

using namespace std::chrono;

bool Lists(const std::vector<Man*>& persons, const Man* P) {
    return std::find(persons.begin(), persons.end(), P) != persons.end();
}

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
// hour and every dollar, the midnight's charge included. An action charges a midnight when one of
// its hours lands in the first hour of a day: at 21:00 the last of three lands on midnight itself,
// at 23:30 the first lands inside the midnight hour, at 20:00 three hours just miss it.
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
    const auto reachesMidnight = [](minutes timeOfDay, int64_t hoursSpent) {
        return timeOfDay + hours(hoursSpent) >= 24h;
    };
    for (const minutes timeOfDay : std::initializer_list<minutes>{8h, 20h, 21h, 22h, 23h + 30min}) {
        const std::string at = std::to_string(timeOfDay.count() / 60) + ":" +
                               std::to_string(timeOfDay.count() % 60 / 10) + "0";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + at);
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
            EXPECT_EQ(midnights > 0, reachesMidnight(timeOfDay, outcome.Hours));
        }
        SCOPED_TRACE("a drink with a buddy at " + at);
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
        EXPECT_EQ(midnights > 0, reachesMidnight(timeOfDay, outcome.Hours));
        BuddyActions->visible = false;
        Focused = nullptr;
    }
}

TEST_F(Storytelling, TheCostTextNamesThePriceAndTheMidnightApart) {
    const struct {
        StationCost cost;
        const char* text;
    } cases[] = {{{3, 200, 0}, "3 hours, 200$"},
                 {{8, 0, 0}, "8 hours, free"},
                 {{3, 200, 1}, "3 hours, 200$ + 200$ at midnight"},
                 {{8, 0, 1}, "8 hours, free; 200$ at midnight"}};
    for (const auto& c : cases) EXPECT_EQ(CostText(c.cost), c.text);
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
    EXPECT_EQ(CashLine(999), "Remaining cash: 999$\n(game lost below -1000$)");
    money = -999;
    h.Frame();
    EXPECT_TRUE(GameHarness::ScreenHas("(game lost below -1000$)"));
}

// A candidate's card names whom of the others still to ask they like and hate, apart from the
// crew's, so that the order of asking can be planned; a long list is cut to a count.
TEST_F(Storytelling, TheCandidateCardNamesLikesAndHatesAmongTheOthers) {
    Crew.clear();
    Man* asked = NewPerson();
    Man* friendly = NewPerson();
    Man* hated = NewPerson();
    Man* aboard = NewPerson();
    asked->name = "Ann";
    friendly->name = "Bob";
    hated->name = "Cy";
    aboard->name = "Dee";
    for (Man* P : AllPeople)
        if (P != asked) asked->Like[P] = 35; // neither liked nor hated
    asked->Like[friendly] = 80;
    asked->Like[hated] = 5;
    asked->Like[aboard] = 90;
    Crew = {aboard};
    const std::string card = ShownText(PersonCard(asked, false));
    for (const char* line : {"Likes in the crew: Dee\n", "Hates in the crew: nobody\n",
                             "Likes among the candidates: Bob\n", "Hates among the candidates: Cy"})
        EXPECT_NE(card.find(line), std::string::npos) << line << " in\n" << card;
    // Many liked: as many names as one row holds, and the rest counted.
    std::vector<Man*> many;
    for (int i = 0; i < 30; ++i) {
        many.push_back(NewPerson());
        many.back()->name = "Person" + std::to_string(i);
        asked->Like[many.back()] = 99;
    }
    const std::string crowded = ShownText(PersonCard(asked, false));
    const size_t start = crowded.find("Likes among the candidates: ");
    ASSERT_NE(start, std::string::npos);
    const std::string row = crowded.substr(start, crowded.find('\n', start) - start);
    EXPECT_LE(row.size(), 76u) << row;
    EXPECT_NE(row.find(" more"), std::string::npos) << row;
    Crew.clear();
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

// A report of members back, lost and dead on the flight home, as the player reads it.
TEST_F(Storytelling, TheReportTellsEachMembersFate) {
    Man* ann = NewPerson();
    Man* bob = NewPerson();
    Man* cy = NewPerson();
    ann->name = "Ann";
    bob->name = "Bob";
    cy->name = "Cy";
    ReturnOutcome outcome;
    outcome.Flight = "Flight 12399";
    outcome.DaysAway = 104;
    outcome.Loot = 900;
    outcome.Share = 450;
    outcome.Money = 4150;
    outcome.Members = {{PlayerGuy, MemberFate::Back, {80, 70, 60}, ""},
                       {ann, MemberFate::Back, {5, 6, 7}, ""},
                       {bob, MemberFate::LeftOnPlanet, {}, ""},
                       {cy, MemberFate::DiedOnFlightHome, {}, "a lethal dose"}};
    outcome.FlightsGone = {"Flight 12400", "Flight 12401"};
    const Clock soon = floor<days>(Day) + days(3) + hours(14);
    outcome.NewFlights = {{"Flight 12410", soon}, {"Flight 12408", soon + days(2)}};
    const std::string soonDate = DateText(soon).substr(5, 12);
    const std::string laterDate = DateText(soon + days(2)).substr(5, 12);
    const std::string shown = ShownText(ReportText(outcome));
    for (const std::string& line : std::vector<std::string>{
             "BACK FROM Flight 12399\n", "Days away: 104\n",
             "Loot: 900$, your share 450$; money now 4150$\n",
             "You: came back; Phys 80%, Psy 70%, Will 60%\n",
             "Ann (" + ann->Class->name() + "): came back; Phys 5%, Psy 6%, Will 7%\n",
             "Bob (" + bob->Class->name() + "): lost: left on the planet\n",
             "Cy (" + cy->Class->name() + "): dead: died on the flight home: a lethal dose\n",
             "Flights that left while you were away: 2.\n",
             "New flights on offer, soonest first:\n  Flight 12410  " + soonDate +
                 ", Flight 12408  " + laterDate + ".\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "in\n" << shown;
}

// Through the shell: the return opens the report over the bar, and closing it costs nothing.
TEST_F(Storytelling, TheReportOpensOverTheBarAndAnyKeyClosesIt) {
    AdoptMap(std::make_unique<Map>(20, 20));
    Shuttle = Spawn<CustomGameObject>(TheMap, 5, 5, ShuttleGlyph, "This is your shuttle");
    ThePlayer = Spawn<Player>(TheMap, 5, 5);
    LandedCrew = {ThePlayer};
    Loot = 10;
    BarUI->visible = false;
    PlanetUI->visible = true;
    ReturnHome();
    h.Frame();
    EXPECT_TRUE(BarUI->visible);
    EXPECT_EQ(Focused, ReportUI);
    EXPECT_TRUE(GameHarness::ScreenHas("You: came back;"));
    const Clock day = Day;
    const int32_t cash = money;
    h.Key(TCODK_DOWN);
    EXPECT_FALSE(ReportUI->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_EQ(Day, day);
    EXPECT_EQ(money, cash);
    EXPECT_EQ(FindBarMenu()->Selected(), 0) << "the closing key went no further";
    ResetExpedition();
}

// A member who turned zombie is lost everywhere alike: the report says so, the share leaves them
// out, and they are among neither the buddies nor those who can be asked along, as one left
// behind is not.
TEST_F(Storytelling, AZombieIsLostInTheReportTheShareAndTheStationsLists) {
    AdoptMap(std::make_unique<Map>(20, 20));
    Shuttle = Spawn<CustomGameObject>(TheMap, 5, 5, ShuttleGlyph, "This is your shuttle");
    ThePlayer = Spawn<Player>(TheMap, 5, 5);
    LandedCrew = {ThePlayer};
    Man* mate = NewPerson();
    Man* turned = NewPerson();
    for (Man* P : {mate, turned}) {
        Crew.push_back(P);
        LandedCrew.push_back(Spawn<CrewMember>(TheMap, 5, 6, P));
    }
    FindEffect<Zombification>()->apply(LandedCrew.back());
    Loot = 600;
    BarUI->visible = false;
    PlanetUI->visible = true;

    ReturnHome();
    h.Frame();

    ASSERT_EQ(Focused, ReportUI);
    const std::string report = ReportUI->ShownPage();
    EXPECT_NE(report.find("your share 300$"), std::string::npos) << report;
    EXPECT_NE(report.find(turned->name + " (" + turned->Class->name() +
                          "): lost: turned into a zombie on the planet"),
              std::string::npos)
        << report;
    EXPECT_TRUE(turned->dead);
    h.Key(TCODK_ESCAPE);
    FindBarMenu()->SelectItem(static_cast<int>(BarItem::BuddiesList));
    h.Frame();
    ASSERT_TRUE(Buddies->visible);
    EXPECT_TRUE(Lists(Buddies->People, mate));
    EXPECT_FALSE(Lists(Buddies->People, turned));
    h.Key(TCODK_ESCAPE);
    if (AllFlights.empty()) NewFlight();     // the 99 days may have seen every flight leave
    AllFlights[0]->Liftoff = Day + hours(1); // no day passes, nobody leaves meanwhile
    FindBarMenu()->SelectItem(static_cast<int>(BarItem::CheckFlights));
    Flights->SelectItem(1);
    AnswerYes();
    h.Frame();
    ASSERT_TRUE(SelectCrew->visible);
    EXPECT_TRUE(Lists(SelectCrew->Persons, mate));
    EXPECT_FALSE(Lists(SelectCrew->Persons, turned));
    ResetExpedition();
}

// Enter held from the game's last moment: the summary stays for its deaf frames, then the next
// key goes to the start menu, whose Enter with nothing highlighted starts nothing.
TEST_F(Storytelling, AHeldKeyDoesNotSkipTheSummary) {
    money = MONEY_FLOOR + DRINK_PRICE / 2;
    FindBarMenu()->Selected(static_cast<int>(BarItem::Drink));
    h.Key(TCODK_ENTER);
    h.Char('y'); // the drink that ends the game asks first
    ASSERT_TRUE(GameIsLost());
    ASSERT_TRUE(MenuUI->visible);
    for (int frame = 1; frame <= SUMMARY_DEAF_FRAMES; ++frame) {
        h.Key(TCODK_ENTER);
        ASSERT_TRUE(SummaryUI->visible) << "frame " << frame;
    }
    EXPECT_TRUE(GameHarness::ScreenHas("You are out of money: below -1000$."));
    h.Key(TCODK_ENTER);
    EXPECT_FALSE(SummaryUI->visible);
    EXPECT_EQ(Focused, nullptr);
    h.Key(TCODK_ENTER);
    EXPECT_TRUE(MenuUI->visible);
    EXPECT_TRUE(GameIsLost());
}

// The summary's figures as the record keeps them.
TEST_F(Storytelling, TheSummaryTellsTheRecordsFigures) {
    Day += days(40);
    RecordLaunch();
    RecordLaunch();
    RecordReturn(700, 30);
    RecordReturn(1200, 5);
    RecordCrewLost(3);
    RecordBuddy();
    money = -1100;
    LoseGame(GameOverCause::DiedOnPlanet);
    const std::string shown = ShownText(SummaryText());
    for (const char* line :
         {"GAME OVER\nYou are dead!\n", "Days on the station: 5\n", "Expeditions flown: 2\n",
          "Loot brought home: 1900$ in all, 1200$ the best trip\n", "Crew members lost: 3\n",
          "Buddies met: 1\n", "Money at the end: -1100$\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "in\n" << shown;
}

// The summary of each kind of loss tells when and where it came and the five messages before it.
TEST_F(Storytelling, TheSummaryTellsHowTheGameEndedAndTheLastMessages) {
    struct Case {
        const char* what;
        std::function<void()> lose;
        std::vector<std::string> shown; // in this order
    };
    auto land = [] {
        AdoptMap(std::make_unique<Map>(20, 20));
        NameTheTrip("Flight 12347");
        Shuttle = Spawn<CustomGameObject>(TheMap, 5, 5, ShuttleGlyph, "This is your shuttle");
        ThePlayer = Spawn<Player>(TheMap, 5, 5);
        LandedCrew = {ThePlayer};
    };
    const Case cases[] = {
        {"death",
         [&] {
             land();
             ThePlayer->LastHarm = {HarmKind::Element, "fire"};
             FindEffect<Death>()->apply(ThePlayer);
         },
         {"You are dead!\nKilled by fire on day 12, on the planet of flight 12347.\n",
          "The last messages:\n  m4\n  m5\n  You died\n  You: killed by fire.\n  You are dead!\n"}},
        {"zombie bite",
         [&] {
             land();
             ThePlayer->LastHarm = {HarmKind::MonsterBite, ""};
             FindEffect<Zombification>()->apply(ThePlayer);
         },
         {"You turned into zombie!\nTurned by a monster's bite on day 12, on the planet of flight "
          "12347.\n",
          "  You: turned by a monster's bite.\n  You turned into zombie!\n"}},
        {"left behind",
         [&] {
             land();
             ThePlayer->Relocate(9, 9);
             SettleReturn();
         },
         {"You were left on the planet.\nLeft behind on day 12, on the planet of flight 12347.\n",
          "  m5\n  You lost on a planet\n  You have died.\n"}},
        {"money",
         [] {
             money = MONEY_FLOOR + 100;
             SpendMoney(200);
         },
         {"You are out of money: below -1000$.\nYour money fell to -1100$ on day 12.\n",
          "The last messages:\n  m2\n  m3\n  m4\n  m5\n  You are out of money\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGame();
        NewGame();
        Day += days(11);
        for (const char* line : {"m1", "m2", "m3", "m4", "m5"}) Log(line);
        c.lose();
        ASSERT_TRUE(GameIsLost());
        const std::string shown = ShownText(SummaryText());
        size_t at = 0;
        for (const std::string& part : c.shown) {
            const size_t found = shown.find(part, at);
            EXPECT_NE(found, std::string::npos) << part << "in\n" << shown;
            if (found != std::string::npos) at = found + part.size();
        }
    }
    ResetExpedition();
}

} // namespace
