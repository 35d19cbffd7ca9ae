// Elements and effect rules: when a rule fires, what a strike logs and does, the descriptions, and
// the element table built from the built-ins and the three element files.
#include "elements.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "crew.h"
#include "datafile.h"
#include "effects.h"
#include "expedition.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "player.h"
#include "ui.h"

namespace {

constexpr uint32_t kSeed = 731;

// Victims come from the Land of PlainLandingTest and start at 90 unless a third argument gives
// another health. Element::Strike does the damage, tries the generic rules of its kind and then
// its own; EffectRule::Apply tries a single rule.
class ElementWorld : public PlainLandingTest {
  protected:
    ElementWorld() : PlainLandingTest(kSeed) {}
};

TEST(DamageKinds, NameTheirKindAndTheirHarm) {
    EXPECT_STREQ(DamageNames[Phys], "Physical");
    EXPECT_STREQ(DamageNames[Psy], "Mental");
    EXPECT_STREQ(DamageNames[Will], "Moral");
    EXPECT_STREQ(DamageActionNames[Phys], "health damaged");
    EXPECT_STREQ(DamageActionNames[Psy], "mind damaged");
    EXPECT_STREQ(DamageActionNames[Will], "demoralized");
}

TEST_F(ElementWorld, RuleNeverFiresAtItsLevelAndAlwaysAtZeroHealth) {
    struct Case {
        int32_t level, health;
        bool fires;
    };
    // The rows sit on the edges. Level 40 against health 40 leaves no gap, so no draw can fire the
    // rule; at zero and below it fires under each seed. Level 5 shows that this certainty does not
    // need a wide gap.
    const Case cases[] = {{40, 40, false}, {40, 41, false}, {40, 0, true},
                          {40, -25, true}, {5, 5, false},   {5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", health " + std::to_string(c.health));
        CrewMember* victim = Land(5, 5);
        victim->Health[Phys] = c.health;
        EffectRule rule(FindEffect<Doomed>(), c.level);
        for (uint32_t seed = 0; seed < 50; ++seed) {
            SeedRandom(seed);
            // A rule skips an effect the victim already has, so without this the second seed would
            // find Doomed in the list and Apply would return false.
            victim->Effects.clear();
            EXPECT_EQ(rule.Apply(victim, Phys), c.fires) << "seed " << seed;
            EXPECT_EQ(victim->Effects.size(), c.fires ? 1u : 0u);
        }
    }
}

TEST_F(ElementWorld, RuleReadsTheHealthOfTheHitKindAndSkipsEffectsAlreadyPresent) {
    CrewMember* victim = Land(5, 5);
    // Only the mind is hurt. The rule has no kind of its own: the second argument of Apply chooses
    // the health that is compared with the level.
    victim->Health[Psy] = -10;
    EffectRule rule(FindEffect<Doomed>(), 40);
    EXPECT_FALSE(rule.Apply(victim, Phys)) << "physical health is still 90";
    EXPECT_TRUE(rule.Apply(victim, Psy));
    EXPECT_FALSE(rule.Apply(victim, Psy)) << "already doomed";
    EXPECT_EQ(victim->Effects.size(), 1u);
}

TEST_F(ElementWorld, RuleFiresWhenTheDrawFallsBelowTheGap) {
    // Fire's rule at 100 against health 70 fires when uniform(1, 100) is below 30.
    CrewMember* victim = Land(5, 5);
    victim->Health[Phys] = 70;
    EffectRule rule(FindEffect<Doomed>(), 100);
    int fired = 0;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        SeedRandom(seed);
        // uniform leaves out its upper end, so the draw runs from 1 to 99 and 29 of those 99
        // values fire the rule: about 59 of 200 seeds, well inside the bounds below.
        const bool expected = uniform(1, 100) < 30;
        SeedRandom(seed);
        victim->Effects.clear();
        EXPECT_EQ(rule.Apply(victim, Phys), expected) << "seed " << seed;
        fired += expected;
    }
    EXPECT_GT(fired, 30);
    EXPECT_LT(fired, 90);
}

TEST_F(ElementWorld, RandomRuleDrawsTheEffectThenALevelOf20To79) {
    for (uint32_t seed = 0; seed < 100; ++seed) {
        SeedRandom(seed);
        Effect* effect = RandomEffect();
        // The upper end is left out, hence 79 as the highest level. The order matters, since a
        // seed gives one sequence: with the two draws swapped, each would get the other's number.
        const int32_t level = uniform(20, 80);
        SeedRandom(seed);
        EffectRule rule;
        EXPECT_EQ(rule.effect, effect) << "seed " << seed;
        EXPECT_EQ(rule.AtLevel, level) << "seed " << seed;
    }
}

