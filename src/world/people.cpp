// The persons of the station with their likings, their names and professions, and the chosen crew.
#include "people.h"

#include "damage.h"
#include "datafile.h"
#include "meta.h"
#include "profession.h"

#include <algorithm>
#include <memory>

// Makes random persons, ranks them by how they stand with the player and works out who would come
// along. InitNames has to run first, since NewPerson draws a name and a profession from the lists
// it fills. NewPerson ties each newcomer to everybody already in AllPeople by one liking that
// holds both ways; the ranking, the liked and hated lists and the verdict all read those numbers.
// AllPeople and Classes hold bare pointers into two private stores. ForgetPeople ends the persons,
// while names and professions last into the next game.
const char* const SexNames[2] = {"Male", "Female"};

std::vector<Man*> AllPeople;
Man* PlayerGuy = nullptr;
std::vector<Man*> Crew;
std::vector<std::string> AllNames[2];
std::vector<Profession*> Classes;

namespace {
// Every person of the current game. Each likes every other, so a game's persons cost the square
// of those met: the game's end frees them, once nothing of it (its planet, its crew) is left.
std::vector<std::unique_ptr<Man>> personStore;
std::vector<std::unique_ptr<Profession>> professionStore;

void CreateProfessions() {
    // Persons point at these; a second load keeps the instances they already use.
    if (!professionStore.empty()) return;
    // The order here is the order of Classes, so it decides which profession a given draw in
    // NewPerson yields.
    professionStore.push_back(std::make_unique<Medic>());
    professionStore.push_back(std::make_unique<Scientist>());
    professionStore.push_back(std::make_unique<Marine>());
    professionStore.push_back(std::make_unique<None>());
    professionStore.push_back(std::make_unique<Psychologist>());
    for (auto& profession : professionStore) Classes.push_back(profession.get());
}

std::vector<std::string> LoadNames(const std::string& path, const std::string& shownName) {
    return ParseNames(ReadWholeFile(path, shownName), shownName);
}
} // namespace

// --- persons ---

Man* NewPerson() {
    auto person = std::make_unique<Man>();
    Man* P = person.get();
    P->Sex = dice(1, 1) == 1 ? static_cast<int32_t>(TSex::Man) : static_cast<int32_t>(TSex::Woman);
    P->name = GenName(static_cast<TSex>(P->Sex));
    P->Favorited = false;
    P->beauty = uniform(0, 75);
    P->age = uniform(19, 47);
    KORVALIS_CHECK(!Classes.empty(), "a person is created before the professions exist");
    // Used as an index, the draw must stay below the size, so this counts on uniform leaving out
    // its upper bound.
    P->Class = Classes[uniform(0, static_cast<int>(Classes.size()))];
    P->dead = false;
    // The newcomer is not in AllPeople yet, so nobody gets a liking for themselves, and LikeOf
    // fails its check when asked for one.
    for (Man* other : AllPeople) {
        const int32_t liking = uniform(0, 75);
        P->Like[other] = liking;
        other->Like[P] = liking;
    }
    P->MaxHealth[Phys] = uniform(50, 100);
    P->MaxHealth[Psy] = uniform(50, 100);
    P->MaxHealth[Will] = uniform(50, 100);
    personStore.push_back(std::move(person));
    AllPeople.push_back(P);
    // Sorting comes after the likings are set, because rate looks up the newcomer's liking for the
    // player.
    P->Resort();
    return P;
}

int32_t Man::LikeOf(const Man* P) const {
    auto found = Like.find(P);
    KORVALIS_CHECK(found != Like.end(), name + " has no liking for " + (P ? P->name : "nobody"));
    return found->second;
}

// Sorts the shared list, not anything of this person's. A change to dead, Favorited or PlayerGuy
// shows in the order only after another call, and persons of equal rate may land in any order.
void Man::Resort() {
    std::sort(AllPeople.begin(), AllPeople.end(),
              [](const Man* a, const Man* b) { return a->rate() > b->rate(); });
}

std::string Man::himher() const { return Sex == static_cast<int32_t>(TSex::Woman) ? "her" : "him"; }

std::string Man::desc() const { return (Favorited ? "*" : "") + name + "(" + Class->name() + ")"; }

std::string Man::FullDesc() const {
    std::string text;
    text += "Name: " + name + "\n";
    text += std::string("Sex: ") + SexNames[Sex == static_cast<int32_t>(TSex::Woman)] + "\n";
    text += std::string("Look: ") + (beauty > 50 ? "Beautiful" : "Ugly") + "\n";
    text += "Age: " + std::to_string(age) + "\n";
    text += "Class: " + Class->name() + "\n";
    text += "\n";
    // The doubled percent signs stay doubled in the returned text; a printf-style printer turns
    // each pair into one.
    text += "Phys.health: " + std::to_string(MaxHealth[Phys]) + "%%\n";
    text += "Psy.health: " + std::to_string(MaxHealth[Psy]) + "%%\n";
    text += "Willpower: " + std::to_string(MaxHealth[Will]) + "%%\n";
    text += "\n";
    if (this != PlayerGuy) text += "Relation to you: " + std::to_string(LikeOf(PlayerGuy)) + "%%\n";
    return text;
}

