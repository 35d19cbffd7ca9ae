// A lost game stays lost: wherever the loss happens, no tick, upkeep, gathering, return, share or
// day runs after it, and the start menu is the one screen shown. Played through the frame body.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "crew.h"
#include "crewui.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "flights.h"
#include "gameobjects.h"
#include "gamerecord.h"
#include "gamestate.h"
#include "gameui.h"
#include "harness.h"
#include "invariants.h"
#include "map.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "trap.h"

namespace {

// The kinds of the events heard, in order.
class EventTape {
  public:
    EventTape() : listen([this](const GameEvent& event) { kinds.push_back(event.Kind); }) {}
    bool Heard(GameEventKind kind) const {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }
    int Count(GameEventKind kind) const {
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
    }
    // The kinds heard after the first GameLost.
    std::vector<GameEventKind> AfterTheLoss() const {
        auto lost = std::find(kinds.begin(), kinds.end(), GameEventKind::GameLost);
        return lost == kinds.end() ? std::vector<GameEventKind>{}
                                   : std::vector<GameEventKind>(lost + 1, kinds.end());
    }

  private:
    std::vector<GameEventKind> kinds;
    GameEventSubscription listen;
};

int Logged(const std::string& text) {
    int n = 0;
    for (const auto& line : GameHarness::LogLines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// What must hold once a lost game's frame is over.
void ExpectOnlyTheStartMenu(const EventTape& tape) {
    EXPECT_TRUE(GameIsLost());
    EXPECT_EQ(tape.Count(GameEventKind::GameLost), 1);
    EXPECT_EQ(Logged("GAME OVER!"), 1);
    // The line that tells why and "GAME OVER!" end the game, in the log and in its window.
    const auto lines = GameHarness::LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "GAME OVER!") << "a line was logged after the game was over";
    const auto rows = GameHarness::LogWindowRows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(std::vector(rows.end() - 2, rows.end()),
              (std::vector<std::string>{lines[lines.size() - 2], "GAME OVER!"}));
    EXPECT_TRUE(MenuUI->visible);
    EXPECT_TRUE(CheckOneScreen().empty()) << CheckOneScreen().front();
    EXPECT_TRUE(SummaryUI->visible);
    EXPECT_EQ(Focused, SummaryUI) << "the summary holds the keyboard over the start menu";
    for (GameEventKind kind : tape.AfterTheLoss()) {
        EXPECT_NE(kind, GameEventKind::ReturnSettled);
        EXPECT_NE(kind, GameEventKind::MoneySpent);
    }
}

void StartGame(GameHarness& h) {
    h.Key(TCODK_ENTER); // "New game"
    ASSERT_TRUE(BarUI->visible);
}

// The first flight, waited for, and the landing alone.
void LandAlone(GameHarness& h) {
    ASSERT_NO_FATAL_FAILURE(StartGame(h));
    Flights->SelectItem(1);
    AnswerYes();
    ASSERT_TRUE(SelectCrew->visible);
    SelectCrew->OnSelItem(ListID::Action, 0);
    ASSERT_TRUE(PlanetUI->visible);
    h.Frame();
}

// A free cell next to the character, or false.
bool FreeNeighbour(int& x, int& y) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            x = ThePlayer->x + dx;
            y = ThePlayer->y + dy;
            if ((dx || dy) && x >= 0 && y >= 0 && x < TheMap->MAXX && y < TheMap->MAXY &&
                !TheMap->blocked(x, y) && TheMap->Cache[x][y].empty())
                return true;
        }
    return false;
}

