// What harmed whom: each kind of harm remembered by its victim, told after the fall in the log,
// and given as the cause of the fate in the trip's outcome.
#include "harm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "crew.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "gamestate.h"
#include "planet_fixture.h"
#include "trap.h"

namespace {

class Harms : public PlainLandingTest {
  protected:
    Harms() : PlainLandingTest(3303) {}
    void SetUp() override {
        PlainLandingTest::SetUp();
        planet->Risk = 30; // traps draw their damage from it
    }

    // Fire that only wounds: no rule of its own to muddle the fall.
    Element fire{"Fire", "burned with fire", Phys, 1, {}};

    // A member with 5 of physical health: one hit of 10 leaves it at -5, which Death's rule at
    // 5 never misses.
    CrewMember* Frail(int x, int y) {
        CrewMember* member = Land(x, y);
        member->Health[Phys] = 5;
        return member;
    }
    std::string Name(const CrewMember* member) const { return member->Who->name; }
    // The line right after the effect's own line, or "" when there is none.
    std::string LineAfter(const std::string& own) const {
        for (size_t i = 0; i + 1 < log.Lines.size(); ++i)
            if (log.Lines[i] == own) return log.Lines[i + 1];
        return "";
    }
};

TEST_F(Harms, EachKindOfHarmIsToldAfterTheDeathAndKeptForTheReport) {
    struct Case {
        const char* cause;
        std::function<void(Map*, Element*, CrewMember*)> strike; // the member stands at (5, 5)
    };
    const Case cases[] = {
        {"fire",
         [](Map* planet, Element* fire, CrewMember* member) {
             auto* trap = Spawn<DemoTrap>(planet, 6, 5);
             trap->active = true;
             trap->elem = fire;
             trap->damage = 10;
             member->step(1, 0);
         }},
        {"an exploding trap's fire",
         [](Map* planet, Element* fire, CrewMember* member) {
             auto* trap = Spawn<ExplosiveTrap>(planet, 6, 5);
             trap->active = true;
             trap->elem = fire;
             trap->damage = 10;
             member->step(1, 0);
         }},
        {"fumes of fire",
         [](Map* planet, Element* fire, CrewMember* member) {
             auto* source = Spawn<FumesTrap>(planet, 6, 5);
             source->elem = fire;
             source->damage = 10;
             Spawn<Fumes>(source);
             member->step(1, 0);
         }},
        {"a monster's bite",
         [](Map* planet, Element* fire, CrewMember*) {
             auto* monster = Spawn<DemoUnit>(planet, 6, 5);
             monster->elem = fire;
             monster->process();
         }},
        {"bleeding",
         [](Map*, Element*, CrewMember* member) {
             member->Health[Phys] = 1;
             member->Effects.push_back(FindEffect<Wounded>());
             for (int turn = 0; turn < 1000 && member->OnMap(); ++turn)
                 FindEffect<Wounded>()->process(member);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        log.Lines.clear();
        CrewMember* member = Frail(5, 5);
        Man* person = member->Who;
        const std::string name = Name(member);
        c.strike(planet, &fire, member);
        ASSERT_TRUE(person->dead);
        EXPECT_EQ(LineAfter(name + " died"), name + ": killed by " + c.cause + ".");
        EXPECT_EQ(FateCause(person), c.cause);
        for (GameObject* object : std::vector<GameObject*>(planet->Objects))
            if (object != ThePlayer && object != Shuttle) object->die();
    }
}

TEST_F(Harms, AKnockOutAndATurningTellTheirCauseAndTheDeadFallNoFurther) {
    struct Case {
        const char* own; // after the name
        const char* ours;
        Effect* effect;
    };
    const Case cases[] = {
        {" lost consciousness", ": knocked out by fire.", FindEffect<Unconsciousness>()},
        {"  lusts for the human blood!", ": turned by fire.", FindEffect<Zombification>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ours);
        log.Lines.clear();
        CrewMember* member = Land(5, 5);
        Element touch{"Fire", "burned with fire", Phys, 1, {{c.effect, 1000}}};
        touch.Strike(member, 0);
        EXPECT_EQ(LineAfter(Name(member) + c.own), Name(member) + c.ours);
    }

    // Struck dead and then out cold by the same hit: only the death is told.
    log.Lines.clear();
    CrewMember* member = Frail(7, 7);
    fire.Strike(member, 30);
    ASSERT_TRUE(member->Who->dead);
    EXPECT_EQ(std::count(log.Lines.begin(), log.Lines.end(), Name(member) + ": killed by fire."),
              1);
    EXPECT_EQ(
        std::count(log.Lines.begin(), log.Lines.end(), Name(member) + ": knocked out by fire."), 0);
}

// The outcome of the return: each fate that has a cause carries it.
TEST_F(Harms, TheReturnGivesEachFateItsCause) {
    ThePlayer->Relocate(2, 3);
    CrewMember* bitten = Frail(8, 8);
    CrewMember* turned = Land(12, 12);
    CrewMember* doomed = Land(2, 1);
    for (Man* person : {bitten->Who, turned->Who, doomed->Who}) Crew.push_back(person);
    auto* monster = Spawn<DemoUnit>(planet, 9, 8);
    monster->elem = &fire;
    {
        const HarmFrom bite(HarmKind::MonsterBite);
        fire.Strike(bitten, 10);
        Element rot{"Rot", "rotten", Phys, 1, {{FindEffect<Zombification>(), 1000}}};
        rot.Strike(turned, 0);
    }
    doomed->Effects.push_back(FindEffect<Doomed>());

    const ReturnOutcome outcome = SettleReturn();
    ASSERT_EQ(outcome.Members.size(), 4u);
    struct Expected {
        MemberFate fate;
        const char* cause;
    };
    const Expected expected[] = {{MemberFate::Back, ""},
                                 {MemberFate::DiedOnPlanet, "a monster's bite"},
                                 {MemberFate::TurnedZombie, "a monster's bite"},
                                 {MemberFate::DiedOnFlightHome, "a lethal dose"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcome.Members[i].Fate, expected[i].fate);
        EXPECT_EQ(outcome.Members[i].Cause, expected[i].cause);
    }
}

} // namespace
