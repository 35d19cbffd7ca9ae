// The eleven effects on a small hand-made planet: their texts, what each does when it strikes, on
// every turn and on the flight home, the game-ending cases of the player's character, and the
// registry with its random pick.
#include "effects.h"
#include "gamestate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "crew.h"
#include "elements.h"
#include "events.h"
#include "expedition.h"
#include "hints.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "player.h"
#include "ui.h"

namespace {

// Fixes the draws of the planet and of the registry test, so the counts expected below are the
// same on each run.
constexpr uint32_t kSeed = 977;

// Tests strike members through apply, run a turn through process and call applyFinal for the
// flight home. A member and its person are separate objects: effects, health and Energy sit on the
// member, while death, likings and health ceilings sit on Who.
class EffectWorld : public PlainLandingTest {
  protected:
    EffectWorld() : PlainLandingTest(kSeed) {}

    // A fresh person who likes nobody and whom nobody likes, named, on the map and in the crew.
    CrewMember* Land(int x, int y, const std::string& name = "Kestrel Ayo") {
        // The 90 is the health that the exact figures in the tests start from. Indifference
        // matters too: a liking would turn one member's wound into another's loss of Will.
        return LandPerson(x, y, Indifferent(NewPerson(90, name)));
    }

    // typeid(*rule) gives the class of the object itself, so the match is exact and a class
    // derived from kind is not counted.
    static size_t CountRules(const Unit* unit, const std::type_info& kind) {
        return std::count_if(unit->Rules.begin(), unit->Rules.end(),
                             [&kind](const auto& rule) { return typeid(*rule) == kind; });
    }
};

TEST(EffectKinds, CarryTheirOwnWeightsNamesAndTexts) {
    InitEffects();
    struct Row {
        Effect* effect;
        int chance;
        const char* name;
        const char* action;
        const char* description;
    };
    // Leading blanks are part of the texts. A strike line is the name, one blank and the action,
    // so an action with a blank of its own shows two in a row.
    const Row rows[] = {
        {FindEffect<Death>(), 1, "Death", "died", "Irreversible effect"},
        {FindEffect<Unconsciousness>(), 10, "Unconsciousness", "lost consciousness",
         "object won't move till medically threated"},
        {FindEffect<Zombification>(), 1, "Zombification", " lusts for the human blood!",
         "object's brain is dead, but something forces him to continue walking and kill "
         "everybody"},
        {FindEffect<Confused>(), 10, "Confused", " is confused!",
         "object is confused and deafened"},
        {FindEffect<Blind>(), 5, "Blind", " is blinded!",
         "object can't see anything, someone have to guide him"},
        {FindEffect<Mutated>(), 2, "Mutated", "'s body twisted violently!",
         "object's genom modified, object have wrong number of limbs and eyes, but still can "
         "think, speak and walk"},
        {FindEffect<RestoreMind>(), 4, "RestoreMind", " mind is cleared!",
         "partially restores damaged mind"},
        {FindEffect<DamageMind>(), 4, "DamageMind", " mind is damaged!", "damage mind"},
        {FindEffect<Doomed>(), 5, "Doomed", " received lethal dose!",
         "object is doomed to die within several days"},
        {FindEffect<Wounded>(), 10, "Wounded", " wounded!",
         "object is covered with bleeding wounds"},
        {FindEffect<Panic>(), 0, "Panic", " panics!",
         "object overcomed by fear, it is running to a shuttle"},
    };
    EXPECT_EQ(AllEffects.size(), 11u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.effect->Chance(), row.chance);
        EXPECT_EQ(row.effect->name(), row.name);
        EXPECT_EQ(row.effect->action(), row.action);
        EXPECT_EQ(row.effect->description(), row.description);
    }
}

TEST(EffectRegistry, RandomEffectIsSeededAndNeverPanic) {
    InitEffects();
    InitEffects();
    EXPECT_EQ(AllEffects.size(), 11u) << "a reload replaces, never doubles";
    std::map<std::string, int> drawn;
    std::vector<Effect*> first;
    SeedRandom(kSeed);
    // The weights in the table above add up to 52, so 5200 draws give about 100 for each point of
    // weight: 1000 for Wounded at 10 and 200 for Mutated at 2.
    for (int i = 0; i < 5200; ++i) {
        first.push_back(RandomEffect());
        ++drawn[first.back()->name()];
    }
    // Panic weighs 0, so no draw can land on it; it comes in through rules that name it, such as
    // the generic one for Will.
    EXPECT_EQ(drawn.count("Panic"), 0u);
    EXPECT_EQ(drawn.size(), 10u) << "every other kind turns up";
    EXPECT_NEAR(drawn["Wounded"], 1000, 150);
    EXPECT_NEAR(drawn["Mutated"], 200, 80);
    SeedRandom(kSeed);
    for (Effect* expected : first) ASSERT_EQ(RandomEffect(), expected);
}

