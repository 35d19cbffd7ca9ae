// The station's actions as the world answers them, with no screen built: what each costs and
// brings, a loss part-way through, and the answers of a person asked to come along.
#include "station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "flights.h"
#include "game.h"
#include "gamestate.h"
#include "log_capture.h"
#include "meta.h"
#include "people.h"
#include "profession.h"
#include "tiny_cast.h"

using namespace std::chrono;

namespace {

constexpr uint32_t kSeed = 5150;

// Each test runs against the game's global state (Day, money, Crew, AllPeople, AllFlights), so the
// fixture builds a new game before it and resets afterwards, leaving nothing for the next test to
// inherit.
class StationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static, so the pointer handed over still points to a live object after SetUp returns.
        static Medic medic;
        GiveTinyCast({&medic});
        ResetGame();
        // Seeding comes before NewGame so that whatever the new game draws already follows the
        // fixed seed.
        SeedRandom(kSeed);
        NewGame();
        // Mid-morning: no midnight falls inside an eight-hour action.
        Day = floor<days>(Day) + 8h;
    }
    void TearDown() override { ResetGame(); }
    // Lives as long as the fixture, so a failure anywhere in a test body prints the seed.
    testing::ScopedTrace trace{__FILE__, __LINE__, "seed " + std::to_string(kSeed)};
    LogCapture log{2000};
};

