// Crew members and monsters on a small hand-made planet: swapping places, wounds and the morale of
// comrades, carrying the fallen to the shuttle, orders, death, and the monsters' bite.
#include "crew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "hints.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "player.h"
#include "profession.h"
#include "ui.h"

namespace {

constexpr uint32_t kSeed = 4242;

// Tests on the plain landing planet, where Land puts a crew member on a cell and adds it to
// LandedCrew after ThePlayer. Unless a test asks for other values, members start with 90 in each
// kind of health.
class CrewWorld : public PlainLandingTest {
  protected:
    CrewWorld() : PlainLandingTest(kSeed) {}

    // Only the glyph changes. That is enough for IsOk to fail and for comrades to treat the member
    // as fallen, while health and effects stay as they were.
    static void Knock(CrewMember* member) { member->Glyph.c = '%'; }

    // Looks in the cell lists rather than at the object's own x and y, so it catches a move that
    // updated one but not the other. A double entry fails as well.
    bool ListedAt(const GameObject* object, int x, int y) const {
        const auto& cell = planet->Cache[x][y];
        return std::count(cell.begin(), cell.end(), object) == 1;
    }
};

TEST_F(CrewWorld, NewMemberIsGreenAtFullHealthWithTheSixCrewRules) {
    Man* person = NewPerson();
    // Three different ceilings, so that a value copied into the wrong kind of health would show.
    person->MaxHealth[Phys] = 90;
    person->MaxHealth[Psy] = 61;
    person->MaxHealth[Will] = 75;
    CrewMember* member = Spawn<CrewMember>(planet, 5, 6, person);
    EXPECT_EQ(member->Who, person);
    EXPECT_EQ(member->Glyph.c, '@');
    EXPECT_EQ(member->Glyph.Color.r, 0);
    EXPECT_EQ(member->Glyph.Color.g, 255);
    EXPECT_EQ(member->Glyph.Color.b, 0);
    EXPECT_EQ(member->Health[Phys], 90);
    EXPECT_EQ(member->Health[Psy], 61);
    EXPECT_EQ(member->Health[Will], 75);
    EXPECT_EQ(member->exhausted, 0);
    ASSERT_EQ(member->Rules.size(), 6u);
    const std::type_info* kinds[] = {&typeid(ExploreAI), &typeid(LeaderAI),    &typeid(GotoAI),
                                     &typeid(SkillAI),   &typeid(TreasuresAI), &typeid(CarryAI)};
    // Powers in the order of the rules above. Explore is the only one of the three orders that
    // starts with any weight; Leader and Goto wait at 0 until they are ordered.
    const int powers[] = {50, 0, 0, 100, 70, 70};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(typeid(*member->Rules[i]) == *kinds[i]) << "rule " << i;
        EXPECT_EQ(member->Rules[i]->Power, powers[i]) << "rule " << i;
    }
}

TEST_F(CrewWorld, WalkingIntoAComradeSwapsPlaces) {
    CrewMember* walker = Land(5, 5);
    CrewMember* other = Land(6, 5);
    EXPECT_TRUE(walker->step(1, 0));
    EXPECT_EQ(walker->x, 6);
    EXPECT_EQ(other->x, 5);
    EXPECT_EQ(walker->Energy, -50);
    EXPECT_EQ(other->Energy, -50) << "the one swapped aside pays a step";
    EXPECT_TRUE(ListedAt(walker, 6, 5));
    EXPECT_TRUE(ListedAt(other, 5, 5));
    // One object in each cell means that neither member left a stale entry behind.
    EXPECT_EQ(planet->Cache[5][5].size(), 1u);
    EXPECT_EQ(planet->Cache[6][5].size(), 1u);
}

TEST_F(CrewWorld, AComradeWalkingIntoThePlayerSwapsWithoutWindingBackTheClock) {
    CrewMember* walker = Land(ThePlayer->x + 1, ThePlayer->y);
    const int before = ThePlayer->Energy;
    EXPECT_TRUE(walker->step(-1, 0));
    EXPECT_EQ(ThePlayer->x, walker->x + 1);
    EXPECT_EQ(ThePlayer->Energy, before) << "comrades crossing its cell must not stall the clock";
    EXPECT_EQ(walker->Energy, -50);
}

