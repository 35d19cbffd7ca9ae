// The professions' skills on a small hand-made map: every check, every message, every cost and
// the ranges of the searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crew.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "gameobjects.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "profession.h"
#include "trap.h"
#include "ui.h"

namespace {
// Member stores the address of one of these in the person's Class, so they have to outlive every
// person made here. The tests also call the skills on them directly.
Medic medic;
Psychologist psychologist;
Marine marine;
Scientist scientist;
None ordinary;

// Each test starts on a new 30 by 30 map with an empty log. Tests that loop over cases or seeds
// call SetUp and TearDown themselves, so that the costs and objects of one round cannot leak into
// the next.
class SkillTest : public PlanetTest {
  protected:
    SkillTest() : PlanetTest(777) {}
    static void SetUpTestSuite() { PrepareWithoutGame(&ordinary); }

    // In a looping test this runs twice before the first TearDown, and TearDown runs twice in a
    // row at the end, so both have to bear being repeated.
    void SetUp() override {
        SeedRandom(seed);
        log.Lines.clear();
        MakePlanet(30, 30)->Risk = 30;
    }

    // The limits differ, 80 for Phys, 70 for Psy and 60 for Will, so a treatment that restores the
    // wrong kind or stops at the wrong limit gives a wrong number.
    CrewMember* Member(int x, int y, const std::string& name, Profession* job = &ordinary) {
        Man* person = NewPerson(80, name);
        person->Class = job;
        person->MaxHealth[Psy] = 70;
        person->MaxHealth[Will] = 60;
        return LandPerson(x, y, person);
    }

    // A DemoTrap as spawned counts as hidden for the scientist, as the one at 9,9 in
    // EachRefusalSaysWhy shows. The '^' glyph makes it one that can be picked.
    Trap* RevealedTrap(int x, int y) {
        auto* trap = Spawn<DemoTrap>(planet, x, y);
        trap->Glyph.c = '^';
        return trap;
    }

    // What dice(1, 1) will answer next, without using up the draw.
    static int NextCoin(uint32_t s) {
        // Seeding again after the draw puts the generator back, so the skill's first draw gives
        // the same coin. Nothing may draw between this call and ApplySkill, so the tests place
        // everybody first.
        SeedRandom(s);
        const int coin = dice(1, 1);
        SeedRandom(s);
        return coin;
    }

    std::vector<std::string> Log() const { return log.Lines; }
};
} // namespace

TEST_F(SkillTest, NamesOfTheProfessions) {
    EXPECT_EQ(medic.name(), "doctor");
    EXPECT_EQ(psychologist.name(), "psychologist");
    EXPECT_EQ(marine.name(), "marine");
    EXPECT_EQ(scientist.name(), "scientist");
    EXPECT_EQ(ordinary.name(), "ordinary");
}

