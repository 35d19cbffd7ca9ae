// The world's books: a frame of honest play balances them, and each planted fault is caught by
// its own ledger and named.
#include "ledgers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ai.h"
#include "calendar.h"
#include "crew.h"
#include "expedition.h"
#include "game.h"
#include "gameobjects.h"
#include "people.h"
#include "planet_fixture.h"
#include "player.h"
#include "station.h"
#include "trap.h"

namespace {

std::string Joined(const Failures& failures) {
    std::string all;
    for (const auto& f : failures) all += f + "\n";
    return all;
}

// A monster whose turn is whatever a test plants in it.
class PlantedUnit : public DemoUnit {
  public:
    using DemoUnit::DemoUnit;
    std::function<void(PlantedUnit&)> turn;
    void process() override { turn(*this); }
};

class Books : public PlainLandingTest {
  protected:
    Books() : PlainLandingTest(4321) {}

    // One frame around what happens: the books before, the deed, the books after.
    Failures Frame(const std::function<void()>& deed) {
        books.BeforeFrame();
        deed();
        return books.AfterFrame();
    }

    Ledgers books;
};

TEST_F(Books, HonestPlayBalancesEveryLedger) {
    auto* loot = Spawn<NormalLoot>(planet, 11, 10);
    auto* comrade = Land(12, 12);
    auto* monster = Spawn<DemoUnit>(planet, 13, 12);
    EXPECT_EQ(Joined(Frame([] {})), "");
    const Failures failures = Frame([&] {
        ASSERT_TRUE(ThePlayer->step(1, 0)); // onto the treasure
        planet->process_all();
        DrinkInBar();
    });
    EXPECT_FALSE(loot->OnMap());
    EXPECT_GT(Loot, 0);
    EXPECT_EQ(Joined(failures), "");
    // The fallen leave the map and are done with it; the books do not mind them lying still.
    comrade->die();
    monster->die();
    EXPECT_EQ(Joined(Frame([] {})), "");
    EXPECT_EQ(Joined(Frame([&] {
                  ThePlayer->Energy = -30;
                  planet->process_all();
              })),
              "");
    // Crew and monsters at their own turns, the bites and the steps, balance as well.
    Land(5, 5);
    Spawn<DemoUnit>(planet, 7, 7);
    Spawn<DemoUnit>(planet, 15, 15);
    for (int frame = 0; frame < 40; ++frame)
        EXPECT_EQ(Joined(Frame([&] {
                      ThePlayer->Energy = -StepCost;
                      planet->process_all();
                  })),
                  "")
            << "frame " << frame;
}

// Each fault as the game could make it, and the words its ledger must find it with. The books
// keep what they saw, so the cases run in an order where one case's fault does not hide another.
TEST_F(Books, EachPlantedFaultIsCaughtByItsLedger) {
    auto* loot = Spawn<NormalLoot>(planet, 11, 10);
    auto* fallen = Land(12, 12);
    auto* buried = Land(14, 14);
    Wall(9, 10);
    ASSERT_EQ(Joined(Frame([&] {
                  fallen->die();
                  buried->die();
              })),
              "")
        << "leaving the map is no fault";
    struct Case {
        const char* fault;
        std::function<void()> deed;
        const char* found;
    };
    const Case cases[] = {
        {"lost treasure", [&] { loot->die(); }, "treasure worth "},
        {"loot from nowhere", [&] { Loot += 70; }, "treasure worth 0 left the planet"},
        {"money drift", [&] { money += 5; }, "the station took 0"},
        {"a walk through walls", [&] { ThePlayer->Relocate(9, 10); },
         "a unit went from (10,10) onto the blocked tile (9,10)"},
        {"a wrong step cost",
         [&] {
             ASSERT_NE(WatchEnergy, nullptr);
             WatchEnergy(*ThePlayer, EnergyAction::Step, 0, -40);
         },
         "a step at (9,10) cost 40 energy, not 50"},
        {"a hunter's wrong debt",
         [&] { WatchEnergy(*ThePlayer, EnergyAction::HuntChosen, 0, -40); },
         "a hunter choosing its prey at (9,10) left energy -40, not -50"},
        {"a removed object acting", [&] { fallen->Energy += 1; }, "left the map at (12,12)"},
        {"a removed object moving", [&] { buried->Relocate(15, 15); }, "is now at (15,15)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string failures = Joined(Frame(c.deed));
        EXPECT_NE(failures.find(c.found), std::string::npos) << failures;
    }
}

// A trap whose strike is whatever a test plants in it.
class PlantedTrap : public DemoTrap {
  public:
    using DemoTrap::DemoTrap;
    int strikes = 1;
    bool blockmove(GameObject* whom) override {
        if (auto* member = dynamic_cast<CrewMember*>(whom))
            for (int i = 0; i < strikes; ++i) elem->Strike(member, 1);
        return false;
    }
};

void SetClock(int hour) {
    Day = std::chrono::floor<std::chrono::days>(Day) + std::chrono::hours(hour) +
          std::chrono::seconds(22);
}

void TakeStationAction(StationAction action) {
    GameEvent taken{GameEventKind::StationAction};
    taken.Amount = static_cast<int32_t>(action);
    RaiseGameEvent(taken);
}

// What a player sees of the rules, honestly played: an action costs what its cost line said, a
// trap strikes once, a kill takes the monster away, a share is the loot's part.
TEST_F(Books, WhatThePlayerSeesOfHonestRulesBalances) {
    SetClock(22);
    EXPECT_EQ(Joined(Frame([] { DrinkInBar(); })), "") << "a drink over midnight";
    EXPECT_EQ(Joined(Frame([] { SleepAWhile(); })), "");
    planet->Risk = 30;
    auto* trap = Spawn<PlantedTrap>(planet, 11, 10);
    trap->active = true;
    EXPECT_EQ(Joined(Frame([] { ASSERT_TRUE(ThePlayer->step(1, 0)); })), "");
    // Two exploding traps of one element, stepped at one after the other: the first went off and
    // left, so the second's strike is a step's first from a trap still there.
    auto* first = Spawn<ExplosiveTrap>(planet, ThePlayer->x, ThePlayer->y + 1);
    auto* second = Spawn<ExplosiveTrap>(planet, ThePlayer->x - 1, ThePlayer->y + 1);
    first->active = second->active = true;
    Element blast("Blast", "blasted", Phys, 0, {}); // no other trap near strikes with it
    first->elem = second->elem = &blast;
    EXPECT_EQ(Joined(Frame([] {
                  EXPECT_FALSE(ThePlayer->step(0, 1));
                  EXPECT_FALSE(ThePlayer->step(-1, 1));
              })),
              "");
    auto* monster = Spawn<DemoUnit>(planet, 15, 15);
    EXPECT_EQ(Joined(Frame([&] {
                  RaiseGameEvent(GameEventKind::MarineKill, ThePlayer->Who);
                  monster->die();
              })),
              "");
    Loot = 101;
    EXPECT_EQ(Joined(Frame([] {
                  GameEvent settled{GameEventKind::ReturnSettled};
                  settled.Amount = 101;
                  money += settled.Amount;
                  RaiseGameEvent(settled);
              })),
              "")
        << "alone, the whole loot";
}

// Rules gone wrong that still report every payment faithfully: the books the game's own reports
// balance pass them, what the player can check from outside does not. Each fault is planted as
// the rule would make it, with its report.
TEST_F(Books, FaultsThatReportThemselvesAreCaughtFromThePlayersSide) {
    planet->Risk = 30;
    auto* trap = Spawn<PlantedTrap>(planet, 11, 10);
    trap->active = true;
    trap->strikes = 2;
    auto* monster = Spawn<DemoUnit>(planet, 15, 15);
    struct Case {
        const char* fault;
        int hour;
        std::function<void()> deed;
        const char* found;
    };
    const Case cases[] = {
        {"a drink not charged", 10,
         [] {
             TakeStationAction(StationAction::Drink);
             SpendHours(3);
         },
         "a drink cost 0$, its cost line told 200$"},
        {"a midnight that skips a day", 23,
         [] {
             TakeStationAction(StationAction::Drink);
             SpendHours(3);
             Day += std::chrono::days(1);
             SpendMoney(200);
         },
         "a drink passed 1 midnight(s) by its cost line, but the date moved by 2 day(s)"},
        {"money taken outside a priced action", 10, [] { SpendMoney(50); },
         "the station's priced actions told 0$"},
        {"a share from twice the loot", 10,
         [] {
             Loot = 100;
             GameEvent settled{GameEventKind::ReturnSettled};
             settled.Amount = 2 * Loot;
             money += settled.Amount;
             RaiseGameEvent(settled);
         },
         "a return paid a share of 200$ from 100$ of loot among 1 who came back"},
        {"a killed monster that stays", 10,
         [] { RaiseGameEvent(GameEventKind::MarineKill, ThePlayer->Who); },
         "1 kill(s) told, but 0 monster(s) or zombie(s) left the map"},
        {"a trap that strikes twice", 10, [] { ASSERT_TRUE(ThePlayer->step(1, 0)); },
         "You at (10,10) was struck 2 times by "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SetClock(c.hour);
        const std::string failures = Joined(Frame(c.deed));
        EXPECT_NE(failures.find(c.found), std::string::npos) << failures;
    }
    EXPECT_TRUE(monster->OnMap());
}

// A long stay leaves more departed objects than one frame looks at; a fault in the last of them
// is still found, on a later frame.
TEST_F(Books, EveryDepartedObjectIsWatchedHoweverManyLeft) {
    std::vector<DemoUnit*> gone;
    for (int i = 0; i < 10000; ++i) gone.push_back(Spawn<DemoUnit>(planet, 15, 15));
    ASSERT_EQ(Joined(Frame([&] {
                  for (DemoUnit* monster : gone) monster->die();
              })),
              "");
    gone.back()->Energy += 1;
    std::string failures;
    for (int frame = 0; frame < 3 && failures.empty(); ++frame) failures = Joined(Frame([] {}));
    EXPECT_NE(failures.find("left the map at (15,15)"), std::string::npos) << failures;
}

// Faults no action site reports, seen by the books from outside the actions: from the turns the
// clock gives and what the actor's energy and cell did meanwhile.
TEST_F(Books, FaultsNoActionReportsAreSeenFromOutside) {
    struct Case {
        const char* fault;
        std::function<void(PlantedUnit&)> turn;
        const char* found;
    };
    const Case cases[] = {
        {"a free shot", [](PlantedUnit&) { RaiseGameEvent(GameEvent{GameEventKind::SkillUsed}); },
         "used a skill 1 time(s), paid 0"},
        {"a free bite",
         [](PlantedUnit& u) {
             u.elem->Strike(ThePlayer, 3);
             const int32_t before = u.Energy;
             u.Energy -= FixedEnergyCost(EnergyAction::NoRule);
             NoteEnergy(u, EnergyAction::NoRule, before);
         },
         "bit 1 time(s), paid 0"},
        {"a cost nobody reports", [](PlantedUnit& u) { u.Energy -= 30; },
         "changed the energy by -30, but its actions account for 0"},
        {"a walk nobody pays for",
         [](PlantedUnit& u) {
             u.Relocate(u.x + 1, u.y);
             const int32_t before = u.Energy;
             u.Energy -= FixedEnergyCost(EnergyAction::NoTarget);
             NoteEnergy(u, EnergyAction::NoTarget, before);
         },
         "moved to (16,5) without a step paid for"},
        {"moving on after its death",
         [](PlantedUnit& u) {
             u.die();
             u.Relocate(u.x + 1, u.y);
         },
         "changed after it left: now at (16,5)"},
        {"a shot after its death",
         [](PlantedUnit& u) {
             u.die();
             const int32_t before = u.Energy;
             u.Energy -= FixedEnergyCost(EnergyAction::Shot);
             NoteEnergy(u, EnergyAction::Shot, before);
         },
         "a marine's shot at (15,5) by an object that had left the map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        auto* unit = Spawn<PlantedUnit>(planet, 15, 5);
        unit->turn = c.turn;
        const std::string failures = Joined(Frame([&] { planet->Tick(); }));
        EXPECT_NE(failures.find(c.found), std::string::npos) << failures;
        unit->die();
    }
}

// A unit that died earlier in a tick is given no later turn in it; a clock that forgot to skip
// the dead is caught at the turn it gives.
TEST_F(Books, TheDeadAreGivenNoTurn) {
    auto* victim = Spawn<PlantedUnit>(planet, 15, 5);
    auto* killer = Spawn<PlantedUnit>(planet, 15, 6);
    victim->turn = [](PlantedUnit&) {};
    killer->turn = [victim](PlantedUnit& u) {
        victim->die();
        const int32_t before = u.Energy;
        u.Energy -= FixedEnergyCost(EnergyAction::Strike);
        NoteEnergy(u, EnergyAction::Strike, before);
    };
    victim->Energy = -5; // acts after the killer in this tick, were it still alive
    EXPECT_EQ(Joined(Frame([&] { planet->Tick(); })), "");
    const std::string failures = Joined(Frame([&] {
        ASSERT_NE(WatchClock, nullptr);
        WatchClock(*victim, ClockMoment::TurnBegins);
    }));
    EXPECT_NE(failures.find("left the map at (15,5) was given a turn"), std::string::npos)
        << failures;
}

TEST_F(Books, ANewGameOpensNewBooks) {
    EXPECT_EQ(Joined(Frame([] { NewGame(); })), "");
    EXPECT_EQ(money, 3700);
}

} // namespace