TEST_F(CrewWorld, SteppingInPlaceSwapsWithItselfAndCostsTwoSteps) {
    CrewMember* member = Land(5, 5);
    // The member finds itself in the target cell and so pays twice, 50 as the walker and 50 as the
    // one swapped aside.
    EXPECT_TRUE(member->step(0, 0));
    EXPECT_EQ(member->x, 5);
    EXPECT_EQ(member->y, 5);
    EXPECT_EQ(member->Energy, -100);
    EXPECT_TRUE(ListedAt(member, 5, 5));
}

TEST_F(CrewWorld, AMonsterCannotWalkIntoACrewMember) {
    CrewMember* member = Land(5, 5);
    DemoUnit* monster = Spawn<DemoUnit>(planet, 6, 5);
    EXPECT_FALSE(monster->step(-1, 0));
    EXPECT_EQ(monster->x, 6);
    EXPECT_EQ(member->x, 5);
    // A refused step costs neither side any energy.
    EXPECT_EQ(member->Energy, 0);
    EXPECT_EQ(monster->Energy, 0);
}

TEST_F(CrewWorld, DamageLowersHealthAndHalfAsMuchTheCeiling) {
    struct Case {
        int kind;
        int32_t amount, health, ceiling;
    };
    // Everyone starts at 90. The ceiling drops by half the damage, rounded down: 7 gives 90 - 3 =
    // 87, and 1 takes nothing from it. Zero and negative amounts change nothing, so damage cannot
    // be used to heal.
    const Case cases[] = {{Phys, 7, 83, 87}, {Psy, 10, 80, 85}, {Will, 3, 87, 89},
                          {Phys, 1, 89, 90}, {Phys, 0, 90, 90}, {Psy, -4, 90, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", amount " + std::to_string(c.amount));
        // A new member for each case, so that wounds do not add up from one case to the next.
        CrewMember* member = Land(5, 5);
        member->Damaged(c.kind, c.amount);
        EXPECT_EQ(member->Health[c.kind], c.health);
        EXPECT_EQ(member->Who->MaxHealth[c.kind], c.ceiling);
        EXPECT_TRUE(member->Effects.empty());
    }
    EXPECT_EQ(log.Lines, std::vector<std::string>{HintText(HintKind::WillDrop)})
        << "only the first-time hint of a drop of Will, once";
}

TEST_F(CrewWorld, DamageRunsTheGenericRulesOfItsKind) {
    CrewMember* member = Land(5, 5, 40);
    member->Damaged(Psy, 50);
    // Effects are compared by pointer: members hold the very objects FindEffect returns, not
    // copies of their own. The order counts too.
    EXPECT_EQ(member->Effects,
              (std::vector<Effect*>{FindEffect<Unconsciousness>(), FindEffect<Confused>()}));
}

TEST_F(CrewWorld, ComradesLoseMoraleByHowMuchTheyLikeTheVictim) {
    CrewMember* victim = Land(5, 5);
    CrewMember* fond = Land(8, 8);
    CrewMember* cool = Land(12, 12);
    CrewMember* hostile = Land(14, 14);
    // A comrade loses liking × damage / 100 of morale, so 50 × 10 / 100 = 5 here. The loss follows
    // the ordinary rule for ceilings, which is why fond's ceiling falls by 2, to 88.
    fond->Who->Like[victim->Who] = 50;
    cool->Who->Like[victim->Who] = 5;
    hostile->Who->Like[victim->Who] = -80;
    PlayerGuy->Like[victim->Who] = 30;
    const int32_t playerMorale = ThePlayer->Health[Will];
    victim->Damaged(Phys, 10);
    EXPECT_EQ(fond->Health[Will], 85);
    EXPECT_EQ(fond->Who->MaxHealth[Will], 88);
    EXPECT_EQ(cool->Health[Will], 90) << "5 × 10 / 100 is 0";
    EXPECT_EQ(hostile->Health[Will], 90) << "dislike does not cheer up";
    EXPECT_EQ(ThePlayer->Health[Will], playerMorale - 3) << "the player's character is a comrade";
    EXPECT_EQ(victim->Health[Will], 90);
}