// The doctor is the same in all cases, so a cost taken by one refusal would still show. The loot
// lies one cell away, which leaves its kind as the only ground to refuse it.
TEST_F(SkillTest, TreatmentRefusalsCostNothing) {
    CrewMember* doctor = Member(10, 10, "Doc", &medic);
    CrewMember* twoAway = Member(12, 10, "Far");
    twoAway->Health[Phys] = 10;
    twoAway->Health[Psy] = 10;
    auto* loot = Spawn<NormalLoot>(planet, 11, 10);
    struct Case {
        Profession* job;
        GameObject* target;
        const char* message;
    };
    const Case cases[] = {
        {&medic, loot, "Incorrect target"},
        {&medic, nullptr, "Incorrect target"},
        {&medic, twoAway, "Target is too far"},
        {&medic, doctor, "You cant heal yourself!"},
        {&psychologist, loot, "Incorrect target"},
        {&psychologist, twoAway, "Target is too far"},
        {&psychologist, doctor, "You cant heal yourself!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job->name() + " / " + c.message);
        log.Lines.clear();
        // The skill comes from the job object and not from the healer's Class: the same medic is
        // refused as a psychologist too.
        c.job->ApplySkill(doctor, c.target);
        EXPECT_EQ(Log(), std::vector<std::string>{c.message});
        EXPECT_EQ(doctor->Energy, 0);
        EXPECT_EQ(doctor->exhausted, 0);
        EXPECT_EQ(twoAway->Health[Phys], 10);
        EXPECT_EQ(twoAway->Health[Psy], 10);
        EXPECT_TRUE(loot->OnMap());
    }
}

// Treatment sets the health of its kind to the limit, from below or from above, and charges the
// healer the limit minus the health. From 30 of 80 that is 50; from 95 of 80 it is -15, so the
// patient loses the excess and the healer ends up less tired.
TEST_F(SkillTest, TreatmentRestoresOneKindAndTiresByWhatItRestored) {
    struct Case {
        Profession* job;
        int kind;
        int health;        // the patient's health of that kind before
        int expectedTired; // ceiling minus health
    };
    const Case cases[] = {
        {&medic, Phys, 30, 50},       {&medic, Phys, 80, 0},       {&medic, Phys, 95, -15},
        {&psychologist, Psy, 20, 50}, {&psychologist, Psy, 70, 0}, {&psychologist, Psy, 71, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job->name() + " from " + std::to_string(c.health));
        SetUp();
        CrewMember* healer = Member(10, 10, "Doc", c.job);
        CrewMember* patient = Member(11, 11, "Pat");
        patient->Health[c.kind] = c.health;
        const int other = c.kind == Phys ? Psy : Phys;
        patient->Health[other] = 5;
        c.job->ApplySkill(healer, patient);
        EXPECT_EQ(Log(), std::vector<std::string>{"Doc treats Pat"});
        EXPECT_EQ(healer->Energy, -100);
        EXPECT_EQ(healer->exhausted, c.expectedTired);
        EXPECT_EQ(patient->Health[c.kind], patient->Who->MaxHealth[c.kind]);
        EXPECT_EQ(patient->Health[other], 5);
        TearDown();
    }
}

// The search follows the order of landing, not distance or need, and passes over the doctor and
// the dead. Both have 1 health here and landed before the others, so either would be found first
// if its check were dropped.
TEST_F(SkillTest, HealersSeekTheFirstComradeBelowHalfHealth) {
    CrewMember* doctor = Member(0, 0, "Doc", &medic);
    doctor->Health[Phys] = 1;
    doctor->Health[Psy] = 1;
    CrewMember* deadOne = Member(25, 25, "Gone");
    deadOne->Who->dead = true;
    deadOne->Health[Phys] = 1;
    CrewMember* borderline = Member(20, 20, "Edge");
    // Half is rounded down: half of 61 counts as 30, so 30 is not below it and 29 is.
    borderline->Who->MaxHealth[Phys] = 61;
    borderline->Health[Phys] = 30;
    EXPECT_EQ(medic.SeekTarget(doctor), nullptr);
    borderline->Health[Phys] = 29;
    EXPECT_EQ(medic.SeekTarget(doctor), borderline);
    CrewMember* later = Member(1, 1, "Later");
    later->Health[Phys] = 0;
    EXPECT_EQ(medic.SeekTarget(doctor), borderline);

    // The mind doctor leaves the unconscious alone.
    borderline->Health[Psy] = 3;
    // With both minds below half, '%' rules out Edge and then 'Z' rules out Later, which leaves
    // nobody. The medic does not mind '%' and still finds Edge.
    later->Health[Psy] = 3;
    borderline->Glyph.c = '%';
    EXPECT_EQ(psychologist.SeekTarget(doctor), later);
    later->Glyph.c = 'Z';
    EXPECT_EQ(psychologist.SeekTarget(doctor), nullptr);
    EXPECT_EQ(medic.SeekTarget(doctor), borderline);
}

// A refused shot costs no energy and, unlike a refused treatment, logs nothing. The monster and
// the zombie would be fit targets but stand 14 - 5 = 9 cells off, one past the reach.
TEST_F(SkillTest, MarineRefusesSilently) {
    CrewMember* gunner = Member(5, 5, "Gun", &marine);
    CrewMember* comrade = Member(6, 5, "Pal");
    auto* loot = Spawn<NormalLoot>(planet, 5, 6);
    auto* distant = Spawn<DemoUnit>(planet, 14, 5);
    auto* distantZombie = Member(5, 14, "Zed");
    distantZombie->Glyph.c = 'Z';
    for (GameObject* target : std::vector<GameObject*>{comrade, loot, distant, distantZombie,
                                                       Spawn<DemoTrap>(planet, 4, 4), nullptr}) {
        marine.ApplySkill(gunner, target);
        if (target) {
            EXPECT_TRUE(target->OnMap());
        }
    }
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(gunner->Energy, 0);
}

// Distance is the larger of the two differences: from 5,5 both 13,13 and 13,1 are 8 away. A coin
// of 0 hits, and the shot costs 50 energy either way.
TEST_F(SkillTest, MarineShootsMonstersAndZombiesUpToEightAway) {
    bool killed = false, missed = false;
    for (uint32_t s = 1; s <= 12; ++s) {
        for (bool zombie : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(s) + (zombie ? " zombie" : " monster"));
            SetUp();
            CrewMember* gunner = Member(5, 5, "Gun", &marine);
            GameObject* target = nullptr;
            if (zombie) {
                target = Member(13, 13, "Zed");
                target->Glyph.c = 'Z';
            } else {
                target = Spawn<DemoUnit>(planet, 13, 1);
            }
            // A known green under the target shows whether the shot coloured the cell: a miss
            // leaves 200 and a hit gives 44, which is 200 + 100 modulo 256.
            planet->Tiles[target->x][target->y].Glyph.BGColor.g = 200;
            const std::string shot = "Gun shoots at " + std::string(1, target->Glyph.c);
            const bool hit = NextCoin(s) == 0;
            marine.ApplySkill(gunner, target);
            EXPECT_EQ(gunner->Energy, -50);
            EXPECT_EQ(gunner->exhausted, 0);
            EXPECT_EQ(Log(),
                      std::vector<std::string>{shot + (hit ? " and killed it" : " but missed")});
            // The target is read after its death, so a killed object has to stay allocated, with
            // its x and y intact, until TearDown.
            EXPECT_EQ(target->OnMap(), !hit);
            EXPECT_EQ(planet->Tiles[target->x][target->y].Glyph.BGColor.g, hit ? 44 : 200);
            if (zombie && hit) {
                // A shot zombie has to leave the landed crew as well as the map, so only the
                // gunner remains.
                EXPECT_EQ(LandedCrew.size(), 1u);
            }
            (hit ? killed : missed) = true;
            TearDown();
        }
    }
    // Unless both outcomes occur among the twelve seeds, half of the expectations above were not
    // tried.
    EXPECT_TRUE(killed);
    EXPECT_TRUE(missed);
}

