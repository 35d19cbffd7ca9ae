// Units and rules: the bidding and its order, a unit's turn and what each outcome costs, the
// rules of the catalogue, and the explore rule's quick search held against the literal scan.
#include "ai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "crew.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "explore.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "player.h"
#include "profession.h"
#include "ui.h"

namespace {

// Exercises how a unit picks a rule and spends its turn, mostly with stub rules whose bids and
// offers the test sets. SelectRule collects bids, orders the rules and asks them for a target
// until one offers; process then walks one step toward that target or reports it as reached or
// unreachable. The Plain tests share the landed crew, the shuttle, the message log and the random
// generator, so seeding and draw order matter. Terrain written by hand must be followed by
// SyncTerrain before paths or explore searches rely on it. The ExploreIndex tests need no units:
// they compare FindExploreTarget with a plain scan on maps of their own.
class Walker : public Unit {
  public:
    using Unit::Unit;
    std::string Description() override { return "walker"; }
};

// A rule with a bid and an offer set by the test; it counts how it is used.
class StubRule : public AI {
  public:
    using AI::AI;
    Activity Doing() const override { return Activity::Wandering; }
    int32_t bid = 0;
    // While this is false, bid is ignored and the power given when the rule was added decides
    // through AI::RndPower. Tests that need exact ties set it to true.
    bool fixedBid = false;
    // Null means the rule has nothing to offer, so selection goes on to the next rule in order.
    GameObject* offer = nullptr;
    int bids = 0, asked = 0, reached = 0, unreachable = 0;

    // Counts before choosing the source of the bid, so bids shows how often selection polled the
    // rule even when it was never asked for a target.
    int32_t RndPower() override {
        ++bids;
        return fixedBid ? bid : AI::RndPower();
    }
    GameObject* SelectTarget() override {
        ++asked;
        return offer;
    }
    void OnTargetReached() override { ++reached; }
    // Passes the call on after counting it, so the base class still locks the rule;
    // AFailedWalkCallsUnReachableAndCostsNothing expects that lock to be 10.
    void UnReachable() override {
        ++unreachable;
        AI::UnReachable();
    }
};

// A 30 × 30 plain of open ground, already seen by the path finder, with the shuttle at (2, 2).
class Plain : public PlanetTest {
  protected:
    Plain() : PlanetTest(777) {}
    // The tests call process and SelectRule directly instead of running the clock, so the new
    // tiles have to be synced here for the path finder. Clearing the log drops what starting the
    // game wrote, which lets tests compare the whole log with the lines they expect.
    void SetUp() override {
        StartOnPlain(30, 30);
        planet->SyncTerrain();
        log.Lines.clear();
    }

    // The leading :: picks the game's own NewPerson over the fixture's static function of the same
    // name, so the health ceilings and likings stay as they were drawn.
    CrewMember* Land(int x, int y) { return LandPerson(x, y, ::NewPerson()); }

    template <class R = StubRule> R* Rule(Unit* unit, int32_t power = 0) {
        return AddRule<R>(unit, power);
    }

