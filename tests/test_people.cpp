// Persons: the name files, creation and its draw order, sorting by rate, the description cards,
// likings and who agrees to come along.
#include "datafile.h"
#include "game.h"
#include "log_capture.h"
#include "meta.h"
#include "people.h"
#include "profession.h"
#include "ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// SetUp reseeds with this before each PeopleTest body and the fixture's trace prints it, so a
// failure that depends on the draws can be repeated.
constexpr uint32_t kSeed = 1234567;

// What AllNames must hold after LoadTestNames, in file order. The draw-order test also relies on
// the sizes, 2 men and 3 women, so change these lists, the files and those bounds together.
const std::vector<std::string> kMen = {"Adam Ash", "Bert Bo"};
const std::vector<std::string> kWomen = {"Cara Cole", "Eve", "Dana"};

// Binary mode puts carriage returns and zero bytes on disk unchanged. Writing the same name again
// replaces the earlier file.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs InitNames in a folder of its own holding exactly the given name files.
class NameFolder {
  public:
    // The process id keeps test processes running side by side apart, but two NameFolders alive in
    // one process would share, and wipe, the same folder. A folder left by an aborted run is
    // removed first.
    NameFolder()
        : dir(fs::path(testing::TempDir()) / ("korvalis_names_" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~NameFolder() { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) { WriteFile(dir / name, text); }
    // InitNames takes no path and reads from the working directory, so that is switched for the
    // call and put back on both ways out. Otherwise later tests would run inside a folder the
    // destructor deletes.
    void Load() {
        const fs::path home = fs::current_path();
        fs::current_path(dir);
        try {
            InitNames();
        } catch (...) {
            fs::current_path(home);
            throw;
        }
        fs::current_path(home);
    }
    // Turns a DataError into its text, and success into a text no expected message equals. Other
    // exceptions pass through and fail the test.
    std::string Error() {
        try {
            Load();
        } catch (const DataError& e) {
            return e.what();
        }
        return "no error";
    }

  private:
    fs::path dir;
};

void LoadTestNames() {
    NameFolder folder;
    // Windows line ends and a last line without its line feed count.
    folder.Write("mennames.dat", "Adam Ash\r\nBert Bo\n");
    folder.Write("womennames.dat", "Cara Cole\nEve\nDana");
    folder.Load();
}

// People, the player and the name lists are global, so the game is reset on both sides of a test.
// Seeding comes last in SetUp, so that no draw made while resetting can shift the test's sequence.
class PeopleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadTestNames();
        ResetGame();
        SeedRandom(kSeed);
    }
    void TearDown() override { ResetGame(); }
    // As a member the trace lasts for the whole test body; a SCOPED_TRACE inside SetUp would end
    // with SetUp.
    testing::ScopedTrace trace{__FILE__, __LINE__, "seed " + std::to_string(kSeed)};
    LogCapture log{200};
};

// A game's own person and n others with the given likings for the player.
std::vector<Man*> Cast(std::initializer_list<int> likingsForPlayer) {
    // The player must exist first: each later person then has a liking for him to overwrite. Only
    // that direction is set; his own liking for them keeps its drawn value.
    PlayerGuy = NewPerson();
    PlayerGuy->name = "You";
    std::vector<Man*> others;
    for (int liking : likingsForPlayer) {
        Man* P = NewPerson();
        P->Like[PlayerGuy] = liking;
        others.push_back(P);
    }
    // Reorders AllPeople by the likings just set. The returned vector keeps creation order, so
    // p[i] still belongs to the i-th number given.
    PlayerGuy->Resort();
    return others;
}

TEST_F(PeopleTest, NameFilesGiveOneNamePerLineAndTheFiveProfessions) {
    EXPECT_EQ(AllNames[0], kMen);
    EXPECT_EQ(AllNames[1], kWomen);
    std::vector<std::string> names;
    // The order matters elsewhere: Classes[0] is used as the doctor, and creation draws an index
    // from 0 to 4.
    for (Profession* p : Classes) names.push_back(p->name());
    EXPECT_EQ(names, (std::vector<std::string>{"doctor", "scientist", "marine", "ordinary",
                                               "psychologist"}));
    const std::vector<Profession*> before = Classes;
    LoadTestNames();
    EXPECT_EQ(Classes, before) << "a second load keeps the instances persons point at";
}

