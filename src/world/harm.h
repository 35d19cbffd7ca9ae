// What harmed whom: the last harm of each crew member on the planet, the cause of each fate of a
// trip, and how the player's own game ended, in the words the log, the report and the summary use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CrewMember;
class Element;
class Man;

// Where a harm came from.
enum class HarmKind {
    None,        // nothing has harmed the member yet
    Element,     // an element that struck, as a hidden trap's does
    TrapBlast,   // an exploding trap
    Fumes,       // a fumes trap's cloud
    MonsterBite, // a monster
    Bleeding,    // the wounds of the Wounded effect
};

struct Harm {
    HarmKind Kind = HarmKind::None;
    std::string Agent; // the element's name, lower case; empty for a bite or bleeding
};

// "fire", "an exploding trap's fire", "fumes of fire", "a monster's bite", "bleeding"; empty for
// no harm.
std::string HarmText(const Harm& harm);

// While one lives, the elements that strike are told to come from kind (a bite, a blast, fumes).
class HarmFrom {
  public:
    explicit HarmFrom(HarmKind kind);
    ~HarmFrom();
    HarmFrom(const HarmFrom&) = delete;
    HarmFrom& operator=(const HarmFrom&) = delete;

  private:
    HarmKind before;
};

// The element strikes victim now: its last harm becomes the element, from where HarmFrom says.
void NoteStrike(CrewMember* victim, const Element& element);
// The victim's wounds bleed.
void NoteBleeding(CrewMember* victim);

// How a harm ended a member, for the log line after the effect's own line.
enum class HarmOutcome { Killed, KnockedOut, Turned };
// "Finn Walsh: killed by fire.", and the fate's cause kept for the trip's report; empty (and
// nothing logged) when nothing is known to have harmed the member.
std::string TellHarm(CrewMember* victim, HarmOutcome outcome);

// The cause of a person's fate on the current trip ("a monster's bite", "a lethal dose"); empty
// when none is known. Forgotten at every landing.
std::string FateCause(const Man* person);
void NoteFateCause(const Man* person, const std::string& cause);
void ForgetFateCauses();

// Where the player's own game ended.
enum class EndPlace { Station, Planet, WayHome };

// How the player's own game ended, for its summary, and the last messages before the loss.
struct PlayersEnd {
    std::string How; // "Killed by fire", "Your money fell to -1100$"; empty when untold
    EndPlace Place = EndPlace::Station;
    int64_t GameDay = 0; // the day of the game, the first being day 1
    std::string Flight;  // the trip's flight as a sentence names it: "flight 12347"
    std::vector<std::string> LastMessages; // oldest first
};
const PlayersEnd& TheEnd();
// Told where the loss happens, before the loss itself.
void NotePlayersEnd(const std::string& how, EndPlace place);
// "Killed by fire on day 12, on the planet of flight 12347."; empty when untold.
std::string EndLine();
// The loss keeps the messages before its "GAME OVER!".
void KeepLastMessages(size_t count);
void ForgetTheEnd();