    // Copies the rules in the order they stand in now, which is the order the last selection left.
    // The pointers are borrowed from the unit's Rules and own nothing.
    std::vector<AI*> Order(const Unit* unit) const {
        std::vector<AI*> order;
        for (const auto& rule : unit->Rules) order.push_back(rule.get());
        return order;
    }
};

// --- selection -----------------------------------------------------------------------------------

TEST_F(Plain, HigherPowerIsAlwaysAskedFirst) {
    Walker* unit = Spawn<Walker>(planet, 10, 10, FloorGlyph);
    StubRule* low = Rule(unit, 70);
    StubRule* high = Rule(unit, 100);
    low->offer = Shuttle;
    high->offer = Shuttle;
    // Both bids come from AI::RndPower here, since fixedBid stays false. Fifty rounds check that a
    // lead of 30 in power decides every selection and not just one.
    for (int turn = 0; turn < 50; ++turn) {
        unit->SelectRule();
        ASSERT_EQ(unit->CurRule, high);
    }
    EXPECT_EQ(low->asked, 0);
    EXPECT_EQ(low->bids, 50) << "every rule bids once per selection, asked or not";
}

TEST_F(Plain, EqualBidsKeepTheOrderThePreviousSelectionLeft) {
    Walker* unit = Spawn<Walker>(planet, 10, 10, FloorGlyph);
    StubRule* a = Rule(unit);
    StubRule* b = Rule(unit);
    StubRule* c = Rule(unit);
    for (StubRule* rule : {a, b, c}) {
        rule->fixedBid = true;
        rule->bid = 5;
        rule->offer = Shuttle;
    }
    unit->SelectRule();
    EXPECT_EQ(Order(unit), (std::vector<AI*>{a, b, c}));
    EXPECT_EQ(unit->CurRule, a);

    // A bid of 9 against two of 5 moves c to the front, while a and b, still tied, keep their
    // places relative to each other.
    c->bid = 9;
    unit->SelectRule();
    EXPECT_EQ(Order(unit), (std::vector<AI*>{c, a, b}));
    EXPECT_EQ(unit->CurRule, c);

    // Now all three bid 5 again. Sorting starts from c, a, b, not from the order in which the
    // rules were added, so c stays in front; an unstable sort would break this.
    c->bid = 5;
    unit->SelectRule();
    EXPECT_EQ(Order(unit), (std::vector<AI*>{c, a, b})) << "the tie keeps the last order";
    EXPECT_EQ(unit->CurRule, c);
}

TEST_F(Plain, LockedRuleCountsDownOnEverySelectionAndIsStillAskedLast) {
    Walker* unit = Spawn<Walker>(planet, 10, 10, FloorGlyph);
    StubRule* locked = Rule(unit, 100);
    StubRule* other = Rule(unit, 50);
    locked->offer = Shuttle;
    other->offer = Shuttle;
    locked->Locked = 3;
    // The lock drops from 3 to 2, 1 and 0, and the rule is passed over even in the selection that
    // brings it to 0. Only the fourth selection can choose it again, by its higher power of 100.
    for (int expected = 2; expected >= 0; --expected) {
        unit->SelectRule();
        EXPECT_EQ(unit->CurRule, other);
        EXPECT_EQ(locked->Locked, expected);
    }
    unit->SelectRule();
    EXPECT_EQ(unit->CurRule, locked);

    // A lock only moves the rule to the end of the queue. With the other offer gone, the locked
    // rule is still asked and chosen, while its count falls from 5 to 4 as usual.
    locked->Locked = 5;
    other->offer = nullptr;
    unit->SelectRule();
    EXPECT_EQ(unit->CurRule, locked) << "asked when nobody above it has a target";
    EXPECT_EQ(locked->Locked, 4);
}

TEST_F(Plain, NoTargetAnywhereKeepsRuleTargetAndPath) {
    Walker* unit = Spawn<Walker>(planet, 10, 10, FloorGlyph);
    StubRule* rule = Rule(unit, 10);
    rule->offer = Shuttle;
    unit->SelectRule();
    // The path is made by hand because SelectRule alone is under test; it gives the empty
    // selection below something to keep.
    ASSERT_TRUE(unit->ComputePath(Shuttle->x, Shuttle->y));
    rule->offer = nullptr;
    unit->SelectRule();
    EXPECT_EQ(unit->CurRule, rule);
    EXPECT_EQ(unit->Target(), Shuttle);
    EXPECT_FALSE(unit->Path->IsEmpty());
}

TEST_F(Plain, UnitWithoutRulesKeepsAnEmptyRule) {
    Walker* unit = Spawn<Walker>(planet, 10, 10, FloorGlyph);
    Rule(unit, 10);
    // The one rule here offers null, so no rule is ever taken up: CurRule is null and does not
    // point at the highest bidder.
    unit->SelectRule();
    EXPECT_EQ(unit->CurRule, nullptr);
    EXPECT_EQ(unit->Target(), nullptr);
}

// --- a unit's turn -------------------------------------------------------------------------------

TEST_F(Plain, EveryOutcomeOfATurnHasItsPrice) {
    auto* marker = Spawn<NormalLoot>(planet, 20, 10); // never blocks, so a fine target

    Walker* idle = Spawn<Walker>(planet, 5, 20, FloorGlyph);
    Rule(idle, 10);
    idle->process();
    EXPECT_EQ(idle->Energy, -1) << "no rule has ever given a target";

    // The first selection gives the unit a current rule. Withdrawing the offer and clearing the
    // target then leaves the rule without a goal, because a selection that finds nothing keeps
    // CurRule. That costs 10, where never having had a rule costs 1.
    Walker* lost = Spawn<Walker>(planet, 5, 22, FloorGlyph);
    StubRule* lostRule = Rule(lost, 10);
    lostRule->offer = marker;
    lost->SelectRule();
    lostRule->offer = nullptr;
    lost->SetTarget(nullptr);
    lost->process();
    EXPECT_EQ(lost->Energy, -10) << "a rule, but no target";

    // From (21, 11) to (20, 10) is one diagonal step, and diagonal neighbours count as standing
    // next to the target.
    Walker* near = Spawn<Walker>(planet, 21, 11, FloorGlyph);
    StubRule* nearRule = Rule(near, 10);
    nearRule->offer = marker;
    near->process();
    EXPECT_EQ(near->Energy, 0) << "standing next to the target costs nothing";
    EXPECT_EQ(nearRule->reached, 1);

    // The step from column 22 to 21 brings the unit next to the marker at column 20, but the turn
    // ends with that step: 50 is paid and OnTargetReached has to wait for another turn.
    Walker* two = Spawn<Walker>(planet, 22, 10, FloorGlyph);
    StubRule* twoRule = Rule(two, 10);
    twoRule->offer = marker;
    two->process();
    EXPECT_EQ(twoRule->reached, 0) << "two cells away is not there yet";
    EXPECT_EQ(two->Energy, -50);
    EXPECT_EQ(two->x, 21);

    Walker* far = Spawn<Walker>(planet, 10, 10, FloorGlyph);
    Rule(far, 10)->offer = marker;
    far->process();
    EXPECT_EQ(far->Energy, -50);
    EXPECT_EQ(far->x, 11);
    EXPECT_EQ(far->y, 10);
}

TEST_F(Plain, AFailedWalkCallsUnReachableAndCostsNothing) {
    // A fenced cell: the path finder refuses it, and the rule is locked for ten selections.
    for (int x = 19; x <= 21; ++x)
        for (int y = 19; y <= 21; ++y)
            if (x != 20 || y != 20) Wall(x, y);
    // Wall changes only the map's cells; without this sync the path finder would still see open
    // ground and lead the unit into the fence.
    planet->SyncTerrain();
    auto* inside = Spawn<NormalLoot>(planet, 20, 20);
    Walker* unit = Spawn<Walker>(planet, 5, 5, FloorGlyph);
    StubRule* rule = Rule(unit, 10);
    rule->offer = inside;
    unit->process();
    EXPECT_EQ(rule->unreachable, 1);
    EXPECT_EQ(rule->Locked, 10);
    EXPECT_EQ(unit->Energy, 0);
    EXPECT_EQ(unit->x, 5);

    // A path that exists, but whose next cell holds something that blocks: step fails.
    Walker* blocker = Spawn<Walker>(planet, 7, 5, FloorGlyph);
    (void)blocker;
    // The loot lies three cells straight east, so the first cell of the path is (7, 5), where the
    // blocker stands. The path finder lets the path through and only the step itself fails.
    Walker* walker = Spawn<Walker>(planet, 6, 5, FloorGlyph);
    StubRule* walk = Rule(walker, 10);
    walk->offer = Spawn<NormalLoot>(planet, 9, 5);
    walker->process();
    EXPECT_EQ(walk->unreachable, 1);
    EXPECT_EQ(walker->x, 6);
    EXPECT_EQ(walker->Energy, 0);
}

// Something in the way that either stops the walker or kills it, as a trap can.
class Obstacle : public GameObject {
  public:
    Obstacle(Map* aMap, int ax, int ay, bool aKills)
        : GameObject(aMap, ax, ay, FloorGlyph), kills(aKills) {}
    // True stops the mover. The killing kind returns false, so nothing blocks the step, yet the
    // mover is off the map by the time the call returns; the caller has to check for that before
    // it treats the walk as failed.
    bool blockmove(GameObject* mover) override {
        if (!kills) return true;
        mover->die();
        return false;
    }
    std::string Description() override { return ""; }
    const bool kills;
};

// A walker that dies on its way has not failed to reach its goal: the go-to order holds and the
// log tells only of the death. One that is merely stopped gives the order up.
TEST_F(Plain, OnlyAWalkerStillOnTheMapAfterAFailedStepFindsItsTargetUnreachable) {
    // told is the whole log expected after the turn, and power is what remains of the order's 40:
    // 0 once it is given up, 40 while it holds.
    struct Case {
        const char* what;
        bool kills;
        std::vector<std::string> told;
        int32_t power;
    };
    const Case cases[] = {
        {"stopped", false, {"Target unreachable!"}, 0},
        {"killed", true, {}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Lines.clear();
        // kills counts as 0 or 1, so the cases use rows 5 and 7. The stopped walker and its
        // obstacle remain on row 5 and must not stand in the second walker's way.
        Walker* unit = Spawn<Walker>(planet, 5, 5 + 2 * c.kills, FloorGlyph);
        GotoAI* go = Rule<GotoAI>(unit, 40);
        // Straight east is the one shortest way; the obstacle stands on its first cell.
        go->Target->x = 9;
        go->Target->y = unit->y;
        Spawn<Obstacle>(planet, 6, unit->y, c.kills);
        unit->process();
        // The killed walker is still read here and through its rule below, so die must take it off
        // the map without destroying it at once.
        EXPECT_EQ(unit->OnMap(), !c.kills);
        EXPECT_EQ(log.Lines, c.told);
        EXPECT_EQ(go->Power, c.power);
        EXPECT_EQ(go->Locked, 0);
    }
}

TEST_F(Plain, FarTargetKeepsItsPathWhileNoRuleOffersANewOne) {
    auto* target = Spawn<NormalLoot>(planet, 28, 28);
    Walker* unit = Spawn<Walker>(planet, 1, 1, FloorGlyph);
    StubRule* rule = Rule(unit, 10);
    rule->offer = target;
    unit->SelectRule();
    int nx, ny;
    ASSERT_TRUE(unit->DoPathFinding(nx, ny));
    ASSERT_EQ(std::make_pair(nx, ny), std::make_pair(2, 2));
    unit->Relocate(nx, ny);
    // With the target far away and steps left, the old path is walked on without a new search,
    // even though the target has moved since.
    target->Relocate(28, 2);
    // The target is now 26 columns away, at (28, 2). A new search from (2, 2) would go straight
    // east to (3, 2); (3, 3) shows that the old diagonal path is still in use.
    ASSERT_TRUE(unit->DoPathFinding(nx, ny));
    EXPECT_EQ(std::make_pair(nx, ny), std::make_pair(3, 3));
    unit->Relocate(nx, ny);
    // Within 20 cells the path is searched again.
    target->Relocate(15, 3);
    // The target is 12 cells away on the unit's own row, so the new path leads to (4, 3), where
    // the old diagonal would have given (4, 4).
    ASSERT_TRUE(unit->DoPathFinding(nx, ny));
    EXPECT_EQ(std::make_pair(nx, ny), std::make_pair(4, 3));
}

// Up to 20 cells away the path is searched again on every walk; from 21 on a path with steps left
// is walked on. Every way here is straight, so each has one shortest path.
TEST_F(Plain, PathsAreKeptOnlyBeyondTwentyCells) {
    struct Case {
        int distance;
        bool kept;
    };
    for (const Case c : {Case{20, false}, Case{21, true}}) {
        SCOPED_TRACE("target " + std::to_string(c.distance) + " cells away");
        auto* target = Spawn<NormalLoot>(planet, 2, 27);
        Walker* unit = Spawn<Walker>(planet, 2, 2, FloorGlyph);
        Rule(unit, 10)->offer = target;
        unit->SelectRule();
        int nx, ny;
        ASSERT_TRUE(unit->DoPathFinding(nx, ny));
        ASSERT_EQ(std::make_pair(nx, ny), std::make_pair(2, 3));
        unit->Relocate(nx, ny);
        // From (2, 3) the target is now due east at column 22 or 23. At distance 20 a new search
        // steps to (3, 3); at 21 the rest of the old southward path gives (2, 4).
        target->Relocate(2 + c.distance, 3);
        ASSERT_TRUE(unit->DoPathFinding(nx, ny));
        EXPECT_EQ(std::make_pair(nx, ny), c.kept ? std::make_pair(2, 4) : std::make_pair(3, 3));
        // Both are removed because the next case starts on the same cells, and a walker left at
        // (2, 3) would block the first step of the next one.
        target->die();
        unit->die();
    }
}

// Offering the same target again makes a fresh path, so a far target that moved is followed.
TEST_F(Plain, TheSameTargetOfferedAgainGetsAFreshPath) {
    auto* target = Spawn<NormalLoot>(planet, 28, 5);
    Walker* unit = Spawn<Walker>(planet, 5, 5, FloorGlyph);
    Rule(unit, 10)->offer = target;
    unit->process();
    ASSERT_EQ(std::make_pair(unit->x, unit->y), std::make_pair(6, 5));
    target->Relocate(6, 28); // 23 cells away, now straight south
    // Takes back the 50 spent on the first step, so that the second turn starts with the same
    // energy as the first.
    unit->Energy = 0;
    unit->process();
    // At 23 cells the old path would have been kept and led to (7, 5). The step south to (6, 6)
    // comes from process asking the rule again, whose offer discards that path.
    EXPECT_EQ(std::make_pair(unit->x, unit->y), std::make_pair(6, 6));
}

// --- the catalogue -------------------------------------------------------------------------------

TEST_F(Plain, TreasureWithinSevenIsSeenThroughWallsButNotAtEight) {
    CrewMember* member = Land(10, 10);
    // The wall fills column 12 from edge to edge, so neither treasure can be seen or reached from
    // column 10 without crossing it.
    for (int y = 0; y < 30; ++y) Wall(12, y);
    auto* rule = member->FindRule<TreasuresAI>();
    auto* eight = Spawn<NormalLoot>(planet, 18, 10);
    EXPECT_EQ(rule->SelectTarget(), nullptr);
    // Seven columns and seven rows away still counts as seven: distance is the larger of the two
    // offsets, not their sum or the straight-line length.
    auto* seven = Spawn<NormalLoot>(planet, 17, 3);
    EXPECT_EQ(rule->SelectTarget(), seven);
    (void)eight;
}

TEST_F(Plain, TreasureReachedIsSteppedOntoAndCollected) {
    CrewMember* member = Land(10, 10);
    auto* treasure = Spawn<NormalLoot>(planet, 11, 11);
    auto* rule = member->FindRule<TreasuresAI>();
    member->SetTarget(treasure);
    // Loot is a global total, so it starts from 0 here to make the amount collected equal to the
    // treasure's own Value.
    Loot = 0;
    rule->OnTargetReached();
    EXPECT_FALSE(treasure->OnMap());
    EXPECT_EQ(Loot, treasure->Value);
    EXPECT_EQ(member->x, 11);
    EXPECT_EQ(member->Target(), nullptr) << "the collected treasure is nobody's target";
}

TEST_F(Plain, GoToAnUnreachableCellGivesUpTheOrder) {
    for (int x = 19; x <= 21; ++x)
        for (int y = 19; y <= 21; ++y)
            if (x != 20 || y != 20) Wall(x, y);
    planet->SyncTerrain();
    Walker* unit = Spawn<Walker>(planet, 5, 5, FloorGlyph);
    GotoAI* go = Rule<GotoAI>(unit, 40);
    EXPECT_EQ(go->Target->x, 0);
    EXPECT_EQ(go->Target->y, 0);
    EXPECT_EQ(go->Target->Owner, nullptr);
    go->Target->x = 20;
    go->Target->y = 20;
    unit->process();
    EXPECT_EQ(log.Lines, std::vector<std::string>{"Target unreachable!"});
    // The order ends by its Power falling to 0. Locked stays 0, unlike with a rule that keeps the
    // base class's lock of ten selections.
    EXPECT_EQ(go->Power, 0);
    EXPECT_EQ(go->Locked, 0);
}

TEST_F(Plain, CarrierHeadsHomeAndLeavesThoseAtTheShuttle) {
    CrewMember* carrier = Land(10, 10);
    CrewMember* fallen = Land(11, 10);
    CrewMember* atHome = Land(3, 3);
    auto* rule = carrier->FindRule<CarryAI>();
    // The glyph '%' is what makes a crew member count as fallen for this rule. At (3, 3) this one
    // is seven cells from the carrier, within range, so only its place beside the shuttle rules it
    // out.
    atHome->Glyph.c = '%';
    EXPECT_EQ(rule->SelectTarget(), nullptr) << "next to the shuttle already";
    fallen->Glyph.c = '%';
    fallen->Relocate(18, 10);
    EXPECT_EQ(rule->SelectTarget(), nullptr) << "eight cells away";
    // Column 17 is seven cells from the carrier at column 10, the farthest at which a fallen
    // comrade is picked.
    fallen->Relocate(17, 10);
    EXPECT_EQ(rule->SelectTarget(), fallen);
    // The fallen member at column 17 is still in range, but a load already carried comes first and
    // turns the carrier toward the shuttle.
    carrier->Carried.push_back(atHome);
    EXPECT_EQ(rule->SelectTarget(), Shuttle) << "a carrier always heads home";
}

TEST_F(Plain, HuntersPayOnChoosingAndZombiesChaseTheFirstOfTheNearest) {
    Walker* zombie = Spawn<Walker>(planet, 10, 10, FloorGlyph);
    auto* chase = Rule<ZombieAI>(zombie, 2000);
    EXPECT_EQ(chase->SelectTarget(), nullptr);
    CrewMember* first = Land(13, 10);
    // Three columns and two rows away also makes a distance of 3, a tie with the first member, and
    // the one landed earlier wins it. The third, at (20, 20), is ten cells off.
    CrewMember* second = Land(7, 12);
    Land(20, 20);
    zombie->Energy = 7;
    EXPECT_EQ(chase->SelectTarget(), first);
    // Energy is set to -50, not lowered by 50: starting from 7, a subtraction would have left -43.
    EXPECT_EQ(zombie->Energy, -50);
    (void)second;

    Walker* monster = Spawn<Walker>(planet, 5, 5, FloorGlyph);
    auto* hunt = Rule<DemoUnitAI>(monster, 100);
    monster->Energy = 7;
    GameObject* prey = hunt->SelectTarget();
    // Which of the crew becomes the prey is left open; the test only asks that it is one of the
    // landed.
    EXPECT_NE(std::find(LandedCrew.begin(), LandedCrew.end(), prey), LandedCrew.end());
    EXPECT_EQ(monster->Energy, -50);
    hunt->UnReachable();
    // This hunter stays locked for 100 selections after a failed walk, ten times the base class's
    // lock.
    EXPECT_EQ(hunt->Locked, 100);

    // Nobody landed: no target, and no crash.
    LandedCrew.clear();
    monster->Energy = 30;
    EXPECT_EQ(hunt->SelectTarget(), nullptr);
    // The price is set even when there is nobody to hunt, so 30 becomes -50 here as well.
    EXPECT_EQ(monster->Energy, -50);
}

TEST_F(Plain, FollowingCostsFiftyOnEveryAskAndPanicRunsHome) {
    ThePlayer = Spawn<Player>(planet, 15, 15);
    CrewMember* member = Land(16, 15);
    auto* follow = member->FindRule<LeaderAI>();
    EXPECT_EQ(follow->SelectTarget(), ThePlayer);
    EXPECT_EQ(follow->SelectTarget(), ThePlayer);
    // Two asks at 50 each. This rule subtracts its price, so it adds up when the rule is asked
    // repeatedly, whereas the hunters set theirs.
    EXPECT_EQ(member->Energy, -100);
    auto* panic = AddRule<PanicAI>(member, 1000);
    EXPECT_EQ(panic->SelectTarget(), Shuttle);
}

TEST_F(Plain, RandomWalkTakesItsOwnTurn) {
    Walker* monster = Spawn<Walker>(planet, 15, 15, FloorGlyph);
    auto* wander = Rule<RandomWalkAI>(monster, 100);
    EXPECT_EQ(wander->SelectTarget(), monster);
    for (int i = 0; i < 20; ++i) {
        const int x = monster->x, y = monster->y;
        // True means that the rule has used up the turn itself, so no walk to a target follows;
        // SkillAI returns false to let the turn go on.
        EXPECT_TRUE(wander->OnProcess());
        EXPECT_LE(std::max(std::abs(monster->x - x), std::abs(monster->y - y)), 1);
    }
}

// The random step draws its column offset first, then its row offset.
TEST_F(Plain, RandomWalkDrawsTheColumnBeforeTheRow) {
    Walker* monster = Spawn<Walker>(planet, 15, 15, FloorGlyph);
    auto* wander = Rule<RandomWalkAI>(monster, 100);
    int telling = 0;
    // Looks for six seeds whose two offsets differ, as equal ones cannot show the order of the
    // draws. The limit of 200 ends the search if too few turn up, and the count after the loop
    // then fails the test.
    for (uint32_t seed = 0; telling < 6 && seed < 200; ++seed) {
        SeedRandom(seed);
        const int dx = uniform(-1, 2);
        const int dy = uniform(-1, 2);
        if (dx == dy) continue; // the same either way
        ++telling;
        SCOPED_TRACE("seed " + std::to_string(seed));
        monster->Relocate(15, 15);
        // Seeding again replays the same two draws inside OnProcess, so the comparison also fails
        // if the rule draws anything else before them.
        SeedRandom(seed);
        wander->OnProcess();
        EXPECT_EQ(std::make_pair(monster->x - 15, monster->y - 15), std::make_pair(dx, dy));
    }
    EXPECT_EQ(telling, 6);
}

// A profession that always has the same job in view and may pay for doing it.
class Handyman : public Profession {
  public:
    GameObject* job = nullptr;
    bool pays = false;
    int applied = 0;
    std::string name() const override { return "handyman"; }
    GameObject* SeekTarget(CrewMember*) override { return job; }
    // Taking 100 from the crew member's Energy is how this stub shows that the work was done;
    // leaving Energy alone stands for a refusal.
    void ApplySkill(CrewMember* who, GameObject*) override {
        ++applied;
        if (pays) who->Energy -= 100;
    }
};

TEST_F(Plain, TiredSpecialistSeeksNoWork) {
    Handyman handyman;
    CrewMember* member = Land(10, 10);
    member->Who->Class = &handyman;
    handyman.job = Spawn<NormalLoot>(planet, 14, 10);
    auto* skill = member->FindRule<SkillAI>();
    for (int tired : {0, 1, 3}) {
        member->exhausted = tired;
        EXPECT_EQ(skill->SelectTarget(), tired > 0 ? nullptr : handyman.job) << tired;
    }
    EXPECT_EQ(handyman.applied, 0) << "seeking is not doing";
}

// "Applying!" on every turn with a job; the job is dropped only once it was done and paid for.
TEST_F(Plain, SkillRuleAppliesOnEveryTurnAndDropsOnlyAPaidJob) {
    for (bool pays : {false, true}) {
        SCOPED_TRACE(pays ? "carried out" : "refused");
        log.Lines.clear();
        Handyman handyman;
        handyman.pays = pays;
        CrewMember* member = Land(10, 10);
        member->Who->Class = &handyman;
        auto* skill = member->FindRule<SkillAI>();
        EXPECT_FALSE(skill->OnProcess());
        EXPECT_TRUE(log.Lines.empty()) << "no target, nothing to apply";
        auto* job = Spawn<NormalLoot>(planet, 14, 10);
        member->SetTarget(job);
        EXPECT_FALSE(skill->OnProcess()) << "the turn goes on";
        EXPECT_EQ(log.Lines, std::vector<std::string>{"Applying!"});
        EXPECT_EQ(handyman.applied, 1);
        EXPECT_EQ(member->Target(), pays ? nullptr : job);
        // The handyman lives only for this pass of the loop, so the person gets a lasting
        // profession back before it goes.
        member->Who->Class = Classes.front();
        member->die();
    }
}

TEST_F(Plain, FindRuleWantsTheExactKind) {
    CrewMember* member = Land(10, 10);
    // Crew members carry a GotoAI but nothing is found under OrderedAI: the lookup goes by a
    // rule's own class.
    EXPECT_EQ(member->FindRule(typeid(OrderedAI)), nullptr);
    EXPECT_NE(member->FindRule<GotoAI>(), nullptr);
}

// --- exploring -----------------------------------------------------------------------------------

TEST_F(Plain, ExplorerReachingOrMissingACellCrossesItOff) {
    Walker* unit = Spawn<Walker>(planet, 10, 10, FloorGlyph);
    auto* explore = Rule<ExploreAI>(unit, 50);
    GameObject* target = explore->SelectTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Owner, nullptr);
    unit->SetTarget(target);
    // Copied now, so that the comparison further down does not depend on whether the next
    // SelectTarget moves this same object.
    const int x = target->x, y = target->y;
    explore->OnTargetReached();
    EXPECT_FALSE(planet->Tiles[x][y].useful);
    EXPECT_EQ(unit->Target(), target);

    target = explore->SelectTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->x == x && target->y == y) << "a crossed-off cell is not chosen again";
    unit->SetTarget(target);
    explore->UnReachable();
    EXPECT_FALSE(planet->Tiles[target->x][target->y].useful);
    // A failed walk drops the target, while reaching it leaves the target set. With no lock added,
    // the explorer can pick another cell at the very next selection.
    EXPECT_EQ(unit->Target(), nullptr);
    EXPECT_EQ(explore->Locked, 0);
}