// Alone, Phys 15, a monster beside the character, "<" by the shuttle: the recall's ticks may
// kill the character. It once went on to gather, return home, pay and spend 99 days, and drew the
// bar over the start menu.
TEST(GameLoss, DeathDuringTheRecallEndsTheGameAndNothingElse) {
    int lost = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness h(seed);
        ASSERT_NO_FATAL_FAILURE(LandAlone(h));
        int mx = 0, my = 0;
        ASSERT_TRUE(FreeNeighbour(mx, my));
        Spawn<DemoUnit>(TheMap, mx, my);
        ThePlayer->Health[Phys] = 15;
        EventTape tape;
        const Clock day = Day;
        const int32_t cash = money;

        h.Char('<');

        if (!GameIsLost()) {
            EXPECT_TRUE(BarUI->visible) << "the return went ahead as it should";
            continue;
        }
        ++lost;
        ExpectOnlyTheStartMenu(tape);
        EXPECT_FALSE(tape.Heard(GameEventKind::ReturnSettled));
        EXPECT_EQ(Logged("Home with"), 0);
        EXPECT_EQ(Day, day);
        EXPECT_EQ(money, cash);
        // Once the summary is read, the next keys act on the start menu the player sees.
        h.PassTheSummary();
        EXPECT_EQ(Focused, nullptr);
        h.Key(TCODK_DOWN);
        h.Key(TCODK_ENTER);
        EXPECT_TRUE(BarUI->visible);
        EXPECT_FALSE(MenuUI->visible);
        EXPECT_FALSE(GameIsLost());
    }
    EXPECT_GT(lost, 0) << "no seed of twelve lost the game: the probe no longer probes";
}

// A trap strikes during the character's own step: the clock does not run after it, and the rest
// of the step is undone too: the treasure beside the trap is not picked up, and the body the
// character carries is not dragged along.
TEST(GameLoss, ALethalTrapUnderfootStopsTheClockAtOnce) {
    GameHarness h(5);
    ASSERT_NO_FATAL_FAILURE(LandAlone(h));
    // Away from the shuttle, where a carried body is dropped at once.
    int px = 0, py = 0;
    do TheMap->random_freetile(px, py);
    while (std::max(std::abs(px - Shuttle->x), std::abs(py - Shuttle->y)) < 4);
    ThePlayer->Relocate(px, py);
    int tx = 0, ty = 0;
    ASSERT_TRUE(FreeNeighbour(tx, ty));
    auto* trap = Spawn<DemoTrap>(TheMap, tx, ty);
    trap->active = true;
    trap->elem = MonsterBite;
    trap->damage = 100000;
    auto* treasure = Spawn<NormalLoot>(TheMap, tx, ty);
    Man* P = NewPerson();
    Crew.push_back(P);
    CrewMember* body = Spawn<CrewMember>(TheMap, ThePlayer->x, ThePlayer->y, P);
    LandedCrew.push_back(body);
    body->LieDown();
    ThePlayer->Carried = {body};
    const auto bodyAt = std::make_pair(body->x, body->y);
    // A far monster whose energy tells whether any tick ran.
    int fx = ThePlayer->x, fy = ThePlayer->y;
    TheMap->random_freetile(fx, fy);
    auto* watcher = Spawn<DemoUnit>(TheMap, fx, fy);
    const int32_t energy = watcher->Energy;
    EventTape tape;

    TCOD_key_t step = NoKey();
    for (const auto& [vk, dx, dy] :
         std::vector<std::tuple<TCOD_keycode_t, int, int>>{{TCODK_KP7, -1, -1},
                                                           {TCODK_KP8, 0, -1},
                                                           {TCODK_KP9, 1, -1},
                                                           {TCODK_KP4, -1, 0},
                                                           {TCODK_KP6, 1, 0},
                                                           {TCODK_KP1, -1, 1},
                                                           {TCODK_KP2, 0, 1},
                                                           {TCODK_KP3, 1, 1}})
        if (ThePlayer->x + dx == tx && ThePlayer->y + dy == ty) step = MakeKey(vk);
    ASSERT_TRUE(step.pressed);
    h.Frame(step);

    ASSERT_NO_FATAL_FAILURE(ExpectOnlyTheStartMenu(tape));
    EXPECT_EQ(LostBecause(), GameOverCause::DiedOnPlanet);
    EXPECT_EQ(watcher->Energy, energy) << "a tick ran after the loss";
    EXPECT_LT(ThePlayer->Energy, 0) << "the upkeep ran after the loss";
    EXPECT_TRUE(treasure->OnMap());
    EXPECT_EQ(Loot, 0);
    EXPECT_EQ(std::make_pair(body->x, body->y), bodyAt);
}