TEST_F(CrewWorld, MoraleDamageDoesNotSpread) {
    CrewMember* victim = Land(5, 5);
    CrewMember* fond = Land(8, 8);
    // If morale damage spread like a wound, fond would lose 74 × 40 / 100 = 29. Leaving Will out
    // keeps one loss of morale from setting off others.
    fond->Who->Like[victim->Who] = 74;
    victim->Damaged(Will, 40);
    EXPECT_EQ(victim->Health[Will], 50);
    EXPECT_EQ(fond->Health[Will], 90);
}

TEST_F(CrewWorld, TurnRecoversMoraleAndRestThenStopsAtTheFirstEffectThatTakesIt) {
    CrewMember* member = Land(5, 5);
    member->Health[Will] = 80;
    member->exhausted = 2;
    // The order is the point: Unconsciousness comes first and takes the turn, so Wounded behind it
    // does not get to act and physical health stays at 90.
    member->Effects = {FindEffect<Unconsciousness>(), FindEffect<Wounded>()};
    member->process();
    EXPECT_EQ(member->Health[Will], 81);
    EXPECT_EQ(member->exhausted, 1);
    EXPECT_EQ(member->Energy, -5) << "no rule acted, the wounds did not bleed";
    EXPECT_EQ(member->Health[Phys], 90);
    EXPECT_EQ(member->x, 5);

    // Now both values are already at their limits, so another turn must neither lift morale past
    // 90 nor push exhausted below 0.
    member->Health[Will] = 90;
    member->exhausted = 0;
    member->process();
    EXPECT_EQ(member->Health[Will], 90) << "never above the ceiling";
    EXPECT_EQ(member->exhausted, 0);
}

TEST_F(CrewWorld, TurnPicksUpEachFallenComradeWithinReachOnce) {
    CrewMember* carrier = Land(5, 5);
    CrewMember* near = Land(6, 6);
    CrewMember* far = Land(8, 5);
    Knock(near);
    Knock(far);
    // Without rules the carrier stays where it is, and the pick-up is seen to come from process
    // itself rather than from CarryAI.
    carrier->Rules.clear();
    carrier->process();
    // A second turn beside the same body must not list it again. The other body, three cells away,
    // is out of reach.
    carrier->process();
    EXPECT_EQ(carrier->Carried, std::vector<CrewMember*>{near});
}

TEST_F(CrewWorld, CarriedBodiesFollowAndAreDeliveredOntoTheShuttle) {
    CrewMember* carrier = Land(6, 2);
    CrewMember* body = Land(7, 2);
    CrewMember* other = Land(7, 3);
    Knock(body);
    Knock(other);
    carrier->Carried = {body, other};
    // From x 6 to x 5. Both bodies move along by one cell, and the one checked pays 50 energy like
    // a walker.
    ASSERT_TRUE(carrier->step(-1, 0));
    EXPECT_EQ(body->x, 6);
    EXPECT_EQ(other->x, 6);
    EXPECT_EQ(body->Energy, -50);
    EXPECT_EQ(carrier->Carried.size(), 2u) << "distance 3 from the shuttle: not yet";

    ASSERT_TRUE(carrier->step(-1, 0));
    ASSERT_TRUE(carrier->step(-1, 0));
    EXPECT_EQ(carrier->x, 3);
    EXPECT_TRUE(carrier->Carried.empty());
    // Both bodies end on the shuttle's cell (2, 2), since a cell can hold several objects, and the
    // carrier's list is emptied.
    for (CrewMember* delivered : {body, other}) {
        EXPECT_EQ(delivered->x, 2);
        EXPECT_EQ(delivered->y, 2);
        EXPECT_TRUE(ListedAt(delivered, 2, 2));
    }
    EXPECT_FALSE(ListedAt(body, 4, 2));
}

TEST_F(CrewWorld, ABodyThatCannotFollowStaysBehindButListed) {
    CrewMember* carrier = Land(10, 5);
    CrewMember* body = Land(11, 5);
    Knock(body);
    carrier->Carried = {body};
    // Blocks (11, 6), the cell to which the step (0, 1) would take the body from (11, 5). The
    // carrier's own way to (10, 6) stays open, so its step succeeds, and the body is kept in
    // Carried though it was left behind.
    PlaceNewTile(planet, 11, 6, true, false, FloorGlyph, Peak);
    ASSERT_TRUE(carrier->step(0, 1));
    EXPECT_EQ(body->y, 5);
    EXPECT_EQ(carrier->Carried, std::vector<CrewMember*>{body});
}