TEST_F(ElementWorld, StrikeLogsTheVictimTheActionAndTheHarm) {
    CrewMember* victim = Land(5, 5);
    victim->Who->name = "Orla Fenn";
    Element fire("Fire", "burned with fire", Phys, 10, {});
    fire.Strike(victim, 10);
    // A name and a chance alone leave the kind and the rules to random draws, so both are
    // overwritten to make the logged line predictable.
    Element mist("Violet mist", 1);
    mist.Rules.clear();
    mist.DamageType = Psy;
    mist.Strike(victim, 3);
    // The strikes leave 80 and 87, above the highest generic level of 50, so no effect adds a line
    // of its own.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Orla Fenn burned with fire, health damaged",
                                                   "Orla Fenn  hit by Violet mist, mind damaged"}));
    EXPECT_EQ(victim->Health[Phys], 80);
    EXPECT_EQ(victim->Health[Psy], 87);
}

// The bound on element names is what makes this line fill one row of the log at most.
TEST_F(ElementWorld, TheLongestStrikeLineFillsOneRowOfTheLog) {
    CrewMember* victim = Land(5, 5);
    victim->Who->name = std::string(MAX_NAME_LENGTH, 'n');
    Element longest(std::string(MAX_ELEMENT_PART_LENGTH, 'a') + " " +
                        std::string(MAX_ELEMENT_PART_LENGTH, 'b'),
                    1);
    longest.Rules.clear();
    // Physical harm has the longest ending, 14 characters against 12 and 11. Besides the victim's
    // name the line holds 1 blank, 8 for the words before the element, 20 + 1 + 20 for its name, 2
    // for the comma and blank, and these 14: 66 in all.
    longest.DamageType = Phys;
    longest.Strike(victim, 1);
    ASSERT_FALSE(log.Lines.empty());
    EXPECT_EQ(log.Lines.back().size(), MessageLog::WindowColumns) << log.Lines.back();
}

TEST_F(ElementWorld, StrikeForNothingLogsNothingYetItsRulesStillTry) {
    CrewMember* victim = Land(5, 5);
    // At health 0 the generic physical rules would fire for certain if they were tried. That
    // Doomed is alone in the list shows that a strike of 0 does not bring them in, while the
    // element's own rules still run.
    victim->Health[Phys] = 0;
    Element radiation("Radiation", "irradiated", Phys, 10, {{FindEffect<Doomed>(), 40}});
    radiation.Strike(victim, 0);
    EXPECT_EQ(victim->Health[Phys], 0);
    EXPECT_EQ(victim->Who->MaxHealth[Phys], 90);
    ASSERT_EQ(log.Lines.size(), 1u) << "only the effect speaks";
    EXPECT_EQ(log.Lines[0], victim->Who->name + "  received lethal dose!");
    EXPECT_EQ(victim->Effects, std::vector<Effect*>{FindEffect<Doomed>()});
}

TEST_F(ElementWorld, GenericRulesComeBeforeTheElementsOwn) {
    // 30 - 40 = -10, and below zero each rule fires, so the order of the list is the order in
    // which the rules were tried.
    CrewMember* victim = Land(5, 5, 30);
    Element blow("Blow", "struck", Phys, 1, {{FindEffect<Doomed>(), 1000}});
    blow.Strike(victim, 40);
    // Death does not stop the chain: the rules after it still strike the dead victim.
    const std::vector<Effect*> expected{FindEffect<Death>(), FindEffect<Unconsciousness>(),
                                        FindEffect<Wounded>(), FindEffect<Doomed>()};
    EXPECT_EQ(victim->Effects, expected);
    const std::string name = victim->Who->name;
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{name + " struck, health damaged", name + " died",
                                        name + ": killed by blow.", name + " lost consciousness",
                                        name + "  wounded!", name + "  received lethal dose!"}));
}

TEST_F(ElementWorld, FullDescListsTheCausesEachFollowedByAComma) {
    const Element* radiation = AllElements[1].get();
    EXPECT_EQ(radiation->FullDesc(), "Radiation\nDamage type: Physical\nCauses: Doomed, \n");
    Element quiet("Hush", "hushed", Will, 1, {});
    EXPECT_EQ(quiet.FullDesc(), "Hush\nDamage type: Moral\nCauses: \n");
    // Effects are listed in the order of the rules and without their levels. The comma and blank
    // follow each one, the last included.
    Element twice("Echo", "echoed", Psy, 1, {{FindEffect<Panic>(), 50}, {FindEffect<Blind>(), 30}});
    EXPECT_EQ(twice.FullDesc(), "Echo\nDamage type: Mental\nCauses: Panic, Blind, \n");
}