TEST_F(EffectWorld, StrikingLogsNameAndActionAndJoinsTheList) {
    CrewMember* member = Land(5, 5);
    // The order of the strikes becomes the order of the list, and a turn processes the effects in
    // that order.
    FindEffect<Doomed>()->apply(member);
    FindEffect<Mutated>()->apply(member);
    FindEffect<Wounded>()->apply(member);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Kestrel Ayo  received lethal dose!",
                                                   "Kestrel Ayo 's body twisted violently!",
                                                   "Kestrel Ayo  wounded!"}));
    EXPECT_EQ(member->Effects, (std::vector<Effect*>{FindEffect<Doomed>(), FindEffect<Mutated>(),
                                                     FindEffect<Wounded>()}));
    EXPECT_FALSE(FindEffect<Doomed>()->process(member));
}

TEST_F(EffectWorld, DeathTakesAMemberOffThePlanet) {
    CrewMember* member = Land(5, 5);
    CrewMember* other = Land(6, 6);
    FindEffect<Death>()->apply(member);
    EXPECT_EQ(log.Lines, std::vector<std::string>{"Kestrel Ayo died"});
    EXPECT_FALSE(member->OnMap());
    EXPECT_TRUE(member->Who->dead);
    EXPECT_EQ(LandedCrew, (std::vector<CrewMember*>{ThePlayer, other}));
    Man* home = other->Who;
    // The flight home works on the person and not on the member. Death then marks the person dead
    // without a line, so the log still holds one.
    FindEffect<Death>()->applyFinal(home);
    EXPECT_TRUE(home->dead);
    EXPECT_EQ(log.Lines.size(), 1u);
}

TEST_F(EffectWorld, ThePlayersCharacterEndsTheGame) {
    struct Case {
        Effect* effect;
        const char* strikeLine;
        const char* endingLine;
        GameOverCause cause;
    };
    const Case cases[] = {
        {FindEffect<Death>(), "You died", "You are dead!", GameOverCause::DiedOnPlanet},
        {FindEffect<Unconsciousness>(), "You lost consciousness", "You are dead!",
         GameOverCause::DiedOnPlanet},
        {FindEffect<Zombification>(), "You  lusts for the human blood!", "You turned into zombie!",
         GameOverCause::TurnedZombie},
    };
    // Declared before the subscription, whose lambda holds it by reference, so that it outlives
    // the listener.
    std::vector<GameOverCause> losses;
    GameEventSubscription listen([&](const GameEvent& event) {
        if (event.Kind == GameEventKind::GameLost) losses.push_back(event.Cause);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strikeLine);
        BeginGame(); // each ending is a game of its own: a lost game cannot be lost again
        log.Lines.clear();
        losses.clear();
        c.effect->apply(ThePlayer);
        EXPECT_EQ(log.Lines, (std::vector<std::string>{c.strikeLine, c.endingLine, "GAME OVER!"}));
        EXPECT_EQ(losses, std::vector{c.cause});
        // For the player's character the strike ends the game instead of removing anyone: it keeps
        // its place on the map and at the head of the crew.
        EXPECT_TRUE(ThePlayer->OnMap());
        EXPECT_EQ(LandedCrew.front(), ThePlayer);
        EXPECT_FALSE(PlayerGuy->dead);
    }
    // These two checks read what the cases left behind together: the second set the '%', and the
    // third did not replace it with 'Z' or add a ZombieAI, as it does for an ordinary member.
    EXPECT_EQ(ThePlayer->Glyph.c, '%') << "unconscious, not turned";
    EXPECT_EQ(CountRules(ThePlayer, typeid(ZombieAI)), 0u);
}

TEST_F(EffectWorld, UnconsciousnessLaysTheMemberDownForGood) {
    CrewMember* member = Land(5, 5);
    FindEffect<Unconsciousness>()->apply(member);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Kestrel Ayo lost consciousness",
                                                   HintText(HintKind::Unconscious)}));
    EXPECT_EQ(member->Glyph.c, '%');
    // True means that the member's turn is over; the turn costs 5, which takes Energy from 0 to
    // -5.
    EXPECT_TRUE(FindEffect<Unconsciousness>()->process(member));
    EXPECT_EQ(member->Energy, -5);
}