TEST_F(CrewWorld, OrdersWeighTheOrderedRuleByLikingForThePlayer) {
    struct Case {
        int32_t liking, power;
    };
    // The expected power agrees with 25 + liking / 2, where the division drops the fraction toward
    // zero: 31 gives 25 + 15 = 40, and -51 gives 25 - 25 = 0. Strong dislike makes the power
    // negative, as -60 gives -5.
    for (Case c : {Case{30, 40}, Case{31, 40}, Case{74, 62}, Case{-60, -5}, Case{-51, 0}}) {
        SCOPED_TRACE("liking " + std::to_string(c.liking));
        CrewMember* member = Land(5, 5);
        member->Who->Like[PlayerGuy] = c.liking;
        member->FindRule<ExploreAI>()->Locked = 7;
        member->Order<GotoAI>();
        EXPECT_EQ(member->FindRule<GotoAI>()->Power, c.power);
        // Explore, Leader and Goto exclude one another, so ordering one sets the other two to 0.
        // Their other state, such as Locked, is kept, and the remaining three rules keep their
        // powers.
        EXPECT_EQ(member->FindRule<ExploreAI>()->Power, 0);
        EXPECT_EQ(member->FindRule<LeaderAI>()->Power, 0);
        EXPECT_EQ(member->FindRule<ExploreAI>()->Locked, 7);
        EXPECT_EQ(member->FindRule<SkillAI>()->Power, 100);
        EXPECT_EQ(member->FindRule<TreasuresAI>()->Power, 70);
        EXPECT_EQ(member->FindRule<CarryAI>()->Power, 70);
    }
    CrewMember* member = Land(5, 5);
    member->Who->Like[PlayerGuy] = 10;
    // The later order replaces the earlier one: Explore gets 25 + 10 / 2 = 30 and Leader falls
    // back to 0.
    member->Order<LeaderAI>();
    member->Order<ExploreAI>();
    EXPECT_EQ(member->FindRule<ExploreAI>()->Power, 30);
    EXPECT_EQ(member->FindRule<LeaderAI>()->Power, 0);
}

TEST_F(CrewWorld, TheDeadLeaveTheMapTheCrewAndEveryCarrier) {
    CrewMember* a = Land(4, 4);
    CrewMember* b = Land(5, 5);
    CrewMember* c = Land(6, 6);
    CrewMember* d = Land(7, 7);
    a->Carried = {b, c};
    b->die();
    // Before the death the list is player, a, b, c, d. Moving d into the place of b changes the
    // order of the others, so code must not rely on landing order or keep indexes across a death.
    EXPECT_EQ(LandedCrew, (std::vector<CrewMember*>{ThePlayer, a, d, c}))
        << "the last member takes the freed place";
    EXPECT_FALSE(b->OnMap());
    EXPECT_TRUE(planet->Cache[5][5].empty());
    EXPECT_EQ(std::count(planet->Objects.begin(), planet->Objects.end(), b), 0);
    EXPECT_EQ(a->Carried, std::vector<CrewMember*>{c});
}

TEST_F(CrewWorld, IsOkOnlyWhileAliveAndStanding) {
    CrewMember* member = Land(5, 5);
    EXPECT_TRUE(member->IsOk());
    for (unsigned char mark : {'%', 'Z'}) {
        member->Glyph.c = mark;
        EXPECT_FALSE(member->IsOk()) << mark;
    }
    member->Glyph.c = '@';
    // The glyph is back to standing here, so only the person's dead flag can make the check fail.
    member->Who->dead = true;
    EXPECT_FALSE(member->IsOk());
}

