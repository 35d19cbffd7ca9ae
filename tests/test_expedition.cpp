// Landing on a planet and the world's half of coming home: who is left behind, who dies on the
// way, the loot share, the 99 days of the flight, departed flights, the win and the events told.
// Built on the world alone: no screen is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "crew.h"
#include "effects.h"
#include "elements.h"
#include "events.h"
#include "expedition.h"
#include "flights.h"
#include "game.h"
#include "gamedata.h"
#include "gameobjects.h"
#include "gamerecord.h"
#include "geometry.h"
#include "log_capture.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "player.h"
#include "ui.h"

namespace {
// A clean game at the station with the data files loaded, a log tall enough to keep every line,
// and every game event of the test recorded with the number of log lines told before it.
class ExpeditionWorld {
  public:
    explicit ExpeditionWorld(uint32_t seed)
        : trace(__FILE__, __LINE__, "random seed " + std::to_string(seed)) {
        SeedRandom(seed);
        LoadGameData();
        ResetGame();
    }
    ~ExpeditionWorld() { ResetExpedition(); }

    bool Logged(const std::string& line) const {
        return std::find(log.Lines.begin(), log.Lines.end(), line) != log.Lines.end();
    }
    // Index of line in the log, or -1.
    int LogIndex(const std::string& line) const {
        auto it = std::find(log.Lines.begin(), log.Lines.end(), line);
        return it == log.Lines.end() ? -1 : static_cast<int>(it - log.Lines.begin());
    }
    std::vector<GameEvent> Heard(GameEventKind kind) const {
        std::vector<GameEvent> found;
        for (const auto& [event, lines] : events)
            if (event.Kind == kind) found.push_back(event);
        return found;
    }
    // Log lines told before the first event of this kind, or -1 when none was raised.
    int LinesBefore(GameEventKind kind) const {
        for (const auto& [event, lines] : events)
            if (event.Kind == kind) return static_cast<int>(lines);
        return -1;
    }

    LogCapture log{2000};
    std::vector<std::pair<GameEvent, size_t>> events;

  private:
    testing::ScopedTrace trace;
    GameEventSubscription hearing{
        [this](const GameEvent& event) { events.emplace_back(event, log.Lines.size()); }};
};

// A game at the station with at least n persons besides the player's own.
std::vector<Man*> Companions(size_t n) {
    std::vector<Man*> others;
    while (true) {
        others.clear();
        for (Man* P : AllPeople)
            if (P != PlayerGuy && !P->dead) others.push_back(P);
        if (others.size() >= n) break;
        NewPerson();
    }
    others.resize(n);
    return others;
}
} // namespace

// A flat hand-made planet: the shuttle and the player's character on (10, 10).
class ReturnHomeTest : public testing::Test {
  protected:
    static constexpr int ShuttleX = 10, ShuttleY = 10;

    void SetUp() override {
        NewGame();
        SetUpPlanet();
        h.events.clear();
    }
    static void SetUpPlanet() {
        AdoptMap(std::make_unique<Map>(40, 40));
        Shuttle = Spawn<CustomGameObject>(TheMap, ShuttleX, ShuttleY, ShuttleGlyph,
                                          "This is your shuttle");
        ThePlayer = Spawn<Player>(TheMap, ShuttleX, ShuttleY);
        LandedCrew = {ThePlayer};
    }
    void TearDown() override { ResetExpedition(); }

    // Brings P along and puts its crew member on (x, y).
    CrewMember* Land(Man* P, int x, int y) {
        Crew.push_back(P);
        CrewMember* member = Spawn<CrewMember>(TheMap, x, y, P);
        LandedCrew.push_back(member);
        return member;
    }

    ExpeditionWorld h{4711};
};