TEST(NameFileErrors, MissingOrEmptyFileIsADataErrorNamingIt) {
    NameFolder folder;
    folder.Write("womennames.dat", "Cara\n");
    // rfind from position 0 tests for a prefix, so whatever the message adds after the mode is
    // left open.
    EXPECT_EQ(folder.Error().rfind("mennames.dat: cannot open for reading (mode \"r\")", 0), 0u);
    folder.Write("mennames.dat", "");
    EXPECT_EQ(folder.Error(), "mennames.dat: no names (the file is empty)");
    folder.Write("mennames.dat", "Adam\n");
    folder.Write("womennames.dat", "");
    EXPECT_EQ(folder.Error(), "womennames.dat: no names (the file is empty)");
    // A lone line feed is one blank line, not an empty file, hence the different message.
    folder.Write("womennames.dat", "\n");
    EXPECT_EQ(folder.Error(), "womennames.dat:1: blank name: every line must give a name");
}

// A name is drawn one glyph a byte in lists that show at most MAX_NAME_LENGTH characters.
TEST(NameFileErrors, NamesTheFontOrTheListsCannotShowAreRefusedByLine) {
    struct Case {
        std::string text, expected; // the error, or the first name when accepted
        bool accepted = false;
    };
    // The split literals stop the hex escape from swallowing the A of Ann. Eleven letters pass
    // with CR LF, so the CR is not counted. Columns count characters: the two bytes C3 A9 are
    // reported as the single U+00E9 at column 4. The zeros need the counted constructor, since a
    // plain literal would end at the first one.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "Ann Lee\n",
         "Ann Lee", true},
        {std::string(11, 'x') + "\r\n", std::string(11, 'x'), true},
        {"Ann\n" + std::string(12, 'x') + "\n",
         "mennames.dat:2: name too long: 12 characters, the screens show at most 11"},
        {"Ann\nRen\xC3\xA9 Roy\n",
         "mennames.dat:2:4: character U+00E9: only printable ASCII characters can be shown"},
        {"Ann\rBo\rCy\r",
         "mennames.dat:1:4: carriage return without a line feed: lines end in LF or CR LF"},
        {"\x1F\x8B\x08\x00", // gzip
         "mennames.dat:1:1: control character 0x1F: only printable ASCII characters can be shown"},
        {std::string(8, '\0'),
         "mennames.dat:1:1: control character 0x00: only printable ASCII characters can be shown"},
        {"\xEF\xBB\xBF", "mennames.dat: no names (the file is empty)"},
        // Blank lines give persons without names: empty, spaces only, a CR LF's empty line.
        {"Ann\n\nBo\n", "mennames.dat:2: blank name: every line must give a name"},
        {"Ann\nBo\n   \n", "mennames.dat:3: blank name: every line must give a name"},
        {"\r\n", "mennames.dat:1: blank name: every line must give a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const auto names = ParseNames(c.text, "mennames.dat");
            // Both branches check the flag, so a bad text let through fails just as a good one
            // refused does.
            EXPECT_TRUE(c.accepted);
            EXPECT_EQ(names.at(0), c.expected);
        } catch (const DataError& e) {
            EXPECT_FALSE(c.accepted);
            EXPECT_EQ(e.what(), c.expected);
        }
    }
}

TEST_F(PeopleTest, NewPersonsDrawWithinTheirRangesAndLikeEachOtherEqually) {
    for (int i = 0; i < 300; ++i) NewPerson();
    for (const Man* P : AllPeople) {
        const auto& names = AllNames[P->Sex];
        EXPECT_NE(std::find(names.begin(), names.end(), P->name), names.end()) << P->name;
        // The limits are the inclusive ends of half-open draws: uniform(19, 47) gives 19 to 46,
        // uniform(0, 75) gives 0 to 74 and uniform(50, 100) gives 50 to 99.
        EXPECT_GE(P->age, 19);
        EXPECT_LE(P->age, 46);
        EXPECT_GE(P->beauty, 0);
        EXPECT_LE(P->beauty, 74);
        for (int32_t health : P->MaxHealth) {
            EXPECT_GE(health, 50);
            EXPECT_LE(health, 99);
        }
        EXPECT_EQ(P->Like.size(), AllPeople.size() - 1);
        EXPECT_EQ(P->Like.count(P), 0u);
        for (auto [other, liking] : P->Like) {
            // One draw serves both directions of a pair, so fresh likings are mutual.
            EXPECT_EQ(other->LikeOf(P), liking);
            EXPECT_GE(liking, 0);
            EXPECT_LE(liking, 74);
        }
        EXPECT_FALSE(P->dead || P->Favorited);
    }
}