int32_t Man::rate() const {
    // Tested before Favorited, so a dead favourite sinks to the end instead of leading the list.
    if (dead) return -1000;
    if (Favorited) return 1000;
    // Before the game's own person exists (the very first person) there is nobody to like.
    if (this == PlayerGuy || PlayerGuy == nullptr) return 0;
    return LikeOf(PlayerGuy);
}

std::string Man::ListNames(const std::function<bool(const Man*)>& predicate) const {
    std::string names;
    // The test against this must come before the predicate, which would otherwise ask for a liking
    // of oneself. Each name brings its own ", ", so the text ends in one, and is empty when nobody
    // fits.
    for (const Man* P : AllPeople)
        if (!P->dead && P != this && predicate(P))
            names += (P == PlayerGuy ? std::string("You") : P->name) + ", ";
    return names;
}

// Likings from 20 to 50 count as neither liked nor hated.
bool Man::Likes(const Man* P) const { return LikeOf(P) > 50; }
bool Man::Hates(const Man* P) const { return LikeOf(P) < 20; }

std::string Man::Hated() const {
    return ListNames([this](const Man* P) { return Hates(P); });
}

std::string Man::Liked() const {
    return ListNames([this](const Man* P) { return Likes(P); });
}

float Man::AvgLike(const std::vector<Man*>& list) const {
    if (list.empty()) return EMPTY_CREW_LIKING;
    float sum = 0;
    for (const Man* P : list) sum += static_cast<float>(LikeOf(P));
    return sum / static_cast<float>(list.size());
}

JoinVerdict Man::Verdict(const std::vector<Man*>& crew) const {
    JoinVerdict verdict;
    verdict.LikesYou = LikeOf(PlayerGuy);
    verdict.LikesCrew = AvgLike(crew);
    // The sum must exceed the threshold, not just reach it: with an empty crew a liking of 40
    // gives 40 + 30 = 70 and a refusal, 41 gives 71 and a yes.
    verdict.WillJoin = static_cast<float>(verdict.LikesYou) + verdict.LikesCrew > AGREE_THRESHOLD;
    return verdict;
}

bool Man::Agree(const std::vector<Man*>& crew) const { return Verdict(crew).WillJoin; }

std::vector<std::string> ParseNames(const std::string& text, const std::string& fileName) {
    const std::string checked = CheckedText(text, fileName);
    if (checked.empty()) ThrowDataError(fileName, "no names (the file is empty)");
    std::vector<std::string> names = SplitLines(checked, true);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].find_first_not_of(' ') == std::string::npos)
            ThrowDataError(fileName, static_cast<int>(i) + 1,
                           "blank name: every line must give a name");
        // Eleven characters still pass, twelve throw; the index goes up by one because reported
        // lines count from 1.
        if (names[i].size() > MAX_NAME_LENGTH)
            ThrowDataError(fileName, static_cast<int>(i) + 1,
                           "name too long: " + std::to_string(names[i].size()) +
                               " characters, the screens show at most " +
                               std::to_string(MAX_NAME_LENGTH));
    }
    return names;
}

void InitNames() {
    // Both files are read before either list is replaced, so an error in the second leaves the
    // earlier names whole.
    std::vector<std::string> men = LoadNames("./mennames.dat", "mennames.dat");
    std::vector<std::string> women = LoadNames("./womennames.dat", "womennames.dat");
    AllNames[static_cast<int>(TSex::Man)] = std::move(men);
    AllNames[static_cast<int>(TSex::Woman)] = std::move(women);
    CreateProfessions();
}

std::string GenName(TSex sex) {
    const std::vector<std::string>& names = AllNames[static_cast<int>(sex)];
    KORVALIS_CHECK(!names.empty(), std::string("no ") + SexNames[static_cast<int>(sex)] +
                                       " names loaded to name a new person");
    // Names are drawn with repeats, so two persons can share one; tell them apart by pointer.
    return names[uniform(0, static_cast<int>(names.size()))];
}

std::string NameList(const std::vector<const Man*>& persons) {
    if (persons.empty()) return "nobody";
    std::string names;
    for (const Man* P : persons) names += (names.empty() ? "" : ", ") + P->name;
    return names;
}

Man* RandomMan() { return AllPeople[uniform(0, static_cast<int>(AllPeople.size()) - 1)]; }

bool InCrew(const Man* P) { return std::find(Crew.begin(), Crew.end(), P) != Crew.end(); }

void ForgetPeople() {
    // The bare pointers go before the store frees what they point at. Any Man pointer kept
    // elsewhere dangles once this returns.
    AllPeople.clear();
    PlayerGuy = nullptr;
    // The chosen crew of an earlier game must not come along into this one.
    Crew.clear();
    personStore.clear();
}