TEST_F(ElementWorld, RandomElementDrawsKindThenRuleCountThenRules) {
    for (uint32_t seed = 0; seed < 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRandom(seed);
        // With the upper ends left out, the kind is 0, 1 or 2, and the number of rules is 2 or 3
        // less 1, so 1 or 2.
        const int kind = uniform(0, 3);
        const int rules = uniform(2, 4) - 1;
        std::vector<EffectRule> expected;
        // Each emplace_back() builds a random EffectRule, which makes the same draws at the same
        // point of the sequence as the constructor under test.
        for (int i = 0; i < rules; ++i) expected.emplace_back();
        SeedRandom(seed);
        Element element("Ochre ash", 1);
        EXPECT_EQ(element.action, " hit by Ochre ash");
        EXPECT_EQ(element.DamageType, kind);
        EXPECT_EQ(element.Chance, 1);
        ASSERT_EQ(element.Rules.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(element.Rules[i].effect, expected[i].effect);
            EXPECT_EQ(element.Rules[i].AtLevel, expected[i].AtLevel);
        }
    }
}

TEST_F(ElementWorld, TableHoldsGenericRulesBuiltInsAndBites) {
    struct RuleRow {
        Effect* effect;
        int32_t level;
    };
    // An ASSERT inside a lambda returns from the lambda only: a wrong size stops the indexing
    // below, and the rest of the test still runs.
    auto expectRules = [](const std::vector<EffectRule>& rules, std::vector<RuleRow> rows) {
        ASSERT_EQ(rules.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rules[i].effect, rows[i].effect) << "rule " << i;
            EXPECT_EQ(rules[i].AtLevel, rows[i].level) << "rule " << i;
        }
    };
    // The order within a kind counts, as rules are tried from first to last: Death comes before
    // Unconsciousness when one blow brings both.
    expectRules(GenericRules[Phys], {{FindEffect<Death>(), 5},
                                     {FindEffect<Unconsciousness>(), 25},
                                     {FindEffect<Wounded>(), 50}});
    expectRules(GenericRules[Psy],
                {{FindEffect<Unconsciousness>(), 30}, {FindEffect<Confused>(), 50}});
    expectRules(GenericRules[Will], {{FindEffect<Panic>(), 5}});

    struct BuiltIn {
        const char* name;
        const char* action;
        int kind;
        int chance;
        RuleRow rule;
    };
    // The order is that of the table, which other tests index. The chances add up to 46, the total
    // weight when the files add no names.
    const BuiltIn builtIns[] = {
        {"Fire", "burned with fire", Phys, 10, {FindEffect<RestoreMind>(), 100}},
        {"Radiation", "irradiated", Phys, 10, {FindEffect<Doomed>(), 40}},
        {"Fungus", "affected by fungi spores", Psy, 2, {FindEffect<Doomed>(), 20}},
        {"Ooze", "splashed by ooze", Phys, 2, {FindEffect<Mutated>(), 40}},
        {"Explosion", "hit by explosion", Phys, 20, {FindEffect<Confused>(), 70}},
        {"Ultrasonic", " shocked with a ultrasonic", Psy, 2, {FindEffect<Panic>(), 70}},
    };
    ASSERT_EQ(AllElements.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(builtIns[i].name);
        EXPECT_EQ(AllElements[i]->name, builtIns[i].name);
        EXPECT_EQ(AllElements[i]->action, builtIns[i].action);
        EXPECT_EQ(AllElements[i]->DamageType, builtIns[i].kind);
        EXPECT_EQ(AllElements[i]->Chance, builtIns[i].chance);
        expectRules(AllElements[i]->Rules, {builtIns[i].rule});
    }

    ASSERT_NE(ZombieBite, nullptr);
    EXPECT_EQ(ZombieBite->name, "Zombie bite");
    EXPECT_EQ(ZombieBite->action, "biten to the blood");
    EXPECT_EQ(ZombieBite->Chance, 0);
    expectRules(ZombieBite->Rules, {{FindEffect<Zombification>(), 100}});
    ASSERT_NE(MonsterBite, nullptr);
    EXPECT_EQ(MonsterBite->name, "bite");
    EXPECT_EQ(MonsterBite->action, "biten by a monster");
    EXPECT_EQ(MonsterBite->DamageType, Phys);
    EXPECT_EQ(MonsterBite->Chance, 2);
    // The bite's single rule is random, so only its limits can be checked: a level from 20 to 79,
    // and never Panic, which weighs 0 in the draw.
    ASSERT_EQ(MonsterBite->Rules.size(), 1u);
    EXPECT_NE(MonsterBite->Rules[0].effect, FindEffect<Panic>());
    EXPECT_GE(MonsterBite->Rules[0].AtLevel, 20);
    EXPECT_LT(MonsterBite->Rules[0].AtLevel, 80);
}