// The same seed is played twice, once through NewPerson and once by hand. A draw added, dropped or
// moved in creation shifts the ones after it. The first person is made before reseeding, so that
// the second draws exactly one liking, between class and health.
TEST_F(PeopleTest, CreationDrawsInItsFixedOrder) {
    Man* first = NewPerson();
    SeedRandom(99);
    Man* second = NewPerson();
    SeedRandom(99);
    // A 1 makes a man, stored as Sex 0, and a 0 makes a woman, stored as Sex 1; Sex is also the
    // index into AllNames.
    const int sexIndex = dice(1, 1);
    const int nameIndex = uniform(0, sexIndex == 1 ? 2 : 3);
    const int beauty = uniform(0, 75);
    const int age = uniform(19, 47);
    const int classIndex = uniform(0, 5);
    const int liking = uniform(0, 75);
    const int phys = uniform(50, 100);
    const int psy = uniform(50, 100);
    const int will = uniform(50, 100);
    EXPECT_EQ(second->Sex, sexIndex == 1 ? 0 : 1);
    EXPECT_EQ(second->name, (sexIndex == 1 ? kMen : kWomen)[nameIndex]);
    EXPECT_EQ(second->beauty, beauty);
    EXPECT_EQ(second->age, age);
    EXPECT_EQ(second->Class, Classes[classIndex]);
    EXPECT_EQ(second->LikeOf(first), liking);
    EXPECT_EQ(first->LikeOf(second), liking);
    EXPECT_EQ(second->MaxHealth[0], phys);
    EXPECT_EQ(second->MaxHealth[1], psy);
    EXPECT_EQ(second->MaxHealth[2], will);
}

TEST_F(PeopleTest, RateOrdersFavouritesLikingsPlayerThenTheGone) {
    std::vector<Man*> p = Cast({30, 0, -5, 60, 10});
    p[4]->Favorited = true; // liking 10, but a favourite
    p[3]->Favorited = true; // a dead favourite sorts last
    p[3]->dead = true;
    // Any person's Resort sorts the shared AllPeople. Expected: p[4] as favourite, p[0] at 30, the
    // player and p[1] level at 0, p[2] at -5, and the dead p[3] last despite his 60.
    p[0]->Resort();
    ASSERT_EQ(AllPeople.size(), 6u);
    EXPECT_EQ(AllPeople[0], p[4]);
    EXPECT_EQ(AllPeople[1], p[0]);
    EXPECT_EQ(AllPeople[4], p[2]);
    EXPECT_EQ(AllPeople[5], p[3]);
    EXPECT_EQ(PlayerGuy->rate(), 0);
    EXPECT_EQ(p[1]->rate(), 0);
    EXPECT_TRUE((AllPeople[2] == PlayerGuy && AllPeople[3] == p[1]) ||
                (AllPeople[3] == PlayerGuy && AllPeople[2] == p[1]))
        << "the player sits level with those at 0";
}

TEST_F(PeopleTest, DescAndFullDesc) {
    std::vector<Man*> p = Cast({33});
    Man* doc = p[0];
    doc->name = "Dr 100%% %s";
    doc->Class = Classes[0];
    doc->Favorited = true;
    // Texts are compared as plain strings, so the name's percent signs must come through
    // untouched, and the doubled signs in the card below really are two characters.
    EXPECT_EQ(doc->desc(), "*Dr 100%% %s(doctor)");
    doc->Favorited = false;
    EXPECT_EQ(doc->desc(), "Dr 100%% %s(doctor)");

    doc->Sex = 1;
    doc->age = 31;
    doc->beauty = 51;
    doc->MaxHealth[0] = 77;
    doc->MaxHealth[1] = 60;
    doc->MaxHealth[2] = 99;
    EXPECT_EQ(doc->FullDesc(), "Name: Dr 100%% %s\nSex: Female\nLook: Beautiful\nAge: 31\n"
                               "Class: doctor\n\nPhys.health: 77%%\nPsy.health: 60%%\n"
                               "Willpower: 99%%\n\nRelation to you: 33%%\n");
    // Beautiful starts above 50: 51 was beautiful, 50 is not.
    doc->beauty = 50;
    EXPECT_NE(doc->FullDesc().find("Look: Ugly\n"), std::string::npos);
    EXPECT_EQ(doc->himher(), "her");

    PlayerGuy->Sex = 0;
    PlayerGuy->MaxHealth[2] = 55;
    const std::string card = PlayerGuy->FullDesc();
    EXPECT_EQ(card.find("Relation"), std::string::npos);
    const std::string ending = "Willpower: 55%%\n\n";
    ASSERT_GE(card.size(), ending.size());
    EXPECT_EQ(card.substr(card.size() - ending.size()), ending);
    EXPECT_NE(card.find("Sex: Male\n"), std::string::npos);
    EXPECT_EQ(PlayerGuy->himher(), "him");
}

