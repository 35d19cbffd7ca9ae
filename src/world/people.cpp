// The persons of the station with their likings, the calendar, money and the flights on offer.
#include "people.h"

#include "damage.h"
#include "datafile.h"
#include "events.h"
#include "expedition.h"
#include "gamerecord.h"
#include "gamestate.h"
#include "messages.h"
#include "meta.h"
#include "profession.h"

#include <algorithm>
#include <cstdio>

using namespace std::chrono;

const char* const SexNames[2] = {"Male", "Female"};

std::vector<Man*> AllPeople;
Man* PlayerGuy = nullptr;
std::vector<Man*> Crew;
std::vector<std::string> AllNames[2];
std::vector<Profession*> Classes;

int32_t money = 0;
int32_t GlobalUID = 12345;
std::vector<std::shared_ptr<Flight>> AllFlights;

namespace {
// Every game starts on the same morning.
constexpr Clock GameStart = sys_days{2028y / September / 27} + 7h + 0min + 22s;

// Every person of the current game. Each likes every other, so a game's persons cost the square
// of those met: a game's end frees them, once nothing of it (its planet, its crew) is left.
std::vector<std::unique_ptr<Man>> personStore;
std::vector<std::unique_ptr<Profession>> professionStore;

void ForgetGame() {
    AllPeople.clear();
    AllFlights.clear();
    PlayerGuy = nullptr;
    // The chosen crew of an earlier game must not come along into this one.
    Crew.clear();
    personStore.clear();
}

void CreateProfessions() {
    // Persons point at these; a second load keeps the instances they already use.
    if (!professionStore.empty()) return;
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

Clock Day = GameStart;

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
    P->Class = Classes[uniform(0, static_cast<int>(Classes.size()))];
    P->dead = false;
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
    P->Resort();
    return P;
}

int32_t Man::LikeOf(const Man* P) const {
    auto found = Like.find(P);
    KORVALIS_CHECK(found != Like.end(), name + " has no liking for " + (P ? P->name : "nobody"));
    return found->second;
}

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
    text += "Phys.health: " + std::to_string(MaxHealth[Phys]) + "%%\n";
    text += "Psy.health: " + std::to_string(MaxHealth[Psy]) + "%%\n";
    text += "Willpower: " + std::to_string(MaxHealth[Will]) + "%%\n";
    text += "\n";
    if (this != PlayerGuy) text += "Relation to you: " + std::to_string(LikeOf(PlayerGuy)) + "%%\n";
    return text;
}

int32_t Man::rate() const {
    if (dead) return -1000;
    if (Favorited) return 1000;
    // Before the game's own person exists (the very first person) there is nobody to like.
    if (this == PlayerGuy || PlayerGuy == nullptr) return 0;
    return LikeOf(PlayerGuy);
}

std::string Man::ListNames(const std::function<bool(const Man*)>& predicate) const {
    std::string names;
    for (const Man* P : AllPeople)
        if (!P->dead && P != this && predicate(P))
            names += (P == PlayerGuy ? std::string("You") : P->name) + ", ";
    return names;
}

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
        if (names[i].size() > MAX_NAME_LENGTH)
            ThrowDataError(fileName, static_cast<int>(i) + 1,
                           "name too long: " + std::to_string(names[i].size()) +
                               " characters, the screens show at most " +
                               std::to_string(MAX_NAME_LENGTH));
    }
    return names;
}

void InitNames() {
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
    return names[uniform(0, static_cast<int>(names.size()))];
}

std::string NameList(const std::vector<const Man*>& persons) {
    if (persons.empty()) return "nobody";
    std::string names;
    for (const Man* P : persons) names += (names.empty() ? "" : ", ") + P->name;
    return names;
}

Man* RandomMan() { return AllPeople[uniform(0, static_cast<int>(AllPeople.size()) - 1)]; }

// --- calendar ---