TEST_F(EffectWorld, WoundsListedFirstMayBleedBeforeTheTurnIsLost) {
    CrewMember* member = Land(5, 5);
    // Setting the list directly skips the strikes with their log lines, and fixes the order:
    // Wounded is processed before Unconsciousness ends the turn.
    member->Effects = {FindEffect<Wounded>(), FindEffect<Unconsciousness>()};
    int bled = 0, slowed = 0;
    for (uint32_t seed = 0; seed < 80; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Makes the same two draws in the same order as the wound does, then seeds again so that
        // the member gets them too. A draw added or moved in Wounded would upset this forecast.
        SeedRandom(seed);
        const bool bleeds = dice(1, 10) == 0;
        const bool slows = dice(1, 1) == 0;
        SeedRandom(seed);
        member->Energy = 0;
        member->Health[Phys] = 90;
        member->process();
        EXPECT_EQ(member->Health[Phys], bleeds ? 88 : 90);
        // Unconsciousness costs 5 and a slowing wound 50 more, hence -55 or -5. Bleeding is drawn
        // separately and takes 2 of health, 90 to 88.
        EXPECT_EQ(member->Energy, slows ? -55 : -5);
        EXPECT_EQ(member->x, 5);
        bled += bleeds;
        slowed += slows;
    }
    EXPECT_GT(bled, 0);
    // dice(1, 1) gives 0 about half the time, near 40 of the 80 seeds; the bounds make sure that
    // both outcomes were tried.
    EXPECT_GT(slowed, 20);
    EXPECT_LT(slowed, 60);
}

// A rule that only counts how often the turn got as far as asking it.
class CountingRule : public AI {
  public:
    using AI::AI;
    Activity Doing() const override { return Activity::Wandering; }
    GameObject* SelectTarget() override {
        ++asked;
        return nullptr;
    }
    int asked = 0;
};

// A member whose wound bleeds it to death takes no further part in its turn: no rule is asked.
// Physical wounds here bring death alone, or the unconsciousness that comes with it would end
// the turn by itself.
TEST_F(EffectWorld, BleedingToDeathEndsTheTurn) {
    // GenericRules is shared by the whole test program, so the physical row is kept here and put
    // back at the end for the tests that count on it.
    const std::vector<EffectRule> physical = GenericRules[Phys];
    // Bleeding takes 2 from a health of 1 and leaves -1. A rule fires without fail at zero or
    // below, so here each bleeding is a death.
    GenericRules[Phys] = {EffectRule(FindEffect<Death>(), 5)};
    bool bledToDeath = false, livedOn = false;
    for (uint32_t seed = 0; seed < 40 && !(bledToDeath && livedOn); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CrewMember* member = Land(5, 5);
        member->Health[Phys] = 1;
        member->Effects = {FindEffect<Wounded>()};
        auto* rule = AddRule<CountingRule>(member, 5000);
        SeedRandom(seed);
        const bool bleeds = dice(1, 10) == 0;
        SeedRandom(seed);
        member->process();
        EXPECT_EQ(member->OnMap(), !bleeds);
        EXPECT_EQ(member->Who->dead, bleeds);
        EXPECT_EQ(rule->asked, bleeds ? 0 : 1);
        bledToDeath |= bleeds;
        livedOn |= !bleeds;
        member->die();
    }
    // The checks in the loop are EXPECT and not ASSERT, so a failed one does not return early and
    // skip this line.
    GenericRules[Phys] = physical;
    EXPECT_TRUE(bledToDeath && livedOn);
}

// Morale lost for a comrade's wound is damage like any other: low enough, it brings on panic.
TEST_F(EffectWorld, MoraleLostForAComradeCanBringOnPanic) {
    CrewMember* victim = Land(5, 5, "Ona Vale");
    CrewMember* devoted = Land(8, 8, "Pim Sorrel");
    CrewMember* cool = Land(9, 9, "Quin Ash");
    devoted->Who->Like[victim->Who] = 200; // 50 of wounds cost 100 of morale
    victim->Damaged(Phys, 50);
    // Will goes from 90 to -10. At zero or below the generic Will rule, Panic at level 5, fires
    // whatever the draw, so the test needs no seed of its own.
    EXPECT_EQ(devoted->Health[Will], -10);
    EXPECT_EQ(CountRules(devoted, typeid(PanicAI)), 1u);
    EXPECT_EQ(devoted->FindRule<PanicAI>()->Power, 1000);
    EXPECT_EQ(CountRules(cool, typeid(PanicAI)), 0u);
    EXPECT_EQ(cool->Health[Will], 90);
}