TEST_F(PeopleTest, HatedAndLikedUseStrictBoundsAndSkipTheGoneAndTheAsker) {
    std::vector<Man*> p = Cast({0, 0, 0, 0, 0});
    Man* asker = p[0];
    p[1]->name = "Nineteen";
    p[2]->name = "Twenty";
    p[3]->name = "Fifty";
    p[4]->name = "FiftyOne";
    // The limits are below 20 for hated and above 50 for liked, so 20 and 50 fall in neither list
    // while 19 and 51 do.
    asker->Like[p[1]] = 19;
    asker->Like[p[2]] = 20;
    asker->Like[p[3]] = 50;
    asker->Like[p[4]] = 51;
    asker->Like[PlayerGuy] = 5;
    asker->Resort();
    // Order follows AllPeople: all the others rate 0 towards the player, so compare as sets.
    auto names = [](std::string list) {
        // Cuts one name off the front at each separator: "Nineteen, You, " gives two names and
        // leaves nothing, which also proves the trailing separator.
        std::vector<std::string> out;
        for (size_t at; (at = list.find(", ")) != std::string::npos; list.erase(0, at + 2))
            out.push_back(list.substr(0, at));
        EXPECT_TRUE(list.empty()) << "every name is followed by \", \"";
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(asker->Hated()), (std::vector<std::string>{"Nineteen", "You"}));
    EXPECT_EQ(names(asker->Liked()), std::vector<std::string>{"FiftyOne"});
    p[1]->dead = true;
    PlayerGuy->dead = true;
    EXPECT_EQ(asker->Hated(), "");
    asker->Like[p[2]] = 80;
    EXPECT_EQ(names(asker->Liked()), (std::vector<std::string>{"FiftyOne", "Twenty"}));
}

TEST_F(PeopleTest, AgreeNeedsMoreThanSeventyInFloatingPoint) {
    std::vector<Man*> p = Cast({40, 41, 35, 0, 0});
    // Without companions the average counts as 30, so a liking of 40 for the player gives exactly
    // 70, a refusal, and 41 gives 71, a yes.
    EXPECT_FLOAT_EQ(p[0]->AvgLike({}), 30.0f);
    EXPECT_FALSE(p[0]->Agree({}));
    EXPECT_TRUE(p[1]->Agree({}));
    p[2]->Like[p[3]] = 35;
    p[2]->Like[p[4]] = 36;
    // 35 and 36 average 35.5; whole-number division would give 35 and turn this yes into a
    // refusal.
    EXPECT_FLOAT_EQ(p[2]->AvgLike({p[3], p[4]}), 35.5f);
    EXPECT_TRUE(p[2]->Agree({p[3], p[4]})) << "35 + 35.5 is above 70";
    p[2]->Like[p[4]] = 35;
    EXPECT_FALSE(p[2]->Agree({p[3], p[4]})) << "35 + 35 is not";
}

TEST_F(PeopleTest, RandomManNeverPicksTheLastOfTheList) {
    Cast({10, 20});
    // One counter for each of the three persons, by place in AllPeople. Sorted by likings of 20,
    // 10 and 0, the player stands last and must stay at zero picks.
    int picks[3] = {0, 0, 0};
    for (int i = 0; i < 600; ++i) {
        Man* P = RandomMan();
        ++picks[std::find(AllPeople.begin(), AllPeople.end(), P) - AllPeople.begin()];
    }
    EXPECT_GT(picks[0], 0);
    EXPECT_GT(picks[1], 0);
    EXPECT_EQ(picks[2], 0);
}

using PeopleDeathTest = PeopleTest;

// Only a's side is erased, breaking the rule that everyone has a liking for everyone else. The
// abort happens in a child process, and the pattern leaves the source line and a's random name
// open.
TEST_F(PeopleDeathTest, MissingLikingIsABrokenInvariant) {
    Man* a = NewPerson();
    Man* b = NewPerson();
    b->name = "Stranger";
    a->Like.erase(b);
    EXPECT_DEATH(a->LikeOf(b), "people.cpp:[0-9]+: .* has no liking for Stranger");
}

} // namespace