// A blast that kills the character harms nobody else caught in it.
TEST(GameLoss, ABlastThatLosesTheGameStrikesNoMore) {
    GameHarness h(7);
    ASSERT_NO_FATAL_FAILURE(LandAlone(h));
    Messages().KeepRecent(100);
    int tx = 0, ty = 0;
    ASSERT_TRUE(FreeNeighbour(tx, ty));
    auto* blast = Spawn<ExplosiveTrap>(TheMap, tx, ty);
    blast->active = true;
    blast->elem = MonsterBite;
    blast->damage = 100000;
    // Beside the trap, later in the blast's sweep than the character's cell.
    Man* P = NewPerson();
    Crew.push_back(P);
    CrewMember* mate = Spawn<CrewMember>(TheMap, std::min(tx + 1, TheMap->MAXX - 1),
                                         std::min(ty + 1, TheMap->MAXY - 1), P);
    LandedCrew.push_back(mate);
    auto* monster = Spawn<DemoUnit>(TheMap, mate->x, mate->y);
    const int32_t health = mate->Health[Phys];
    EventTape tape;

    blast->blockmove(ThePlayer);
    h.Frame();

    ASSERT_NO_FATAL_FAILURE(ExpectOnlyTheStartMenu(tape));
    EXPECT_EQ(mate->Health[Phys], health);
    EXPECT_EQ(Logged(P->name), 0);
    EXPECT_TRUE(monster->OnMap());
}

// A monster's bite kills the character (as in a soak game of seed 5): the blow's further effects,
// the comrades' dismay, the monster's own move and the other monster's bite in the same tick all
// stay undone, so the game ends on its cause and "GAME OVER!".
TEST(GameLoss, TheBiteThatKillsIsTheLastDeedOfTheGame) {
    GameHarness h(5);
    ASSERT_NO_FATAL_FAILURE(LandAlone(h));
    Messages().KeepRecent(100);
    const int px = ThePlayer->x, py = ThePlayer->y;
    Man* fond = NewPerson();
    fond->Like[PlayerGuy] = 100;
    Crew.push_back(fond);
    // In the order of their turns: the biter, the mate, and a monster beside the mate only.
    auto* biter = Spawn<DemoUnit>(TheMap, px - 1, py);
    CrewMember* mate = Spawn<CrewMember>(TheMap, px + 3, py, fond);
    LandedCrew.push_back(mate);
    mate->Health[Will] = 1; // any dismay sets off a panic; a turn of its own heals 1
    Spawn<DemoUnit>(TheMap, px + 4, py);
    ThePlayer->Health[Phys] = 1;
    const int bx = biter->x, by = biter->y;
    const size_t mateRules = mate->Rules.size();
    EventTape tape;

    h.Key(TCODK_KP5);

    ASSERT_NO_FATAL_FAILURE(ExpectOnlyTheStartMenu(tape));
    EXPECT_EQ(LostBecause(), GameOverCause::DiedOnPlanet);
    EXPECT_EQ(Logged("You are dead!"), 1);
    EXPECT_EQ(Logged("You lost consciousness"), 0);
    EXPECT_EQ(Logged(fond->name), 0) << "the mate was struck or dismayed after the loss";
    EXPECT_EQ(mate->Rules.size(), mateRules);
    EXPECT_EQ(mate->Health[Will], 1);
    EXPECT_EQ(std::make_pair(biter->x, biter->y), std::make_pair(bx, by));
    for (GameEventKind kind : tape.AfterTheLoss()) EXPECT_NE(kind, GameEventKind::Struck);
}