TEST_F(ReturnHomeTest, DiagonalNeighbourComesHomeAndTwoCellsAwayIsLost) {
    auto people = Companions(2);
    CrewMember* near = Land(people[0], ShuttleX + 1, ShuttleY + 1);
    CrewMember* far = Land(people[1], ShuttleX + 2, ShuttleY);
    // What the question before leaving names is who the return then loses.
    EXPECT_EQ(MembersLeftBehind(), std::vector<CrewMember*>{far});

    const ReturnOutcome outcome = SettleReturn();

    EXPECT_FALSE(outcome.Lost);
    EXPECT_FALSE(people[0]->dead);
    EXPECT_TRUE(people[1]->dead);
    EXPECT_TRUE(h.Logged(people[1]->name + " lost on a planet"));
    EXPECT_FALSE(h.Logged(people[0]->name + " lost on a planet"));
    const auto lost = h.Heard(GameEventKind::MemberLost);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].Who, people[1]);
    EXPECT_TRUE(h.Heard(GameEventKind::GameLost).empty());
    EXPECT_EQ(h.Heard(GameEventKind::ReturnSettled).size(), 1u);
    EXPECT_EQ(LandedCrew, (std::vector<CrewMember*>{LandedCrew.front(), near}));
    // The planet is gone from view but still alive for whoever reads the crew and the shuttle.
    EXPECT_EQ(TheMap, nullptr);
    EXPECT_EQ(ThePlayer, nullptr);
    EXPECT_EQ(Shuttle->x, ShuttleX);
}

TEST_F(ReturnHomeTest, PlayerFarFromShuttleDiesWithoutPayOrDays) {
    ThePlayer->Relocate(ShuttleX + 5, ShuttleY);
    Loot = 100;
    const int32_t moneyBefore = money;
    const Clock dayBefore = Day;

    EXPECT_TRUE(SettleReturn().Lost);

    const int lost = h.LogIndex("You lost on a planet");
    const int died = h.LogIndex("You have died.");
    ASSERT_GE(lost, 0);
    EXPECT_LT(lost, died);
    // The game is lost after "You have died." and "GAME OVER!" are told, and nothing is settled
    // after it.
    const auto losses = h.Heard(GameEventKind::GameLost);
    ASSERT_EQ(losses.size(), 1u);
    EXPECT_EQ(losses[0].Cause, GameOverCause::LeftOnPlanet);
    EXPECT_EQ(h.LogIndex("GAME OVER!"), died + 1);
    EXPECT_EQ(h.LinesBefore(GameEventKind::GameLost), died + 2);
    EXPECT_TRUE(h.Heard(GameEventKind::ReturnSettled).empty());
    EXPECT_TRUE(PlayerGuy->dead);
    EXPECT_EQ(money, moneyBefore);
    EXPECT_EQ(Day, dayBefore);
}

TEST_F(ReturnHomeTest, APlayerKilledOnTheWayHomeOrAlreadyDeadLosesForThatCause) {
    ThePlayer->Effects = {FindEffect<Doomed>()};
    EXPECT_TRUE(SettleReturn().Lost);
    auto losses = h.Heard(GameEventKind::GameLost);
    ASSERT_EQ(losses.size(), 1u);
    EXPECT_EQ(losses[0].Cause, GameOverCause::DiedOnFlightHome);

    TearDown();
    SetUp();
    PlayerGuy->dead = true;
    EXPECT_TRUE(SettleReturn().Lost);
    losses = h.Heard(GameEventKind::GameLost);
    ASSERT_EQ(losses.size(), 1u);
    EXPECT_EQ(losses[0].Cause, GameOverCause::DeadAtReturn);
}