TEST_F(StationTest, EachBarActionSpendsItsHoursAndPrice) {
    const struct {
        const char* name;
        StationOutcome (*action)();
        int64_t hours;
        int32_t price;
    } cases[] = {
        {"drink", DrinkInBar, DRINK_HOURS, DRINK_PRICE},
        {"wander", WanderAimlessly, WANDER_HOURS, WANDER_PRICE},
        {"sleep", SleepAWhile, SLEEP_HOURS, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to 08:00 for each case; otherwise the hours add up from case to case and a midnight
        // charge could be mixed into the price.
        Day = floor<days>(Day) + 8h;
        const Clock before = Day;
        const int32_t cash = money;
        const StationOutcome outcome = c.action();
        // The outcome's own figures and the real change of clock and money are checked separately,
        // so neither can drift from the constants unnoticed.
        EXPECT_EQ(outcome.Hours, c.hours);
        EXPECT_EQ(outcome.MoneySpent, c.price);
        EXPECT_EQ(Day - before, hours(c.hours));
        EXPECT_EQ(cash - money, c.price);
        EXPECT_FALSE(outcome.Lost);
    }
}

// Sleep and an evening with a buddy change the player's person and the buddy's liking: the log
// tells each.
TEST_F(StationTest, SleepAndAnEveningWithABuddyTellWhatCameOfThem) {
    SleepAWhile();
    EXPECT_EQ(log.Lines.back(), "You slept 8 hours; your body recovers.");
    Man* buddy = NewPerson();
    buddy->name = "Luca Rossi";
    buddy->Like[PlayerGuy] = 45;
    // The expected line is built from the liking read before and after, so the test holds
    // whichever way an evening turns out.
    for (int evening = 0; evening < 12; ++evening) {
        const int32_t before = buddy->Like[PlayerGuy];
        GoToBarWith(buddy);
        EXPECT_EQ(log.Lines.back(), LikingChangeLine(*buddy, before, buddy->Like[PlayerGuy]));
    }
    // Fixed wordings for a fall, a rise and no change, the last with a negative liking.
    const struct {
        int32_t before, after;
        const char* line;
    } lines[] = {{45, 41, "Luca Rossi likes you less: 45 to 41."},
                 {45, 54, "Luca Rossi likes you more: 45 to 54."},
                 {-3, -3, "Luca Rossi likes you as before: -3."}};
    for (const auto& c : lines) EXPECT_EQ(LikingChangeLine(*buddy, c.before, c.after), c.line);
}

TEST_F(StationTest, ADrinkMeetsANewBuddyAboutHalfTheTime) {
    int met = 0;
    for (int i = 0; i < 200; ++i) {
        // Refilled each round so that 200 drinks and the midnights among them cannot end the game.
        money = 100000;
        const size_t people = AllPeople.size();
        const StationOutcome outcome = DrinkInBar();
        EXPECT_EQ(AllPeople.size(), people + (outcome.NewBuddy ? 1 : 0));
        met += outcome.NewBuddy != nullptr;
    }
    // An even chance gives about 100 meetings in 200 with a standard deviation near 7, so bounds
    // 40 away allow for luck but catch a changed chance.
    EXPECT_GT(met, 60);
    EXPECT_LT(met, 140);
}

TEST_F(StationTest, MoneyGoneAtMidnightEndsTheDrinkThere) {
    // One dollar short: the midnight charge leaves MONEY_FLOOR - 1, the first amount that loses
    // the game.
    money = MONEY_FLOOR + STATION_DAILY_CHARGE - 1;
    const Clock midnight = floor<days>(Day) + days(1);
    // The second hour of the drink lands on midnight, so the loss comes with part of the action
    // still to run.
    Day = midnight - 2h;
    const size_t people = AllPeople.size();
    const StationOutcome outcome = DrinkInBar();
    EXPECT_TRUE(outcome.Lost);
    EXPECT_TRUE(GameIsLost());
    EXPECT_EQ(Day, midnight) << "no hour after the loss";
    EXPECT_EQ(outcome.MoneySpent, STATION_DAILY_CHARGE) << "the drink itself was never paid";
    EXPECT_EQ(AllPeople.size(), people) << "nobody met after the loss";
}

// Ruin is the money after the price and the midnights below the floor, not at it.
TEST_F(StationTest, AnActionIsRuinousOnlyWhenItsWholeCostPassesTheFloor) {
    struct Case {
        StationAction action;
        int hour; // of the day the action starts
        int32_t money;
        bool ruinous;
        const char* question;
    };
    // At noon only the price counts: -800 less 200 is exactly the floor of -1000 and passes, while
    // -801 gives -1001. Sleep is free, yet from 23:00 it crosses midnight, so -850 becomes -1050.
    // An evening with a buddy from 22:00 pays both: -700 less 200 and 200 is -1100.
    const Case cases[] = {
        {StationAction::Drink, 12, -800, false, ""},
        {StationAction::Drink, 12, -801, true,
         "This ends the game: your money would fall to -1001$. Drink anyway?"},
        {StationAction::Wander, 12, -950, true,
         "This ends the game: your money would fall to -1050$. Wander anyway?"},
        {StationAction::Sleep, 12, -1000, false, ""},
        {StationAction::Sleep, 23, -850, true,
         "This ends the game: your money would fall to -1050$. Sleep anyway?"},
        {StationAction::BarWithBuddy, 22, -700, true,
         "This ends the game: your money would fall to -1100$. Go to the bar anyway?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        Day = std::chrono::floor<std::chrono::days>(Day) + std::chrono::hours(c.hour);
        money = c.money;
        EXPECT_EQ(WouldRuin(c.action), c.ruinous) << c.money << " at " << c.hour;
        if (c.ruinous) EXPECT_EQ(RuinQuestion(c.action), c.question);
    }
}

TEST_F(StationTest, AskingToJoinAnswersByTheSeatsAndTheLikings) {
    Flight flight;
    flight.MaxCommand = 3; // two seats beside the player
    Man* keen = NewPerson();
    Man* cold = NewPerson();
    Man* third = NewPerson();
    keen->Like[PlayerGuy] = 60;
    cold->Like[PlayerGuy] = 10;
    third->Like[PlayerGuy] = 60;
    keen->Like[third] = third->Like[keen] = 50;
    Crew.clear();
    // An empty crew counts as 30, so 60 + 30 is above 70.
    EXPECT_EQ(AskToJoin(keen, flight), JoinAnswer::Joined);
    EXPECT_EQ(AskToJoin(keen, flight), JoinAnswer::Unavailable) << "already in the crew";
    cold->Like[keen] = 20; // 10 + 20 is not above 70
    EXPECT_FALSE(WouldJoin(cold));
    EXPECT_EQ(AskToJoin(cold, flight), JoinAnswer::Refused);
    EXPECT_EQ(log.Lines.back(), cold->name + " don't like this idea");
    EXPECT_EQ(AskToJoin(nullptr, flight), JoinAnswer::Unavailable);
    // 60 for the player and 50 for keen make 110, and this takes the last seat.
    EXPECT_EQ(AskToJoin(third, flight), JoinAnswer::Joined);
    // With a seat free the same null gave Unavailable, so the seats must be checked before the
    // person.
    EXPECT_EQ(AskToJoin(nullptr, flight), JoinAnswer::CrewFull) << "full whoever is picked";
    EXPECT_EQ(log.Lines.back(), "Crew is full!");
    DropFromChosenCrew(5); // past the crew: nothing
    // Index 0 is keen, who joined first, so third remains.
    DropFromChosenCrew(0);
    EXPECT_EQ(Crew, std::vector<Man*>{third});
}

TEST_F(StationTest, WaitingForAFlightNamesTheFlightsThatLeftMeanwhile) {
    // Without the new game's own flights, the preview can list only the two made here.
    AllFlights.clear();
    Flight* soon = NewFlight();
    Flight* later = NewFlight();
    soon->Liftoff = Day + days(2);
    later->Liftoff = Day + days(6);
    // Someone must be in the crew for the final check to show that waiting empties it.
    Crew = {PlayerGuy};
    // Told beforehand, and the telling moves nothing.
    const Clock now = Day;
    const WaitPreview preview = PreviewWait(*later);
    EXPECT_EQ(preview.Seconds, duration_cast<seconds>(days(6)).count());
    EXPECT_EQ(preview.FlightsLeaving, std::vector<std::string>{soon->desc()});
    EXPECT_EQ(PreviewWait(*soon).FlightsLeaving, std::vector<std::string>{});
    EXPECT_EQ(Day, now);
    const WaitOutcome outcome = WaitForFlight(*later);
    EXPECT_FALSE(outcome.Lost);
    EXPECT_EQ(Day, later->Liftoff);
    EXPECT_EQ(outcome.Days, 6);
    // The waiting days may bring flights of their own that left before the liftoff too.
    std::vector<std::string> gone;
    // Departed flights are expected to stay in AllFlights. The strict comparison leaves out the
    // awaited flight, whose liftoff equals Day.
    for (const auto& flight : AllFlights)
        if (flight->Liftoff < Day) gone.push_back(flight->desc());
    // Vector equality also compares order, so FlightsGone must follow the order of AllFlights.
    EXPECT_EQ(outcome.FlightsGone, gone);
    EXPECT_NE(std::find(gone.begin(), gone.end(), soon->desc()), gone.end());
    EXPECT_TRUE(Crew.empty()) << "the crew is chosen afresh";
}

} // namespace