// Marks the cells of a map by hand: explored with probability explored, opaque or no longer
// useful now and then.
void Paint(Map& map, float explored) {
    for (int x = 0; x < map.MAXX; ++x)
        for (int y = 0; y < map.MAXY; ++y) {
            Tile& t = map.Tiles[x][y];
            t.explored = uniform(0.0f, 1.0f) < explored;
            t.transparent = uniform(0.0f, 1.0f) < 0.9f;
            t.useful = uniform(0.0f, 1.0f) < 0.95f;
        }
    // The cells were written directly, so the explore search has to be brought up to date before
    // its first query.
    map.SyncTerrain();
}

struct ScanCase {
    int width, height;
    float explored;
    // Starting points tried per seed, each searched in all four scan directions: 40 queries make
    // 160 comparisons.
    int queries;
};

TEST(ExploreIndex, FindsTheCellOfTheLiteralScan) {
    const ScanCase cases[] = {
        {40, 40, 0.0f, 40},  {40, 40, 0.5f, 40},  {40, 40, 0.97f, 60},   {40, 40, 0.999f, 60},
        {40, 40, 1.0f, 10},  {30, 50, 0.98f, 60}, {50, 30, 0.98f, 60},   {7, 3, 0.6f, 40},
        {3, 9, 0.6f, 40},    {1, 1, 0.0f, 4},     {130, 70, 0.999f, 20}, {200, 200, 0.9995f, 8},
        {200, 200, 1.0f, 1},
    };
    for (uint32_t seed = 1; seed <= 3; ++seed)
        for (const ScanCase& c : cases) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(c.width) + "x" +
                         std::to_string(c.height) + ", explored " + std::to_string(c.explored));
            SeedRandom(seed);
            Map map(c.width, c.height);
            Paint(map, c.explored);
            for (int q = 0; q < c.queries; ++q) {
                // Corners and edges often, the rest anywhere.
                const int ox = q % 5 == 0 ? 0 : q % 5 == 1 ? c.width - 1 : uniform(0, c.width);
                // The remainders by 5 and 3 mix the cases: q = 0 starts at (0, 0), q = 1 at the
                // far corner, q = 6 at the last column of row 0, and q = 2 anywhere.
                const int oy = q % 3 == 0 ? 0 : q % 3 == 1 ? c.height - 1 : uniform(0, c.height);
                for (int dir = 0; dir < 4; ++dir) {
                    // The two low bits of dir give the four pairs: 0 is neither reversed, 1 only
                    // the columns, 2 only the rows, 3 both.
                    const bool revx = dir & 1, revy = dir & 2;
                    int ex = -1, ey = -1, gx = -1, gy = -1;
                    const bool expected = ScanForExploreTarget(map, ox, oy, revx, revy, ex, ey);
                    const bool got = map.FindExploreTarget(ox, oy, revx, revy, gx, gy);
                    ASSERT_EQ(got, expected) << "from " << ox << "," << oy << " dir " << dir;
                    // Coordinates count only when a cell was found; without one, the two results
                    // need only agree that there is none.
                    if (expected) {
                        ASSERT_EQ(gx, ex) << "from " << ox << "," << oy << " dir " << dir;
                        ASSERT_EQ(gy, ey) << "from " << ox << "," << oy << " dir " << dir;
                    }
                }
            }
        }
}