TEST_F(ReturnHomeTest, LootIsSharedAmongTheLivingCrewAndThePlayer) {
    struct Case {
        int crew;
        int diedOnPlanet;
        int32_t loot;
        int32_t pay;
    } cases[] = {{3, 1, 100, 33}, {0, 0, 100, 100}, {3, 0, 100, 25}, {1, 1, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("crew " + std::to_string(c.crew) + ", died " + std::to_string(c.diedOnPlanet));
        TearDown();
        SetUp();
        auto people = Companions(c.crew);
        for (int i = 0; i < c.crew; ++i) {
            if (i < c.diedOnPlanet) {
                // Died on the planet: already marked dead and out of the landed crew.
                Crew.push_back(people[i]);
                people[i]->dead = true;
            } else {
                Land(people[i], ShuttleX, ShuttleY);
            }
        }
        Loot = c.loot;
        const int32_t before = money;
        EXPECT_EQ(SettleReturn().Share, c.pay);
        EXPECT_EQ(money - before, c.pay);
    }
}

// One line sums the trip up once the crew is home: the loot, the player's share, who came back
// and who did not, whether left on the planet or dead before.
TEST_F(ReturnHomeTest, TheTripIsSummedUpInOneLine) {
    auto people = Companions(3);
    people[0]->name = "Ann Lee";
    people[1]->name = "Bob Ray";
    people[2]->name = "Cy Moe";
    Land(people[0], ShuttleX + 1, ShuttleY);
    Land(people[1], ShuttleX + 4, ShuttleY); // left behind
    Crew.push_back(people[2]);               // died on the planet
    people[2]->dead = true;
    Loot = 1000;
    SettleReturn();
    EXPECT_TRUE(h.Logged("Home with 1000$ of loot, your share 500$; came back: Ann Lee; lost: "
                         "Bob Ray, Cy Moe"))
        << h.log.Lines.back();
}

// The report's members: the player first, then the crew as chosen, each with what became of them;
// the game's record counts the lost and the loot.
TEST_F(ReturnHomeTest, TheOutcomeTellsWhatBecameOfEachWhoWent) {
    auto people = Companions(5);
    CrewMember* back = Land(people[0], ShuttleX + 1, ShuttleY);
    back->Health[Phys] = 42;
    Land(people[1], ShuttleX + 4, ShuttleY); // left behind
    Crew.push_back(people[2]);               // died on the planet
    people[2]->dead = true;
    Land(people[3], ShuttleX, ShuttleY + 1)->Effects = {FindEffect<Doomed>()}; // dies on the way
    Crew.push_back(people[4]); // turned zombie: no longer among the landed crew
    ThePlayer->Health[Will] = 7;
    Loot = 600;
    const int32_t lostBefore = TheRecord().CrewLost;

    const ReturnOutcome outcome = SettleReturn();

    ASSERT_FALSE(outcome.Lost);
    const std::pair<const Man*, MemberFate> fates[] = {{PlayerGuy, MemberFate::Back},
                                                       {people[0], MemberFate::Back},
                                                       {people[1], MemberFate::LeftOnPlanet},
                                                       {people[2], MemberFate::DiedOnPlanet},
                                                       {people[3], MemberFate::DiedOnFlightHome},
                                                       {people[4], MemberFate::TurnedZombie}};
    ASSERT_EQ(outcome.Members.size(), std::size(fates));
    for (size_t i = 0; i < std::size(fates); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcome.Members[i].Who, fates[i].first);
        EXPECT_EQ(outcome.Members[i].Fate, fates[i].second);
    }
    EXPECT_EQ(outcome.Members[0].Health[Will], 7);
    EXPECT_EQ(outcome.Members[1].Health[Phys], 42);
    EXPECT_EQ(outcome.Loot, 600);
    // The zombie is given up for dead as the one left behind is: neither takes a share.
    EXPECT_TRUE(people[4]->dead);
    EXPECT_EQ(outcome.Share, 300);
    EXPECT_EQ(outcome.Money, money);
    EXPECT_EQ(outcome.DaysAway, 99);
    EXPECT_EQ(TheRecord().CrewLost - lostBefore, 4);
    EXPECT_EQ(TheRecord().LootInAll, 600);
    EXPECT_EQ(TheRecord().BestLoot, 600);
}

TEST_F(ReturnHomeTest, TheSummaryOfATripAloneAndOfOneWhereNobodyWasLost) {
    Loot = 99;
    SettleReturn();
    EXPECT_TRUE(h.Logged("Home with 99$ of loot, your share 99$; you went alone"));

    TearDown();
    SetUp();
    auto people = Companions(1);
    people[0]->name = "Ann Lee";
    Land(people[0], ShuttleX, ShuttleY + 1);
    Loot = 0;
    SettleReturn();
    EXPECT_TRUE(h.Logged("Home with 0$ of loot, your share 0$; came back: Ann Lee; lost: nobody"));
}

TEST_F(ReturnHomeTest, NoSummaryWhenThePlayerDoesNotComeBack) {
    ThePlayer->Relocate(ShuttleX + 5, ShuttleY);
    Loot = 100;
    SettleReturn();
    for (const auto& line : h.log.Lines)
        EXPECT_EQ(line.rfind("Home with", 0), std::string::npos) << line;
}