TEST_F(CrewWorld, DescriptionShowsPersonHealthTargetAndEffects) {
    CrewMember* member = Land(5, 5);
    member->Who->name = "Dagny Roe";
    member->Who->Sex = static_cast<int32_t>(TSex::Woman);
    member->Who->Class = Classes[0];
    member->Health[Phys] = 77;
    member->Health[Psy] = -3;
    member->Health[Will] = 12;
    EXPECT_EQ(member->Description(), "Name: Dagny Roe\nSex: Female\nClass: doctor\n\n"
                                     "Phys.health: 77\nPsy.health: -3\nMorale: 12\n"
                                     "Target: none\n\nEffects: \n\n");
    // The target is printed relative to the member: the shuttle at (2, 2) seen from (5, 5) is
    // -3,-3. Effects follow one to a line, in the order they are held.
    member->SetTarget(Shuttle);
    member->Effects = {FindEffect<Wounded>(), FindEffect<Blind>()};
    EXPECT_EQ(member->Description(), "Name: Dagny Roe\nSex: Female\nClass: doctor\n\n"
                                     "Phys.health: 77\nPsy.health: -3\nMorale: 12\n"
                                     "Target: -3,-3\n\nEffects: \n  Wounded\n  Blind\n\n");
}

TEST_F(CrewWorld, MonsterIsALetterFromAToYWithItsTwoRulesAndTheBite) {
    bool sawA = false, sawY = false;
    // Many draws, so that both ends of the range turn up. Each monster dies before the next is
    // made, which keeps them from piling up on one cell.
    for (int i = 0; i < 400; ++i) {
        DemoUnit* monster = Spawn<DemoUnit>(planet, 15, 15);
        ASSERT_GE(monster->Glyph.c, 'A');
        ASSERT_LE(monster->Glyph.c, 'Y');
        sawA |= monster->Glyph.c == 'A';
        sawY |= monster->Glyph.c == 'Y';
        monster->die();
    }
    EXPECT_TRUE(sawA && sawY);
    DemoUnit* monster = Spawn<DemoUnit>(planet, 15, 15);
    EXPECT_EQ(monster->elem, MonsterBite);
    ASSERT_EQ(monster->Rules.size(), 2u);
    EXPECT_TRUE(typeid(*monster->Rules[0]) == typeid(DemoUnitAI));
    EXPECT_TRUE(typeid(*monster->Rules[1]) == typeid(RandomWalkAI));
    EXPECT_EQ(monster->Rules[0]->Power, 100);
    EXPECT_EQ(monster->Rules[1]->Power, 100);
    EXPECT_EQ(monster->Description(), "Strange, but\ndefinitely\ndangerous monster");
}

TEST_F(CrewWorld, MonsterBitesTheFirstAdjacentMemberOnce) {
    CrewMember* far = Land(3, 15);
    CrewMember* second = Land(16, 16);
    CrewMember* first = Land(14, 14);
    // Puts first ahead of second although it landed later. Both touch the monster's cell
    // diagonally, so the order in LandedCrew alone decides who is bitten, and far shows that
    // members out of reach are passed over.
    std::swap(LandedCrew[2], LandedCrew[3]);
    ASSERT_EQ(LandedCrew, (std::vector<CrewMember*>{ThePlayer, far, first, second}));
    first->Who->name = "Bram Oster";
    DemoUnit* monster = Spawn<DemoUnit>(planet, 15, 15);
    // Without rules the monster cannot walk or act otherwise, so process leaves only the bite and
    // the bare turn to measure.
    monster->Rules.clear();
    monster->process();
    EXPECT_EQ(first->Health[Phys], 80);
    EXPECT_EQ(second->Health[Phys], 90);
    // A turn without rules costs 1, as the next test shows, so the bite accounts for the other 40.
    EXPECT_EQ(monster->Energy, -41) << "the bite, then a turn without rules";
    ASSERT_FALSE(log.Lines.empty());
    EXPECT_EQ(log.Lines[0], "Bram Oster biten by a monster, health damaged");
}

TEST_F(CrewWorld, MonsterWithNobodyNearOnlyTakesItsTurn) {
    // The member stands in the opposite corner of the area, far from the monster, so there is
    // nobody to bite.
    Land(3, 15);
    DemoUnit* monster = Spawn<DemoUnit>(planet, 15, 3);
    monster->Rules.clear();
    monster->process();
    EXPECT_EQ(monster->Energy, -1);
    EXPECT_TRUE(log.Lines.empty());
}

} // namespace