TEST(ExploreIndex, HandEditsAreNoticedWhenTheCellComesUp) {
    SeedRandom(5);
    Map map(20, 20);
    Paint(map, 0.9f);
    int cx, cy;
    ASSERT_TRUE(map.FindExploreTarget(10, 10, false, false, cx, cy));
    // Explored by hand, behind the index's back.
    map.Tiles[cx][cy].explored = true;
    int ex, ey, gx, gy;
    const bool expected = ScanForExploreTarget(map, 10, 10, false, false, ex, ey);
    // The cell just edited was the last answer and no sync has run since, so the same query would
    // return it again unless the search checks the tile itself at lookup.
    ASSERT_EQ(map.FindExploreTarget(10, 10, false, false, gx, gy), expected);
    if (expected) EXPECT_EQ(std::make_pair(gx, gy), std::make_pair(ex, ey));
}

// Explorer at (10, 10) on an explored 20 × 20 map, with the given candidates left.
std::pair<int, int> ExploreFrom(std::initializer_list<std::pair<int, int>> cells, bool revx,
                                bool revy, int ox = 10, int oy = 10, int size = 20) {
    Map map(size, size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) map.Tiles[x][y].explored = true;
    for (auto [x, y] : cells) map.Tiles[x][y].explored = false;
    // Has to come after both passes over the tiles, so that the search knows exactly the listed
    // cells as candidates.
    map.SyncTerrain();
    int cx = -1, cy = -1;
    // No cell has negative coordinates, so (-1, -1) can stand for finding nothing.
    if (!map.FindExploreTarget(ox, oy, revx, revy, cx, cy)) return {-1, -1};
    return {cx, cy};
}

