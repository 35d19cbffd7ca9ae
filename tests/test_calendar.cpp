// The station's calendar, money and flights: hours and midnights, the daily step, spending
// limits, flights that leave without the player, and the date and duration texts.
#include "crew.h"
#include "events.h"
#include "expedition.h"
#include "flights.h"
#include "game.h"
#include "log_capture.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "profession.h"
#include "tiny_cast.h"
#include "ui.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono;

namespace {

// Seeds the random draws before each CalendarTest game, so a failing run can be repeated with the
// same persons and flights.
constexpr uint32_t kSeed = 280927;

// Persons need names and professions: a tiny fixed cast, without the game's name files.
void GiveNames() {
    // GiveTinyCast receives pointers, so both professions are static and stay valid after this
    // function returns.
    static Medic medic;
    static Marine marine;
    GiveTinyCast({&medic, &marine});
}

// A fresh seeded game for each test, with log lines captured for checking. The tests move the
// clock with SpendHours or OneDay, then compare Day, money, the lists of persons and flights, and
// the logged lines.
class CalendarTest : public ::testing::Test {
  protected:
    // The order matters: the cast has to be in place before NewGame creates persons, and the seed
    // has to be set before NewGame draws anything.
    void SetUp() override {
        GiveNames();
        ResetGame();
        SeedRandom(kSeed);
        NewGame();
    }
    void TearDown() override { ResetGame(); }
    // Counts the lines that begin with prefix, since rfind with position 0 can match only at the
    // start. An empty prefix matches every line and so gives the total.
    int Logged(const std::string& prefix) const {
        return static_cast<int>(std::count_if(log.Lines.begin(), log.Lines.end(), [&](auto& line) {
            return line.rfind(prefix, 0) == 0;
        }));
    }
    testing::ScopedTrace trace{__FILE__, __LINE__, "seed " + std::to_string(kSeed)};
    // Being a member, the capture is constructed before SetUp runs, so it already holds the lines
    // NewGame writes, such as the arrival line.
    LogCapture log{2000};
};

TEST(DateTextTest, YearMonthNameDayAndTime) {
    EXPECT_EQ(DateText(sys_days{2028y / September / 27} + 7h + 22s), "2028-Sep-27 07:00:22");
    EXPECT_EQ(DateText(sys_days{2028y / February / 29} + 23h + 59min + 59s),
              "2028-Feb-29 23:59:59");
    // 24 hours after the start of 31 December has to carry into the day, the month and the year
    // together.
    EXPECT_EQ(DateText(sys_days{2028y / December / 31} + 24h), "2029-Jan-01 00:00:00");
    EXPECT_EQ(DateText(sys_days{12345y / May / 3}), "12345-May-03 00:00:00");
}

TEST(DurationTextTest, NonZeroUnitsLargestFirst) {
    // Units that are zero are skipped, and zero as a whole has its own text. Two units are joined
    // by "and" alone; from three on there are commas, including one before "and". Nine days show
    // that the split starts from the total: 9 = 7 + 2, so 1 week and 2 days.
    const struct {
        seconds d;
        const char* text;
    } cases[] = {
        {0s, "0 hnsecs"},
        {1h, "1 hour"},
        {2h, "2 hours"},
        {weeks(1) + days(2), "1 week and 2 days"},
        {weeks(1) + days(2) + 3h, "1 week, 2 days, and 3 hours"},
        {weeks(3) + 1min + 1s, "3 weeks, 1 minute, and 1 second"},
        {days(9), "1 week and 2 days"},
        {days(1) + 1h + 2min + 3s, "1 day, 1 hour, 2 minutes, and 3 seconds"},
        {59s, "59 seconds"},
    };
    for (const auto& c : cases) EXPECT_EQ(DurationText(c.d), c.text);
}

TEST_F(CalendarTest, NewGameSetsUpPlayerPersonsFlightsMoneyAndDay) {
    EXPECT_EQ(PlayerGuy->name, "You");
    EXPECT_TRUE(PlayerGuy->Like.size() == AllPeople.size() - 1);
    // The numbers of persons and flights are checked as ranges, so the test does not depend on
    // which count the seed gives.
    EXPECT_GE(AllPeople.size(), 3u);
    EXPECT_LE(AllPeople.size(), 4u);
    EXPECT_GE(AllFlights.size(), 2u);
    EXPECT_LE(AllFlights.size(), 3u);
    EXPECT_EQ(money, 3700);
    EXPECT_EQ(DateText(Day), "2028-Sep-27 07:00:22");
    EXPECT_EQ(log.Lines.back(), "You arrived to Quorvane station");
    // The best rated come first. The strict comparison lets persons with equal rates stand in
    // either order.
    EXPECT_TRUE(std::is_sorted(AllPeople.begin(), AllPeople.end(),
                               [](Man* a, Man* b) { return a->rate() > b->rate(); }));
}

// A new game frees the last one's persons, so nothing of that game may still point at them: its
// planet and the crew landed there go too.
TEST_F(CalendarTest, NewGameForgetsTheOldCastAndCrewWithTheirPlanet) {
    // The list is sorted by rating, so the player may stand anywhere in it; this picks somebody
    // else.
    Man* companion = AllPeople[0] == PlayerGuy ? AllPeople[1] : AllPeople[0];
    Crew = {companion};
    AdoptMap(std::make_unique<Map>(20, 20));
    LandedCrew.push_back(Spawn<CrewMember>(TheMap, 1, 1, companion));
    NewGame();
    EXPECT_TRUE(Crew.empty());
    EXPECT_EQ(TheMap, nullptr);
    EXPECT_TRUE(LandedCrew.empty());
}

TEST_F(CalendarTest, MidnightComesAfterSeventeenHours) {
    const int32_t health = PlayerGuy->MaxHealth[0];
    // The game starts at 07:00:22, so 16 hours lead to 23:00:22 on the same day and the daily step
    // has not run yet. One more hour reaches 00:00:22, which costs 200 (3700 to 3500) and raises
    // the player's first health ceiling by 1.
    SpendHours(16);
    EXPECT_EQ(Logged("Today: "), 0);
    EXPECT_EQ(money, 3700);
    SpendHours(1);
    EXPECT_EQ(DateText(Day), "2028-Sep-28 00:00:22");
    EXPECT_EQ(Logged("Today: 2028-Sep-28 00:00:22"), 1);
    EXPECT_EQ(money, 3500);
    EXPECT_EQ(PlayerGuy->MaxHealth[0], health + 1);
    // Zero or negative hours must leave the clock alone rather than turn it back.
    SpendHours(0);
    SpendHours(-3);
    EXPECT_EQ(DateText(Day), "2028-Sep-28 00:00:22");
}

TEST_F(CalendarTest, SpendingLimits) {
    // Both edges are tested from each side: the warning starts below 100, and the game is lost
    // only below -1000. The losing purchase logs its own line and no warning.
    const struct {
        int32_t left;
        bool warned, over;
    } cases[] = {
        {100, false, false}, {99, true, false}, {-1000, true, false}, {-1001, false, true}};
    std::vector<GameOverCause> losses;
    GameEventSubscription listen([&](const GameEvent& event) {
        if (event.Kind == GameEventKind::GameLost) losses.push_back(event.Cause);
    });
    for (const auto& c : cases) {
        money = 500;
        log.Lines.clear();
        losses.clear();
        // Spends whatever leads from 500 to the wanted rest; for -1001 that is 1501.
        SpendMoney(500 - c.left);
        EXPECT_EQ(money, c.left);
        // The bool is compared with a count, so true demands exactly one such line and false none.
        EXPECT_EQ(Logged("WARNING! Funds are low!"), c.warned) << c.left;
        EXPECT_EQ(Logged("You are out of money"), c.over) << c.left;
        EXPECT_EQ(losses,
                  c.over ? std::vector{GameOverCause::OutOfMoney} : std::vector<GameOverCause>{})
            << c.left;
    }
}

TEST_F(CalendarTest, DueFlightsLeaveWithALineAndCostWillpower) {
    // Removes the flights NewGame drew, so that only the three made here can leave.
    AllFlights.clear();
    const int firstUid = GlobalUID;
    Flight* now = NewFlight();
    Flight* later = NewFlight();
    Flight* soon = NewFlight();
    now->Liftoff = Day;
    soon->Liftoff = Day + 30min;
    later->Liftoff = Day + 2h;
    EXPECT_NE(now->FullDesc().find("\n  (in 0 hnsecs)\n"), std::string::npos);
    const int32_t will = PlayerGuy->MaxHealth[2];
    // One hour covers the flight due at once and the one due in 30 minutes, but not the one due in
    // 2 hours. Two departures lower the player's third ceiling by 2.
    SpendHours(1);
    ASSERT_EQ(AllFlights.size(), 1u);
    EXPECT_EQ(AllFlights[0].get(), later);
    EXPECT_EQ(PlayerGuy->MaxHealth[2], will - 2);
    std::vector<std::string> leaving;
    for (const auto& line : log.Lines)
        if (line.find("was launched") != std::string::npos) leaving.push_back(line);
    EXPECT_EQ(leaving.size(), 2u);
    EXPECT_EQ(leaving[0].substr(0, 7), "Flight ");
    EXPECT_GE(std::stoi(leaving[0].substr(7)), firstUid);
    // The number starts at position 7, so the search from there finds the space behind it, and the
    // rest of the line can be compared without knowing the number.
    EXPECT_EQ(leaving[0].substr(leaving[0].find(' ', 7)), " was launched (without you)");
}

TEST_F(CalendarTest, FlightsDrawMatchingFieldsAndStaySortedByRisk) {
    // Enough draws for all four crew sizes to turn up, which the kinds array confirms at the end.
    for (int i = 0; i < 400; ++i) NewFlight();
    EXPECT_TRUE(std::is_sorted(AllFlights.begin(), AllFlights.end(),
                               [](auto& a, auto& b) { return a->Risk < b->Risk; }));
    bool kinds[4] = {};
    for (const auto& f : AllFlights) {
        const auto ahead = f->Liftoff - Day;
        EXPECT_EQ(ahead % days(1), 0s) << "same time of day";
        EXPECT_GE(ahead, days(2));
        EXPECT_LE(ahead, days(9));
        // The crew size picks the row, because the risk ranges overlap: a risk of 30 fits both a
        // crew of 1 and a crew of 3. The rate texts really contain two percent signs, as they are
        // compared without any formatting.
        const struct {
            int crew;
            const char* rate;
            int low, high;
        } kindTable[] = {{1, "25%%", 20, 39},
                         {3, "50%%", 20, 79},
                         {5, "75%%", 40, 109},
                         {10, "100%%", 100, 100}};
        int k = 0;
        while (k < 4 && kindTable[k].crew != f->MaxCommand) ++k;
        // k is 4 when no row has this crew size; the assertion stops the test before the table is
        // read past its end.
        ASSERT_LT(k, 4) << f->MaxCommand;
        kinds[k] = true;
        EXPECT_EQ(f->RiskRate, kindTable[k].rate);
        EXPECT_GE(f->Risk, kindTable[k].low);
        EXPECT_LE(f->Risk, kindTable[k].high);
    }
    EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2] && kinds[3]);
    const Flight& f = *AllFlights[0];
    EXPECT_EQ(f.desc(), "Flight " + std::to_string(f.uid));
    EXPECT_EQ(f.FullDesc(),
              "Flight number " + std::to_string(f.uid) + "\nDeparture: " + DateText(f.Liftoff) +
                  "\n  (in " + DurationText(f.Liftoff - Day) +
                  ")\nCrew size: " + std::to_string(f.MaxCommand) + "\nRisk: " + f.RiskRate + "\n");
}