TEST_F(ReturnHomeTest, FinalEffectsStrikeOnlyThoseWhoCameBack) {
    auto people = Companions(2);
    CrewMember* home = Land(people[0], ShuttleX, ShuttleY - 1);
    CrewMember* left = Land(people[1], ShuttleX, ShuttleY - 3);
    home->Effects = {FindEffect<Doomed>(), FindEffect<Mutated>()};
    left->Effects = {FindEffect<Mutated>()};
    Loot = 90;
    const int32_t before = money;

    SettleReturn();

    // Both of the survivor's effects speak, in their order, although the first already killed.
    const int doomed = h.LogIndex(people[0]->name + " died during the flight");
    const int ooze = h.LogIndex(people[0]->name + " turned into ooze during the flight");
    ASSERT_GE(doomed, 0);
    EXPECT_LT(doomed, ooze);
    EXPECT_TRUE(people[0]->dead);
    EXPECT_FALSE(h.Logged(people[1]->name + " turned into ooze during the flight"));
    ASSERT_EQ(h.Heard(GameEventKind::DiedOnFlightHome).size(), 1u);
    EXPECT_EQ(h.Heard(GameEventKind::DiedOnFlightHome)[0].Who, people[0]);
    ASSERT_EQ(h.Heard(GameEventKind::TurnedOoze).size(), 1u);
    EXPECT_EQ(h.Heard(GameEventKind::TurnedOoze)[0].Who, people[0]);
    // Nobody of the crew lived to take a share.
    EXPECT_EQ(money - before, 90);
}

// The flights are settled against the day of arrival, and silently: the player was away.
TEST_F(ReturnHomeTest, FlightHomeTakes99DaysAndDepartedFlightsAreGone) {
    while (AllFlights.size() < 3) NewFlight();
    const Clock dayBefore = Day;
    const Clock arrival = dayBefore + std::chrono::days(99);
    std::shared_ptr<Flight> later = AllFlights[0], onTheDay = AllFlights[1],
                            aSecondBefore = AllFlights[2];
    later->Liftoff = dayBefore + std::chrono::days(150);
    onTheDay->Liftoff = arrival;
    aSecondBefore->Liftoff = arrival - std::chrono::seconds(1);
    std::vector<std::shared_ptr<Flight>> departing(AllFlights.begin() + 2, AllFlights.end());
    const int32_t will = PlayerGuy->MaxHealth[Will];
    Messages().Lines.clear();

    SettleReturn();

    EXPECT_EQ(Day, arrival);
    EXPECT_NE(std::find(AllFlights.begin(), AllFlights.end(), later), AllFlights.end());
    EXPECT_NE(std::find(AllFlights.begin(), AllFlights.end(), onTheDay), AllFlights.end())
        << "leaving on the day of arrival, to the second: still on offer";
    for (const auto& F : departing)
        EXPECT_EQ(std::find(AllFlights.begin(), AllFlights.end(), F), AllFlights.end());
    for (const auto& F : AllFlights) EXPECT_GE(F->Liftoff, Day);
    for (const std::string& line : Messages().Lines)
        EXPECT_EQ(line.find("was launched"), std::string::npos) << line;
    EXPECT_EQ(PlayerGuy->MaxHealth[Will], will);
}

// The report names the flights offered while the crew was away that are still on offer, soonest
// first, and none that was on offer at the landing.
TEST_F(ReturnHomeTest, TheNewFlightsOnOfferAreThoseSinceTheLandingSoonestFirst) {
    ResetExpedition();
    while (AllFlights.size() < 2) NewFlight();
    AllFlights[0]->Liftoff = Day + std::chrono::days(200);
    const std::shared_ptr<Flight> offeredBefore = AllFlights[0];
    SetUpPlanet();
    const ReturnOutcome outcome = SettleReturn();
    std::vector<std::shared_ptr<Flight>> fresh;
    for (const auto& flight : AllFlights)
        if (flight != offeredBefore) fresh.push_back(flight);
    ASSERT_GE(fresh.size(), 2u) << "99 days bring several flights";
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const auto& a, const auto& b) { return a->Liftoff < b->Liftoff; });
    ASSERT_EQ(outcome.NewFlights.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(outcome.NewFlights[i].Name, fresh[i]->desc());
        EXPECT_EQ(outcome.NewFlights[i].Liftoff, fresh[i]->Liftoff);
    }
}