// Lost on the planet, the trip is never settled; the summary still counts its dead and turned
// among the crew lost, after those of the trips before.
TEST(GameLoss, TheSummaryCountsTheLostOfTheTripThatLostTheGame) {
    GameHarness h(8);
    ASSERT_NO_FATAL_FAILURE(LandAlone(h));
    RecordCrewLost(1); // lost on an earlier trip
    std::vector<CrewMember*> mates;
    for (int i = 0; i < 3; ++i) {
        Man* P = NewPerson();
        Crew.push_back(P);
        mates.push_back(Spawn<CrewMember>(TheMap, ThePlayer->x, ThePlayer->y, P));
        LandedCrew.push_back(mates.back());
    }
    FindEffect<Death>()->apply(mates[0]);
    FindEffect<Zombification>()->apply(mates[1]);
    EventTape tape;

    FindEffect<Death>()->apply(ThePlayer);
    h.Frame();

    ASSERT_NO_FATAL_FAILURE(ExpectOnlyTheStartMenu(tape));
    EXPECT_NE(SummaryUI->ShownPage().find("Crew members lost: 3\n"), std::string::npos)
        << SummaryUI->ShownPage();
    EXPECT_EQ(TheRecord().CrewLost, 3);
}

// An effect's final say kills the character on the way home: no share, no days.
TEST(GameLoss, DeathOnTheFlightHomePaysNothingAndSpendsNoDays) {
    GameHarness h(6);
    ASSERT_NO_FATAL_FAILURE(LandAlone(h));
    ThePlayer->Effects.push_back(FindEffect<Death>());
    Loot = 500;
    EventTape tape;
    const Clock day = Day;
    const int32_t cash = money;

    h.Char('<'); // alone and by the shuttle: the crew is gathered at once

    ASSERT_NO_FATAL_FAILURE(ExpectOnlyTheStartMenu(tape));
    EXPECT_EQ(LostBecause(), GameOverCause::DiedOnFlightHome);
    EXPECT_EQ(money, cash);
    EXPECT_EQ(Day, day);
    EXPECT_FALSE(BarUI->visible);
}

// Money gone at a midnight while sleeping: the hours after it never come.
TEST(GameLoss, MoneyGoneAtMidnightEndsTheSleepThere) {
    GameHarness h(4);
    ASSERT_NO_FATAL_FAILURE(StartGame(h));
    money = MONEY_FLOOR + STATION_DAILY_CHARGE - 1;
    // An hour before midnight: the first of the eight hours reaches it.
    const auto midnight = std::chrono::floor<std::chrono::days>(Day) + std::chrono::days(1);
    Day = midnight - std::chrono::hours(1);
    EventTape tape;

    h.Key(TCODK_HOME);
    h.Key(TCODK_DOWN);
    h.Key(TCODK_DOWN); // "Sleep"
    h.Key(TCODK_ENTER);
    h.Char('y'); // the sleep that ends the game asks first

    ASSERT_NO_FATAL_FAILURE(ExpectOnlyTheStartMenu(tape));
    EXPECT_EQ(LostBecause(), GameOverCause::OutOfMoney);
    EXPECT_EQ(Logged("You are out of money"), 1);
    EXPECT_EQ(Logged("Today:"), 0);
    EXPECT_EQ(Day, midnight) << "hours passed after the loss";
}

// The player's own person leaves while waiting for a flight: the calendar stops there and no
// crew selection opens.
TEST(GameLoss, LeavingTheStationWhileWaitingStopsTheWait) {
    GameHarness h(11);
    ASSERT_NO_FATAL_FAILURE(StartGame(h));
    AllPeople.front() == PlayerGuy ? AllPeople.back()->dead = true : AllPeople.front()->dead = true;
    PlayerGuy->Resort();
    AllFlights[0]->Liftoff = Day + std::chrono::days(3000);
    const Clock liftoff = AllFlights[0]->Liftoff;
    EventTape tape;
    Flights->visible = true;
    Focused = Flights;
    Flights->SelectItem(1);
    AnswerYes();
    h.Frame();

    ASSERT_TRUE(PlayerGuy->dead) << "the departure draw never took the player";
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyTheStartMenu(tape));
    EXPECT_EQ(LostBecause(), GameOverCause::LeftTheStation);
    EXPECT_LT(Day, liftoff);
    EXPECT_FALSE(SelectCrew->visible);
}

} // namespace