std::string DateText(Clock t) {
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_days date = floor<days>(t);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> time{t - date};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%s-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  months[static_cast<unsigned>(ymd.month()) - 1], static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string DurationText(seconds d) {
    if (d < seconds::zero()) return "-" + DurationText(-d);
    struct Unit {
        seconds length;
        const char* plural;
        const char* singular;
    };
    static const Unit units[] = {{weeks(1), "weeks", "week"},
                                 {days(1), "days", "day"},
                                 {hours(1), "hours", "hour"},
                                 {minutes(1), "minutes", "minute"},
                                 {seconds(1), "seconds", "second"}};
    std::vector<std::string> items;
    for (const Unit& unit : units) {
        const auto count = d / unit.length;
        d -= count * unit.length;
        if (count != 0)
            items.push_back(std::to_string(count) + " " +
                            (count == 1 ? unit.singular : unit.plural));
    }
    if (items.empty()) return "0 hnsecs";
    if (items.size() == 1) return items[0];
    if (items.size() == 2) return items[0] + " and " + items[1];
    std::string text;
    for (size_t i = 0; i + 1 < items.size(); ++i) text += items[i] + ", ";
    return text + "and " + items.back();
}

// --- a game's life on the station ---

void NewGame() {
    // The last game's planet goes first: its crew members point at the persons freed next.
    ResetExpedition();
    ForgetGame();
    BeginGame();
    PlayerGuy = NewPerson();
    PlayerGuy->name = "You";
    const int persons = uniform(3, 5);
    for (int i = 0; i < persons - 1; ++i) NewPerson();
    money = 3700;
    Day = GameStart;
    StartRecord();
    const int flights = uniform(3, 5);
    for (int i = 0; i < flights - 1; ++i) NewFlight();
    GameEvent started{GameEventKind::GameStarted};
    started.Amount = money;
    RaiseGameEvent(started);
    Messages().MarkGameStart();
    Log("You arrived to Quorvane station");
}

namespace {
bool Departed(const std::shared_ptr<Flight>& flight) { return flight->Liftoff < Day; }
} // namespace

bool InCrew(const Man* P) { return std::find(Crew.begin(), Crew.end(), P) != Crew.end(); }

void LaunchDueFlights() {
    for (const auto& flight : AllFlights) {
        if (!Departed(flight)) continue;
        Log(flight->desc() + " was launched (without you)");
        RaiseGameEvent(GameEventKind::FlightMissed);
        if (PlayerGuy) PlayerGuy->MaxHealth[Will] -= 1;
    }
    DropDepartedFlights();
}

void DropDepartedFlights() { std::erase_if(AllFlights, Departed); }

void SpendHours(int64_t hours) {
    // A game lost on the way (the money gone at midnight, the player's own person left) has no
    // more hours.
    for (int64_t i = 0; i < hours && GameGoesOn(); ++i) {
        Day += 1h;
        if (hh_mm_ss<seconds>{Day - floor<days>(Day)}.hours() == 0h) OneDay(false);
        if (!GameGoesOn()) return;
        LaunchDueFlights();
    }
}

void OneDay(bool Fast, bool PlayerAway) {
    if (!Fast) {
        Log("The station took its daily " + std::to_string(STATION_DAILY_CHARGE) + "$");
        SpendMoney(STATION_DAILY_CHARGE);
        if (!GameGoesOn()) return;
        Log("Today: " + DateText(Day));
    }
    if (dice(1, 3) == 0) {
        Flight* flight = NewFlight();
        if (!Fast) Log(flight->desc() + " is available");
    }
    if (dice(1, 50) == 0) {
        Man* P = RandomMan();
        // On the quick days the chosen crew is away; on the flight home the player's own person
        // travels with it, or it would vanish in flight and the next return would end the game
        // for no reason the player ever saw.
        const bool away = InCrew(P) || (P == PlayerGuy && PlayerAway);
        if (!P->dead && (!Fast || !away)) {
            Log(P->name + " left Quorvane forever");
            P->dead = true;
            RaiseGameEvent(GameEventKind::PersonLeft, P);
            // Losing the player's own person ends the game at once, however it happens.
            if (P == PlayerGuy) {
                LoseGame(GameOverCause::LeftTheStation);
                return;
            }
        }
    }
    if (!Fast)
        for (Man* P : AllPeople)
            for (int32_t& health : P->MaxHealth) health += 1;
}

void SpendMoney(int32_t amount) {
    money -= amount;
    GameEvent spent{GameEventKind::MoneySpent};
    spent.Amount = amount;
    RaiseGameEvent(spent);
    if (money < MONEY_FLOOR) {
        Log("You are out of money");
        LoseGame(GameOverCause::OutOfMoney);
    } else if (money < 100) {
        Log("WARNING! Funds are low!");
    }
}

// --- flights ---

Flight* NewFlight() {
    auto flight = std::make_shared<Flight>();
    Flight* F = flight.get();
    F->uid = GlobalUID;
    GlobalUID += 1;
    switch (dice(10, 10, 10, 1)) {
    case 0:
        F->Risk = uniform(20, 40);
        F->MaxCommand = 1;
        F->RiskRate = "25%%";
        break;
    case 1:
        F->Risk = uniform(20, 80);
        F->MaxCommand = 3;
        F->RiskRate = "50%%";
        break;
    case 2:
        F->Risk = uniform(40, 110);
        F->MaxCommand = 5;
        F->RiskRate = "75%%";
        break;
    default:
        F->Risk = 100;
        F->MaxCommand = 10;
        F->RiskRate = "100%%";
        break;
    }
    F->Liftoff = Day + days(uniform(2, 10));
    AllFlights.push_back(std::move(flight));
    std::sort(AllFlights.begin(), AllFlights.end(),
              [](const auto& a, const auto& b) { return a->Risk < b->Risk; });
    return F;
}

std::string Flight::desc() const { return "Flight " + std::to_string(uid); }

std::string Flight::FullDesc() const {
    std::string text;
    text += "Flight number " + std::to_string(uid) + "\n";
    text += "Departure: " + DateText(Liftoff) + "\n";
    text += "  (in " + DurationText(Liftoff - Day) + ")\n";
    text += "Crew size: " + std::to_string(MaxCommand) + "\n";
    text += "Risk: " + RiskRate + "\n";
    return text;
}

void ResetPeople() {
    ForgetGame();
    BeginGame();
    money = 0;
    Day = GameStart;
    StartRecord();
}