TEST_F(EffectWorld, ZombieLeavesTheCrewAndHuntsIt) {
    CrewMember* carrier = Land(4, 4);
    CrewMember* zombie = Land(5, 5);
    CrewMember* last = Land(6, 6);
    // The zombie is in LandedCrew and in a carrier's list, and the strike has to take it out of
    // both while the others keep their places.
    carrier->Carried = {zombie, last};
    FindEffect<Zombification>()->apply(zombie);
    EXPECT_EQ(log.Lines, std::vector<std::string>{"Kestrel Ayo  lusts for the human blood!"});
    EXPECT_EQ(zombie->Glyph.c, 'Z');
    EXPECT_TRUE(typeid(*zombie->Rules.back()) == typeid(ZombieAI));
    EXPECT_EQ(zombie->Rules.back()->Power, 2000);
    EXPECT_EQ(LandedCrew, (std::vector<CrewMember*>{ThePlayer, carrier, last}));
    EXPECT_EQ(carrier->Carried, std::vector<CrewMember*>{last});
    EXPECT_TRUE(zombie->OnMap());
    EXPECT_FALSE(zombie->Who->dead) << "the person is left as it is";
    EXPECT_EQ(zombie->Effects, std::vector<Effect*>{FindEffect<Zombification>()});
}

TEST_F(EffectWorld, ConfusionReversesTheLikingOfThePlayerUntilHome) {
    CrewMember* member = Land(5, 5);
    member->Who->Like[PlayerGuy] = 30;
    FindEffect<Confused>()->apply(member);
    EXPECT_EQ(log.Lines, std::vector<std::string>{"Kestrel Ayo  is confused!"});
    // The sign is turned for the time on the planet, 30 to -30. Without applyFinal the person
    // would come home with the reversed liking.
    EXPECT_EQ(member->Who->LikeOf(PlayerGuy), -30);
    EXPECT_FALSE(ThePlayer->MoveConfused);
    FindEffect<Confused>()->applyFinal(member->Who);
    EXPECT_EQ(member->Who->LikeOf(PlayerGuy), 30);

    FindEffect<Confused>()->apply(ThePlayer);
    EXPECT_TRUE(ThePlayer->MoveConfused);
    FindEffect<Confused>()->applyFinal(PlayerGuy);
    // count looks for the entry itself, because operator[] on a map inserts a zero for an absent
    // key and the value alone might not show that.
    EXPECT_EQ(PlayerGuy->Like.count(PlayerGuy), 0u) << "nobody gains a liking for itself";
}

TEST_F(EffectWorld, BlindnessNarrowsOnlyThePlayersSight) {
    CrewMember* member = Land(5, 5);
    FindEffect<Blind>()->apply(member);
    EXPECT_EQ(ThePlayer->Sight, 8);
    FindEffect<Blind>()->apply(ThePlayer);
    EXPECT_EQ(ThePlayer->Sight, 1);
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{"Kestrel Ayo  is blinded!", "You  is blinded!"}));
}

TEST_F(EffectWorld, ChancyDeathsOnTheFlightHome) {
    struct Case {
        Effect* effect;
        int odds; // dies when dice(1, odds) gives 0
    };
    Man* person = Land(5, 5)->Who;
    for (Case c : {Case{FindEffect<Unconsciousness>(), 1}, Case{FindEffect<Blind>(), 3},
                   Case{FindEffect<Wounded>(), 5}}) {
        SCOPED_TRACE(c.effect->name());
        int died = 0;
        for (uint32_t seed = 0; seed < 60; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            SeedRandom(seed);
            const bool dies = dice(1, c.odds) == 0;
            SeedRandom(seed);
            person->dead = false;
            log.Lines.clear();
            c.effect->applyFinal(person);
            EXPECT_EQ(person->dead, dies);
            EXPECT_EQ(log.Lines,
                      dies ? std::vector<std::string>{"Kestrel Ayo died during the flight"}
                           : std::vector<std::string>{});
            died += dies;
        }
        EXPECT_GT(died, 0);
        EXPECT_LT(died, 60);
    }
}

TEST_F(EffectWorld, DoomAndMutationKillOnTheWayHomeOneLineEach) {
    CrewMember* member = Land(5, 5);
    member->Effects = {FindEffect<Doomed>(), FindEffect<Mutated>()};
    // Doomed has already killed the person when Mutated has its say, yet the second line is still
    // logged: an earlier death does not silence a later effect.
    for (Effect* effect : member->Effects) effect->applyFinal(member->Who);
    EXPECT_TRUE(member->Who->dead);
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{"Kestrel Ayo died during the flight",
                                        "Kestrel Ayo turned into ooze during the flight"}));
}

