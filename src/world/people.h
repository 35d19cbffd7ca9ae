// The persons of the station: their likings, names and professions, and the chosen crew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Forgets every person of the game and the chosen crew; the persons themselves stay in the
// run-long store.
void ForgetPeople();