TEST_F(ElementWorld, CompoundsPairEveryFirstWordWithEverySecondInFileOrder) {
    BuildElements({"Pale", "Humming"}, {"dust", "gel", ""}, {"Void frost"});
    std::vector<std::string> names;
    std::vector<int> chances;
    for (size_t i = 6; i < AllElements.size(); ++i) {
        names.push_back(AllElements[i]->name);
        chances.push_back(AllElements[i]->Chance);
    }
    // An empty second word counts as a word, so it gives names that end in the blank. Full names
    // come after the compounds and weigh 2 instead of 1.
    EXPECT_EQ(names, (std::vector<std::string>{"Pale dust", "Pale gel", "Pale ", "Humming dust",
                                               "Humming gel", "Humming ", "Void frost"}));
    EXPECT_EQ(chances, (std::vector<int>{1, 1, 1, 1, 1, 1, 2}));
    for (size_t i = 6; i < AllElements.size(); ++i) {
        EXPECT_EQ(AllElements[i]->action, " hit by " + AllElements[i]->name);
        EXPECT_GE(AllElements[i]->Rules.size(), 1u);
        EXPECT_LE(AllElements[i]->Rules.size(), 2u);
    }

    BuildElements({"Pale", "Humming"}, {}, {});
    EXPECT_EQ(AllElements.size(), 6u) << "no second words, no compounds; the old table is gone";
}

TEST_F(ElementWorld, RandomElementFollowsTheChances) {
    // Only the six built-ins are left, so 4600 draws give 100 for each point of weight and about
    // 2000 explosions. The margin of 200 is near six standard deviations.
    BuildElements({}, {}, {});
    int explosions = 0;
    for (int i = 0; i < 4600; ++i) {
        Element* element = RandomElement();
        ASSERT_NE(element, nullptr);
        explosions += element->name == "Explosion";
    }
    // Explosion weighs 20 of 46.
    EXPECT_GT(explosions, 1800);
    EXPECT_LT(explosions, 2200);
}

// Runs in a scratch folder holding the element files a test writes.
class ElementFiles : public testing::Test {
  protected:
    void SetUp() override {
        // The elements' rules point to effects, so the registry has to be filled before
        // InitElements runs.
        InitEffects();
        home = std::filesystem::current_path();
        // The process number keeps test programs that run at the same time out of each other's
        // folder.
        scratch = std::filesystem::temp_directory_path() /
                  ("korvalis-elements-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        std::filesystem::current_path(scratch);
    }
    void TearDown() override {
        // Going back comes first, so that the folder being removed is not the current one and
        // later tests find their files by relative path.
        std::filesystem::current_path(home);
        std::filesystem::remove_all(scratch);
    }
    static void Write(const std::string& name, const std::string& text) {
        // Binary mode writes CR LF and other bytes as given. The stream is a temporary, so the
        // file is closed at the end of the statement, before anything reads it.
        std::ofstream(name, std::ios::binary) << text;
    }
    std::filesystem::path home, scratch;
};

TEST_F(ElementFiles, ReadsLinesByteForByte) {
    Write("elements1.txt", "Crimson\r\n Ionized\n");
    Write("elements2.txt", "plasma");
    Write("elements.txt", "");
    SeedRandom(kSeed);
    InitElements();
    // Two first words, one second word and no full names: 6 + 2 * 1 + 0 = 8. The word plasma
    // counts although no line end follows it.
    ASSERT_EQ(AllElements.size(), 8u);
    EXPECT_EQ(AllElements[6]->name, "Crimson plasma");
    EXPECT_EQ(AllElements[7]->name, " Ionized plasma");
}

// CR LF ends a line as LF does and a byte-order mark is no part of the first name; a carriage
// return alone ends nothing and is refused where it stands.
TEST_F(ElementFiles, LinesEndInLfOrCrLfAfterAnyByteOrderMark) {
    // The literal is split because a hex escape takes in all hex digits that follow, and the C of
    // Crimson is one.
    Write("elements1.txt", "\xEF\xBB\xBF"
                           "Crimson\r\n");
    Write("elements2.txt", "plasma\r\n");
    Write("elements.txt", "Void frost");
    SeedRandom(kSeed);
    InitElements();
    ASSERT_EQ(AllElements.size(), 8u);
    EXPECT_EQ(AllElements[6]->name, "Crimson plasma");
    EXPECT_EQ(AllElements[7]->name, "Void frost");
    Write("elements.txt", "Void frost\r");
    try {
        InitElements();
        ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "elements.txt:1:11: carriage return without a line feed: lines "
                                   "end in LF or CR LF");
    }
}