TEST_F(EffectWorld, RestoreMindGoesHalfwayToTheCeilingTruncatingTowardZero) {
    struct Case {
        int32_t health, ceiling, restored;
    };
    CrewMember* member = Land(5, 5);
    // The result is (health + ceiling) / 2 in integers: (-11 + 60) / 2 = 24 and (20 + 61) / 2 =
    // 40. The row with -61 pins the rounding: -1 / 2 is 0, while adding half the distance, -61 +
    // 121 / 2, would give -1.
    for (Case c : {Case{60, 60, 60}, Case{-11, 60, 24}, Case{-61, 60, 0}, Case{20, 61, 40}}) {
        SCOPED_TRACE("health " + std::to_string(c.health));
        member->Health[Psy] = c.health;
        member->Who->MaxHealth[Psy] = c.ceiling;
        FindEffect<RestoreMind>()->apply(member);
        EXPECT_EQ(member->Health[Psy], c.restored);
    }
    // RestoreMind acts at once and stays neither in the list nor in the log, which is why the loop
    // can strike the same member again without clearing anything.
    EXPECT_TRUE(member->Effects.empty());
    EXPECT_TRUE(log.Lines.empty());
}

TEST_F(EffectWorld, DamageMindHurtsTheMindLikeAnyWound) {
    CrewMember* member = Land(5, 5);
    CrewMember* friendly = Land(6, 6);
    friendly->Who->Like[member->Who] = 60;
    FindEffect<DamageMind>()->apply(member);
    // The damage is 10. Health drops from 90 to 80, the ceiling by half as much to 85, and the
    // friend, with a liking of 60, loses 60 percent of 10 from Will, 90 to 84.
    EXPECT_EQ(member->Health[Psy], 80);
    EXPECT_EQ(member->Who->MaxHealth[Psy], 85);
    EXPECT_EQ(friendly->Health[Will], 84);
    EXPECT_TRUE(member->Effects.empty());
    EXPECT_EQ(log.Lines, std::vector<std::string>{HintText(HintKind::WillDrop)})
        << "only the first-time hint of a drop of Will";
}

TEST_F(EffectWorld, KindsWithoutATurnOrAFinalSayLeaveThingsAlone) {
    CrewMember* member = Land(5, 5);
    member->Who->Like[PlayerGuy] = 44;
    // The two kinds left out, Unconsciousness and Wounded, are those that act on a turn. process
    // is not the strike, so even Death leaves the member alive here.
    for (Effect* effect : {FindEffect<Death>(), FindEffect<Zombification>(), FindEffect<Confused>(),
                           FindEffect<Blind>(), FindEffect<Mutated>(), FindEffect<RestoreMind>(),
                           FindEffect<DamageMind>(), FindEffect<Doomed>(), FindEffect<Panic>()}) {
        SCOPED_TRACE(effect->name());
        EXPECT_FALSE(effect->process(member));
        EXPECT_EQ(member->Energy, 0);
    }
    // The other seven do act on the flight home: they kill, may kill or, for Confused, turn the
    // liking back. The liking of 44 is not zero, so a turned sign would show.
    for (Effect* effect : {FindEffect<Zombification>(), FindEffect<RestoreMind>(),
                           FindEffect<DamageMind>(), FindEffect<Panic>()}) {
        SCOPED_TRACE(effect->name());
        effect->applyFinal(member->Who);
        EXPECT_FALSE(member->Who->dead);
        EXPECT_EQ(member->Who->LikeOf(PlayerGuy), 44);
    }
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_EQ(member->Health[Psy], 90);
}

// The leader hears of the first panic by name; later strikes, and the player's own, are no news.
TEST_F(EffectWorld, EachPanicAddsARunForTheShuttleToldOnce) {
    CrewMember* member = Land(5, 5);
    FindEffect<Panic>()->apply(member);
    FindEffect<Panic>()->apply(member);
    // Each strike adds one more PanicAI at the end of Rules. Panic itself is not put in Effects,
    // so a rule that skips effects already listed does not hold it back.
    EXPECT_EQ(CountRules(member, typeid(PanicAI)), 2u);
    EXPECT_EQ(member->Rules.back()->Power, 1000);
    EXPECT_TRUE(member->Effects.empty());
    EXPECT_EQ(log.Lines, std::vector<std::string>{member->Who->name + "  panics!"});
    FindEffect<Panic>()->apply(ThePlayer);
    EXPECT_EQ(log.Lines.size(), 1u);
}

} // namespace
