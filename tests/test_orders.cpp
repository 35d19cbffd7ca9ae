// The crew's orders and the player's skill on a small plain: a go-to pick given back or taken
// back, with members freed while it was pending, and what using the skill came to.
#include "orders.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ai.h"
#include "events.h"
#include "keys.h"
#include "map.h"
#include "planet_fixture.h"
#include "player.h"
#include "profession.h"

namespace {

constexpr uint32_t kSeed = 3107;

class OrdersWorld : public PlainLandingTest {
  protected:
    OrdersWorld() : PlainLandingTest(kSeed) {}
    void SetUp() override {
        PlainLandingTest::SetUp();
        ForgetGoToPick();
        first = Land(11, 10);
        second = Land(12, 10);
        first->Order<ExploreAI>();
        second->Order<LeaderAI>();
    }
    void TearDown() override {
        ForgetGoToPick();
        PlainLandingTest::TearDown();
    }

    static std::vector<int32_t> Powers(const CrewMember* member) {
        std::vector<int32_t> powers;
        for (const auto& rule : member->Rules) powers.push_back(rule->Power);
        return powers;
    }
    static int GoingTo(CrewMember* member, int x, int y) {
        const auto* rule = member->FindRule<GotoAI>();
        return rule && rule->Target && rule->Target->x == x && rule->Target->y == y;
    }