// Seeking stops short of the shooting range: a monster at 7 is sought, one at 8 is not. A zombie
// is not sought even when adjacent, and the monster spawned first wins over the nearer one.
TEST_F(SkillTest, MarineSeeksTheFirstMonsterCloserThanEight) {
    CrewMember* gunner = Member(10, 10, "Gun", &marine);
    Spawn<DemoUnit>(planet, 18, 10); // 8 away: can be shot when picked, never sought
    auto* zombie = Member(11, 11, "Zed");
    zombie->Glyph.c = 'Z';
    EXPECT_EQ(marine.SeekTarget(gunner), nullptr);
    auto* first = Spawn<DemoUnit>(planet, 3, 3); // 7 away
    Spawn<DemoUnit>(planet, 10, 11);
    EXPECT_EQ(marine.SeekTarget(gunner), first);
}

// The hidden trap, the loot and the scientist are not too far off, so only their kind can refuse
// them. Distance 0 is refused like distance 2: a trap has to be in a neighbouring cell.
TEST_F(SkillTest, ScientistChecksTheTrapAndTheReach) {
    CrewMember* expert = Member(10, 10, "Sci", &scientist);
    auto* hidden = Spawn<DemoTrap>(planet, 11, 10);
    hidden->Glyph.c = VaultFloorGlyph.c;
    auto* underfoot = RevealedTrap(10, 10);
    auto* twoAway = RevealedTrap(12, 10);
    auto* loot = Spawn<NormalLoot>(planet, 9, 10);
    struct Case {
        GameObject* target;
        const char* message;
    };
    const Case cases[] = {
        {hidden, "Incorrect target"},     {loot, "Incorrect target"},
        {expert, "Incorrect target"},     {nullptr, "Incorrect target"},
        {underfoot, "Target is too far"}, {twoAway, "Target is too far"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        log.Lines.clear();
        scientist.ApplySkill(expert, c.target);
        EXPECT_EQ(Log(), std::vector<std::string>{c.message});
        if (c.target) {
            EXPECT_TRUE(c.target->OnMap());
        }
    }
    EXPECT_EQ(expert->Energy, 0);
    EXPECT_EQ(expert->exhausted, 0);
}

// A try costs 100 energy and 10 tiredness whether it works or not. Only the log line and the
// trap's fate hang on the coin, where 0 is success.
TEST_F(SkillTest, ScientistDisarmsAdjacentRevealedTrapsHalfTheTime) {
    bool disarmed = false, failed = false;
    for (uint32_t s = 1; s <= 12; ++s) {
        SCOPED_TRACE("seed " + std::to_string(s));
        SetUp();
        CrewMember* expert = Member(10, 10, "Sci", &scientist);
        Trap* trap = Spawn<FumesTrap>(planet, 9, 11);
        const bool success = NextCoin(s) == 0;
        scientist.ApplySkill(expert, trap);
        EXPECT_EQ(expert->Energy, -100);
        EXPECT_EQ(expert->exhausted, 10);
        EXPECT_EQ(Log(), std::vector<std::string>{success ? "Sci disarmed a trap"
                                                          : "Sci failed to disarm a trap"});
        EXPECT_EQ(trap->OnMap(), !success);
        (success ? disarmed : failed) = true;
        TearDown();
    }
    EXPECT_TRUE(disarmed);
    EXPECT_TRUE(failed);
}

// The order of spawning decides here too: 3,17 is 7 away from 10,10 and is picked before the
// adjacent trap that was spawned after it.
TEST_F(SkillTest, ScientistSeeksRevealedTrapsCloserThanEight) {
    CrewMember* expert = Member(10, 10, "Sci", &scientist);
    RevealedTrap(2, 10);                                 // 8 away
    Spawn<ExplosiveTrap>(planet, 11, 10)->Glyph.c = '.'; // hidden
    Spawn<NormalLoot>(planet, 11, 11);
    EXPECT_EQ(scientist.SeekTarget(expert), nullptr);
    Trap* near = RevealedTrap(3, 17); // 7 away
    RevealedTrap(10, 11);
    EXPECT_EQ(scientist.SeekTarget(expert), near);
}

TEST_F(SkillTest, OrdinaryPeopleHaveNoSkill) {
    CrewMember* someone = Member(10, 10, "Joe");
    CrewMember* hurt = Member(11, 10, "Hurt");
    hurt->Health[Phys] = 1;
    auto* monster = Spawn<DemoUnit>(planet, 11, 11);
    ordinary.ApplySkill(someone, hurt);
    ordinary.ApplySkill(someone, monster);
    EXPECT_EQ(ordinary.SeekTarget(someone), nullptr);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(someone->Energy, 0);
    EXPECT_EQ(hurt->Health[Phys], 1);
    EXPECT_TRUE(monster->OnMap());
}

// Each profession's skill in a word and in a line that names its range, cost and tiredness.
TEST_F(SkillTest, EachSkillIsToldInAWordAndALine) {
    struct Case {
        const Profession* job;
        const char* word;
        std::vector<const char*> tells;
    };
    // The words have to agree with the costs checked above: 100 energy is told as two steps' time,
    // 50 as a step's. The full stop in "Range 1." keeps a longer number such as 10 from passing.
    const Case cases[] = {
        {&medic, "heal", {"Phys", "Range 1.", "two steps' time", "tires"}},
        {&psychologist, "calm", {"Psy", "Range 1.", "two steps' time", "tires"}},
        {&marine, "shoot", {"Range 8.", "a step's time", "never tires"}},
        {&scientist, "disarm", {"(^)", "Range 1", "two steps' time", "10 turns"}},
        {&ordinary, "none", {"no skill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job->name());
        const SkillInfo skill = c.job->Skill();
        EXPECT_EQ(skill.Word, c.word);
        for (const char* part : c.tells)
            EXPECT_NE(skill.Text.find(part), std::string::npos) << part << " in " << skill.Text;
        EXPECT_EQ(c.job->HasSkill(), c.job != &ordinary);
    }
}

// Why a pick cannot be used, for every way a pick goes wrong; a fit pick has no reason.
TEST_F(SkillTest, EachRefusalSaysWhy) {
    CrewMember* who = Member(10, 10, "Who");
    CrewMember* near = Member(11, 10, "Near");
    CrewMember* far = Member(13, 10, "Far");
    auto* monster = Spawn<DemoUnit>(planet, 18, 10);
    auto* distantMonster = Spawn<DemoUnit>(planet, 19, 10);
    Trap* beside = RevealedTrap(10, 11);
    Trap* under = RevealedTrap(10, 10);
    Trap* away = RevealedTrap(10, 13);
    auto* hidden = Spawn<DemoTrap>(planet, 9, 9);
    struct Case {
        const Profession* job;
        const GameObject* target;
        const char* reason;
    };
    // Kind is judged before distance: the monster 8 cells off gives "Nobody to heal there.", not
    // "Too far". The ordinary job gives no reason although it has no skill, so an empty reason
    // alone does not mean that a skill can be used.
    const Case cases[] = {
        {&medic, near, ""},
        {&medic, monster, "Nobody to heal there."},
        {&medic, far, "Too far: range 1."},
        {&psychologist, beside, "Nobody to calm there."},
        {&psychologist, far, "Too far: range 1."},
        {&marine, monster, ""},
        {&marine, near, "Nothing to shoot there."},
        {&marine, distantMonster, "Too far: range 8."},
        {&scientist, beside, ""},
        {&scientist, hidden, "No trap to disarm there."},
        {&scientist, under, "Stand beside the trap, not on it."},
        {&scientist, away, "Too far: range 1."},
        {&ordinary, near, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job->name() + " at " + std::to_string(c.target->x) + "," +
                     std::to_string(c.target->y));
        EXPECT_EQ(c.job->Refusal(who, c.target), c.reason);
    }
}