// The table grows with the product of the part files and every name is logged whole: what would
// cost the game its memory, or overflow the log's line, is refused by its file and line.
TEST_F(ElementFiles, TheTableIsBoundedInCountAndLength) {
    auto lines = [](size_t count, size_t length) {
        std::string text;
        for (size_t i = 0; i < count; ++i) text += std::string(length, 'x') + "\n";
        return text;
    };
    struct Case {
        const char* what;
        std::string first, second, names;
        std::string error; // empty: accepted
    };
    const Case cases[] = {
        {"the longest parts and names", lines(2, 20), lines(2, 20) + "y", lines(2, 41), ""},
        {"256 by 256 compounds", lines(256, 1), lines(256, 1), "Fog\n", ""},
        {"a part of 21", "Pale\n" + std::string(21, 'x'), "dust\n", "",
         "elements1.txt:2: name part too long: 21 characters, at most 20 fit the log's line in a "
         "compound"},
        {"a name of 42", "Pale\n", "dust\n", lines(3, 41) + std::string(42, 'x'),
         "elements.txt:4: element name too long: 42 characters, at most 41 fit the log's line"},
        {"256 by 257 compounds", lines(256, 1), lines(257, 1), "",
         "elements2.txt:257: too many compound names: 256 first words (elements1.txt) by 257 "
         "second words make more than 65536"},
        {"4 000-character parts", lines(1024, 4000).substr(0, 4000), lines(1, 4000), "",
         "elements1.txt:1: name part too long: 4000 characters, at most 20 fit the log's line in "
         "a compound"},
        {"65 537 parts", lines(65537, 1), "", "",
         "elements1.txt:65537: too many parts: more than 65536"},
        {"4 097 names", "", "", lines(4097, 1),
         "elements.txt:4097: too many names: more than 4096"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("elements1.txt", c.first);
        Write("elements2.txt", c.second);
        Write("elements.txt", c.names);
        try {
            InitElements();
            // Reached only when InitElements took the files, so a row that expects an error fails
            // here if none was thrown.
            EXPECT_EQ(c.error, "");
        } catch (const DataError& error) {
            EXPECT_EQ(error.what(), c.error);
        }
    }
}

TEST_F(ElementFiles, AMissingFileIsNamedInTheError) {
    for (const char* missing : {"elements1.txt", "elements2.txt", "elements.txt"}) {
        SCOPED_TRACE(missing);
        for (const char* name : {"elements1.txt", "elements2.txt", "elements.txt"})
            Write(name, "Pale\n");
        std::filesystem::remove(missing);
        try {
            InitElements();
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            // The search cannot match the wrong file, since elements.txt is not contained in
            // elements1.txt or elements2.txt.
            EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
        }
    }
}

TEST(ElementDataFiles, ShippedFilesGiveEnoughNames) {
    // The paths are relative, so the test program has to be started in the folder that holds the
    // shipped files.
    const auto first = SplitLines(ReadWholeFile("./elements1.txt"), true);
    const auto second = SplitLines(ReadWholeFile("./elements2.txt"), true);
    const auto names = SplitLines(ReadWholeFile("./elements.txt"), true);
    EXPECT_GE(first.size(), 10u);
    EXPECT_GE(second.size(), 10u);
    EXPECT_GE(names.size(), 12u);
    InitEffects();
    InitElements();
    // InitElements has to find the same lines as the splitting above. At the smallest sizes
    // allowed here that makes 6 + 10 * 10 + 12 = 118 elements.
    EXPECT_EQ(AllElements.size(), 6 + first.size() * second.size() + names.size());
}

} // namespace