// Each of the 99 days moves the calendar first and then runs the quick daily step, so a flight
// offered on the way departs two to nine days after the day that offered it. Replayed by hand
// from the same start, the flights still on offer at the arrival come out the same.
TEST_F(ReturnHomeTest, EachDayOfTheFlightHomeAdvancesBeforeItsDailyStep) {
    const uint32_t seed = 5;
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto flightsAfter = [&](auto travel) {
        SeedRandom(seed);
        NewGame();
        travel();
        std::vector<std::pair<int32_t, Clock>> flights;
        for (const auto& F : AllFlights) flights.emplace_back(F->uid, F->Liftoff);
        std::sort(flights.begin(), flights.end());
        return flights;
    };
    const int32_t firstUid = GlobalUID;
    const auto returned = flightsAfter([] {
        SetUpPlanet();
        SettleReturn();
    });
    GlobalUID = firstUid;
    const auto byHand = flightsAfter([] {
        SetUpPlanet(); // landing draws too
        for (int i = 0; i < 99; ++i) {
            Day += std::chrono::days(1);
            OneDay(true, true);
        }
        DropDepartedFlights();
    });
    ASSERT_GE(returned.size(), 2u) << "the last days of the way home should offer a few flights";
    EXPECT_EQ(returned, byHand);
}

TEST_F(ReturnHomeTest, MoreThanAMillionWins) {
    for (int32_t target : {1000000, 1000001}) {
        SCOPED_TRACE("money " + std::to_string(target));
        TearDown();
        SetUp();
        Loot = 100;
        money = target - 100;
        EXPECT_EQ(SettleReturn().Won, target > 1000000);
        EXPECT_EQ(money, target);
        const auto settled = h.Heard(GameEventKind::ReturnSettled);
        ASSERT_EQ(settled.size(), 1u);
        EXPECT_EQ(settled[0].Won, target > 1000000);
        EXPECT_EQ(settled[0].Amount, 100);
    }
}

TEST(NewPlanetTest, EveryoneLandsOnTheShuttleWithAFreshState) {
    ExpeditionWorld h(99);
    NewGame();
    Crew = Companions(2);
    AllPanic = true;
    ConfirmReturn = true;
    Loot = 123;

    NewPlanet(60);

    ASSERT_NE(TheMap, nullptr);
    EXPECT_EQ(TheMap->MAXX, MAP_WIDTH);
    EXPECT_EQ(TheMap->MAXY, MAP_HEIGHT);
    EXPECT_FALSE(AllPanic);
    EXPECT_FALSE(ConfirmReturn);
    EXPECT_EQ(Loot, 0);
    EXPECT_EQ(Shuttle->Description(), "This is your shuttle");
    ASSERT_EQ(LandedCrew.size(), 3u);
    EXPECT_EQ(LandedCrew[0], ThePlayer);
    EXPECT_EQ(LandedCrew[1]->Who, Crew[0]);
    EXPECT_EQ(LandedCrew[2]->Who, Crew[1]);
    for (CrewMember* C : LandedCrew) {
        EXPECT_EQ(C->x, Shuttle->x);
        EXPECT_EQ(C->y, Shuttle->y);
        EXPECT_EQ(C->Owner, TheMap);
    }
    // The first field of view is there before the first frame.
    EXPECT_TRUE(TheMap->Tiles[Shuttle->x][Shuttle->y].lighted);
    ResetExpedition();
}

TEST(NewPlanetTest, ASecondLandingAfterAReturnReplacesThePlanet) {
    ExpeditionWorld h(5);
    NewGame();
    Crew = Companions(1);
    NewPlanet(30);
    SettleReturn();

    NewPlanet(30);

    ASSERT_EQ(LandedCrew.size(), 2u);
    EXPECT_EQ(LandedCrew[0], ThePlayer);
    EXPECT_EQ(ThePlayer->Owner, TheMap);
    EXPECT_EQ(Shuttle->Owner, TheMap);
    ResetExpedition();
}