TEST(ExploreIndex, WindowGrowsFartherTowardLowerCellsAndScansInItsDirections) {
    using P = std::pair<int, int>;
    // A window of radius r runs from the start minus r to the start plus r - 1. From 10, radius 1
    // covers 9 to 10 and already holds (9, 9), while 11 comes in only with radius 2, which covers
    // 8 to 11.
    EXPECT_EQ(ExploreFrom({{11, 11}, {9, 9}}, true, true), P(9, 9))
        << "(11, 11) enters the window only at radius 2";
    // All four corners of the radius-3 window enter together.
    const std::initializer_list<P> four = {{7, 7}, {7, 12}, {12, 7}, {12, 12}};
    EXPECT_EQ(ExploreFrom(four, false, false), P(7, 7));
    // Columns are scanned upward and rows downward, so the lowest column wins first and the
    // highest row within it second.
    EXPECT_EQ(ExploreFrom(four, false, true), P(7, 12));
    EXPECT_EQ(ExploreFrom(four, true, false), P(12, 7));
    EXPECT_EQ(ExploreFrom(four, true, true), P(12, 12));
    EXPECT_EQ(ExploreFrom({}, false, false), P(-1, -1)) << "nothing left to explore";
    // From column 0 the widest window (radius MAXX - 1) stops one column short of the far edge.
    EXPECT_EQ(ExploreFrom({{19, 0}}, false, false, 0, 0), P(-1, -1));
    // The widest radius is 19, and 0 + 19 - 1 = 18 is the last column it covers.
    EXPECT_EQ(ExploreFrom({{18, 0}}, false, false, 0, 0), P(18, 0));
}