    CrewMember* first = nullptr;
    CrewMember* second = nullptr;
};

TEST_F(OrdersWorld, AWholeCrewGoToIsPickedForAllOrTakenBackForAll) {
    const auto firstBefore = Powers(first), secondBefore = Powers(second);
    OrderWholeCrew(CrewOrder::GoToPoint);
    ASSERT_EQ(planet->TargetMode, TTargetMode::Go);
    EXPECT_EQ(planet->SelX, ThePlayer->x) << "the pick starts on the player";
    EXPECT_NE(Powers(first), firstBefore);
    TakeBackGoToPoint();
    EXPECT_EQ(Powers(first), firstBefore);
    EXPECT_EQ(Powers(second), secondBefore);

    OrderWholeCrew(CrewOrder::GoToPoint);
    GoToPointPicked(15, 4);
    EXPECT_TRUE(GoingTo(first, 15, 4));
    EXPECT_TRUE(GoingTo(second, 15, 4));
    // A pick already made leaves nothing to take back.
    const auto picked = Powers(first);
    TakeBackGoToPoint();
    EXPECT_EQ(Powers(first), picked);
}

// The orders remembered for a pick outlive a frame; a member freed meanwhile is skipped, and the
// others still get theirs back. (The pick itself hangs on the first member's rule.)
TEST_F(OrdersWorld, AMemberFreedDuringThePickIsLeftOutOfTakingItBack) {
    const auto firstBefore = Powers(first);
    OrderWholeCrew(CrewOrder::GoToPoint);
    second->die();
    planet->FreeDeparted();
    TakeBackGoToPoint();
    EXPECT_EQ(Powers(first), firstBefore);

    const StandingOrders gone = [&] {
        CrewMember* mate = Land(13, 10);
        StandingOrders orders = RememberOrders(mate);
        mate->die();
        planet->FreeDeparted();
        return orders;
    }();
    EXPECT_EQ(gone.Member.get(), nullptr);
    RestoreOrders(gone); // nothing left to restore, and nothing touched
}

TEST_F(OrdersWorld, OrdersReachOnlyTheLandedAndPanicIsForGood) {
    std::erase(LandedCrew, first);
    const size_t rules = first->Rules.size();
    OrderMember(first, CrewOrder::GoToPoint);
    OrderPanic(first);
    EXPECT_EQ(first->Rules.size(), rules);
    EXPECT_EQ(planet->TargetMode, TTargetMode::None);

    OrderPanic(second);
    EXPECT_EQ(typeid(*second->Rules.back()), typeid(PanicAI));
    EXPECT_EQ(second->Rules.back()->Power, PanicPower);
}

class CountingSkill : public Profession {
  public:
    std::string name() const override { return "counter"; }
    SkillInfo Skill() const override { return {"count", "Counts what it is used on."}; }
    // Carried out, as every skill, it takes its time.
    void ApplySkill(CrewMember* who, GameObject* target) override {
        appliedTo.push_back(target);
        who->Energy -= 10;
    }
    std::vector<GameObject*> appliedTo;
};

TEST_F(OrdersWorld, TheSkillIsUsedRefusedWhenTiredOrFindsNothing) {
    CountingSkill skill;
    Profession* const own = ThePlayer->Who->Class;
    ThePlayer->Who->Class = &skill;
    int refusals = 0;
    GameEventSubscription ear(
        [&](const GameEvent& event) { refusals += event.Kind == GameEventKind::SkillRefused; });
    struct Case {
        GameObject* target;
        int32_t exhausted;
        SkillOutcome outcome;
        const char* line; // the log's last line, or none
    } cases[] = {{nullptr, 0, SkillOutcome::NothingThere, nullptr},
                 {nullptr, 5, SkillOutcome::NothingThere, nullptr},
                 {first, 1, SkillOutcome::TooExhausted, "You are too exhausted!"},
                 {first, 0, SkillOutcome::Used, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("exhausted " + std::to_string(c.exhausted));
        log.Lines.clear();
        skill.appliedTo.clear();
        refusals = 0;
        ThePlayer->exhausted = c.exhausted;
        EXPECT_EQ(ThePlayer->UseSkillOn(c.target), c.outcome);
        const bool used = c.outcome == SkillOutcome::Used;
        EXPECT_EQ(skill.appliedTo,
                  used ? std::vector<GameObject*>{c.target} : std::vector<GameObject*>{});
        EXPECT_EQ(refusals, c.outcome == SkillOutcome::TooExhausted);
        if (c.line)
            EXPECT_EQ(log.Lines, std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(log.Lines.empty());
    }
    ThePlayer->exhausted = 0;
    ThePlayer->Energy = 0;
    ThePlayer->Who->Class = nullptr;
    EXPECT_EQ(ThePlayer->UseSkillOn(first), SkillOutcome::NoSkill);
    None ordinary;
    ThePlayer->Who->Class = &ordinary;
    EXPECT_EQ(ThePlayer->UseSkillOn(first), SkillOutcome::NoSkill);

    // A pick the skill will not take: its own line, then ours, and no time spent.
    Medic doctor;
    ThePlayer->Who->Class = &doctor;
    log.Lines.clear();
    EXPECT_EQ(ThePlayer->UseSkillOn(Shuttle), SkillOutcome::Refused);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Incorrect target", "Nobody to heal there."}));
    log.Lines.clear();
    EXPECT_EQ(ThePlayer->UseSkillOn(ThePlayer), SkillOutcome::Refused);
    EXPECT_EQ(log.Lines, std::vector<std::string>{"You cant heal yourself!"})
        << "the skill's own line says it all";
    EXPECT_EQ(ThePlayer->Energy, 0);
    ThePlayer->Who->Class = own;
}

// Reaching for a skill: a character with one aims, one without is told so and aims at nothing.
TEST_F(OrdersWorld, TheSkillKeyAimsOnlyWithASkill) {
    Profession* const own = ThePlayer->Who->Class;
    None ordinary;
    Marine marine;
    for (Profession* job : std::initializer_list<Profession*>{&ordinary, &marine}) {
        SCOPED_TRACE(job->name());
        ThePlayer->Who->Class = job;
        TheMap->TargetMode = TTargetMode::None;
        log.Lines.clear();
        EXPECT_TRUE(ThePlayer->process(MakeKey(TCODK_CHAR, 'a')));
        if (job->HasSkill()) {
            EXPECT_EQ(TheMap->TargetMode, TTargetMode::Skill);
            EXPECT_TRUE(log.Lines.empty());
        } else {
            EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
            EXPECT_EQ(log.Lines, std::vector<std::string>{NoSkillText});
        }
    }
    TheMap->TargetMode = TTargetMode::None;
    ThePlayer->Who->Class = own;
}

} // namespace