TEST_F(CalendarTest, FlightNumbersKeepCountingAcrossGames) {
    int highest = 0;
    for (const auto& f : AllFlights) highest = std::max(highest, f->uid);
    EXPECT_GE(highest, 12345);
    // A new game replaces the flights but does not restart their numbering.
    NewGame();
    for (const auto& f : AllFlights) EXPECT_GT(f->uid, highest);
}

TEST_F(CalendarTest, FastDaysCostNothingAndNeverLoseTheCrew) {
    // With everybody in the crew, 600 fast days must not kill anyone, take money or change the
    // ceiling checked here.
    Crew.assign(AllPeople.begin(), AllPeople.end());
    const size_t flights = AllFlights.size();
    const int32_t health = AllPeople[0]->MaxHealth[1];
    for (int i = 0; i < 600; ++i) OneDay(true);
    EXPECT_EQ(money, 3700);
    EXPECT_EQ(AllPeople[0]->MaxHealth[1], health);
    EXPECT_GT(AllFlights.size(), flights) << "flights still come, silently";
    EXPECT_EQ(Logged("Flight"), 0);
    EXPECT_EQ(Logged("Today"), 0);
    for (Man* P : AllPeople) EXPECT_FALSE(P->dead);

    Crew.clear();
    // Enough money for 600 ordinary days: at the 200 a day seen in the midnight test they take
    // 120000.
    money = 1000000;
    for (int i = 0; i < 600; ++i) OneDay(false);
    EXPECT_GT(Logged("Flight"), 0);
    EXPECT_EQ(Logged("Today"), 600);
    const int gone = Logged("");
    int leftForever = 0;
    for (const auto& line : log.Lines)
        leftForever += line.find(" left Quorvane forever") != std::string::npos;
    EXPECT_GT(leftForever, 0) << "out of " << gone << " lines";
    for (const auto& line : log.Lines) {
        const auto at = line.find(" left Quorvane forever");
        if (at == std::string::npos) continue;
        // The text before the phrase is the name, which must be the player's or one from the tiny
        // cast.
        const std::string who = line.substr(0, at);
        EXPECT_TRUE(who == "You" || who == "Adam" || who == "Eve") << who;
    }
}

} // namespace