TEST_F(Plain, ExplorerRuleTargetsTheScansCellInItsFreshDirections) {
    Paint(*planet, 0.97f);
    Walker* unit = Spawn<Walker>(planet, 10, 10, FloorGlyph);
    auto* explore = Rule<ExploreAI>(unit, 50);
    int turns = 0;
    for (int i = 0; i < 60; ++i) {
        // Drawn in two statements because C++ leaves the order of evaluating function arguments
        // open; this way a seed gives the same cells everywhere.
        const int x = uniform(0, 30);
        const int y = uniform(0, 30);
        unit->Relocate(x, y);
        GameObject* target = explore->SelectTarget();
        int ex = -1, ey = -1;
        // The directions are read after SelectTarget, which draws new ones before it searches;
        // values saved earlier would belong to another search.
        const bool expected =
            ScanForExploreTarget(*planet, unit->x, unit->y, explore->revx, explore->revy, ex, ey);
        ASSERT_EQ(target != nullptr, expected);
        if (!target) continue;
        ++turns;
        EXPECT_EQ(std::make_pair(target->x, target->y), std::make_pair(ex, ey));
        // Cross it off as reaching it would, so that later searches differ.
        unit->SetTarget(target);
        explore->OnTargetReached();
    }
    // Guards against a run in which no target ever came up and no cell was compared.
    EXPECT_GT(turns, 0);
}

// A new scan direction is two even draws, the column's first: revx, then revy. Constructing the
// rule, choosing a target, reaching it and failing to reach it each draw a new one.
TEST_F(Plain, ExplorerDrawsItsColumnDirectionBeforeItsRow) {
    Walker* unit = Spawn<Walker>(planet, 10, 10, FloorGlyph);
    auto* explore = Rule<ExploreAI>(unit, 50);
    bool seen[2][2] = {};
    for (uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRandom(seed);
        const bool revx = dice(1, 1) == 1;
        const bool revy = dice(1, 1) == 1;
        seen[revx][revy] = true;
        SeedRandom(seed);
        explore->GenDir();
        EXPECT_EQ(explore->revx, revx);
        EXPECT_EQ(explore->revy, revy);
        SeedRandom(seed);
        // The third seeding checks that a failed walk makes the same two draws in the same order,
        // with no other draw ahead of them.
        explore->UnReachable();
        EXPECT_EQ(std::make_pair(explore->revx, explore->revy), std::make_pair(revx, revy));
    }
    // If both directions had always come out equal, drawing them in the wrong order would have
    // gone unnoticed.
    EXPECT_TRUE(seen[0][1] && seen[1][0]) << "both mixed directions came up";
}

} // namespace
