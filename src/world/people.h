// The persons of the station, the calendar, money and flights.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Profession;

// A person comes along when their liking for the player and their average liking for the crew
// chosen so far together pass this.
constexpr float AGREE_THRESHOLD = 70.0f;

// The parts of a person's answer to coming along, as Agree weighs them.
struct JoinVerdict {
    int32_t LikesYou = 0;
    float LikesCrew = 0; // the average over the crew; an empty crew counts as EMPTY_CREW_LIKING
    bool WillJoin = false;
};
// What an empty crew counts for in AvgLike.
constexpr float EMPTY_CREW_LIKING = 30.0f;

enum class TSex : int32_t { Man = 0, Woman = 1 };
extern const char* const SexNames[2];

class Man {
  public:
    std::string name;
    bool Favorited = false;
    bool dead = false;
    int32_t Sex = 0;
    int32_t age = 0;
    int32_t beauty = 0;
    int32_t MaxHealth[3] = {0, 0, 0};
    std::unordered_map<const Man*, int32_t> Like;
    Profession* Class = nullptr;

    // A blank person; NewPerson makes the game's persons.
    Man() = default;
    virtual ~Man() = default;
    virtual void Resort();
    virtual std::string himher() const;
    virtual std::string desc() const;
    virtual std::string FullDesc() const;
    virtual int32_t rate() const;
    virtual std::string Hated() const;
    virtual std::string Liked() const;
    virtual float AvgLike(const std::vector<Man*>& list) const;
    virtual bool Agree(const std::vector<Man*>& crew) const;
    JoinVerdict Verdict(const std::vector<Man*>& crew) const;
    // The thresholds of Liked and Hated, for one other person.
    bool Likes(const Man* P) const;
    bool Hates(const Man* P) const;
    std::string ListNames(const std::function<bool(const Man*)>& predicate) const;

    // This person's liking of P; a missing entry is a broken invariant.
    int32_t LikeOf(const Man* P) const;
};

// Sorted by rate, highest first. A new game frees the persons of the last one, with its planet.
extern std::vector<Man*> AllPeople;
extern Man* PlayerGuy;
// Persons chosen to come along on the next or current expedition, the player's own person not
// counted; kept after the return.
extern std::vector<Man*> Crew;
// Whether the person is among the chosen Crew.
bool InCrew(const Man* person);
extern std::vector<std::string> AllNames[2];
extern std::vector<Profession*> Classes;

// Reads ./mennames.dat and ./womennames.dat and creates the professions. Throws DataError.
void InitNames();
// The longest name every screen shows whole; the crew selection's crew list is the narrowest, with
// a favourite psychologist's "*name(psychologist)".
constexpr size_t MAX_NAME_LENGTH = 11;
// The same from memory, for tests and fuzzers: one name per line, each of printable ASCII and at
// most MAX_NAME_LENGTH characters (CheckedText), none of them blank.
std::vector<std::string> ParseNames(const std::string& text, const std::string& fileName);
std::string GenName(TSex sex);
// "Ann Lee, Bob Ray", or "nobody".
std::string NameList(const std::vector<const Man*>& persons);
// A new random person, appended to AllPeople with likings both ways and kept in the game's store
// of people.cpp, which owns it until the next NewGame or ResetPeople.
Man* NewPerson();
Man* RandomMan();

// --- calendar, money and flights ---

using Clock = std::chrono::sys_seconds;

// What the station charges at every midnight the player spends on it.
constexpr int32_t STATION_DAILY_CHARGE = 200;
// Money below this loses the game.
constexpr int32_t MONEY_FLOOR = -1000;

extern int32_t money;
extern Clock Day;
extern int32_t GlobalUID;

class Flight {
  public:
    int32_t uid = 0;
    int32_t MaxCommand = 0;
    int32_t Risk = 0;
    std::string RiskRate;
    Clock Liftoff;

    // A blank flight; NewFlight makes the station's flights.
    Flight() = default;
    virtual ~Flight() = default;
    virtual std::string desc() const;
    virtual std::string FullDesc() const;
};

extern std::vector<std::shared_ptr<Flight>> AllFlights;

// A new random flight, added to AllFlights (kept sorted by Risk), which owns it.
Flight* NewFlight();

// "2028-Sep-27 07:00:22"
std::string DateText(Clock t);
// "1 week and 2 days", "0 hnsecs"
std::string DurationText(std::chrono::seconds d);

void NewGame();
void SpendHours(int64_t hours);
// Every flight whose departure lies before Day leaves without the player: logged, and the
// player's willpower ceiling drops by one for each.
void LaunchDueFlights();
// The same flights vanish without a word or a cost: the player was away when they left.
void DropDepartedFlights();
// The daily step. Fast days are the quick ones of waiting for a chosen flight and of the flight
// home; only on the flight home (PlayerAway) is the player's own person off the station and so
// beyond the daily departure draw.
void OneDay(bool Fast, bool PlayerAway = false);
void SpendMoney(int32_t amount);

// Frees every person and forgets every flight, and resets money, date and the flight counter's
// game state (GlobalUID is never reset). For tests and a fresh set of screens, after
// ResetExpedition.
void ResetPeople();
