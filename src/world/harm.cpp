// The harms of the planet and the end of the player's game, remembered and put into words.
#include "harm.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <unordered_map>

#include "crew.h"
#include "elements.h"
#include "expedition.h"
#include "gamerecord.h"
#include "gamestate.h"
#include "messages.h"
#include "people.h"

namespace {
// The origin NoteStrike stamps on each strike. It stays Element unless a living HarmFrom has
// replaced it.
HarmKind strikingFrom = HarmKind::Element;
// Keyed by the person's address, which is compared but not followed here; a later cause for the
// same person replaces the earlier one.
std::unordered_map<const Man*, std::string> fateCauses;
PlayersEnd theEnd;

std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const char* OutcomeWords(HarmOutcome outcome) {
    switch (outcome) {
    case HarmOutcome::Killed:
        return "killed by ";
    case HarmOutcome::KnockedOut:
        return "knocked out by ";
    case HarmOutcome::Turned:
        return "turned by ";
    }
    return "";
}

int64_t GameDayNow() {
    // The game's first 24 hours floor to 0, so the added one makes them day 1.
    return std::chrono::floor<std::chrono::days>(Day - TheRecord().Started).count() + 1;
}

// "Flight 12347" as a sentence names it.
std::string FlightInASentence(std::string flight) {
    if (!flight.empty()) flight[0] = static_cast<char>(std::tolower(flight[0]));
    return flight;
}
} // namespace

std::string HarmText(const Harm& harm) {
    switch (harm.Kind) {
    case HarmKind::None:
        return "";
    case HarmKind::Element:
        return harm.Agent;
    case HarmKind::TrapBlast:
        return "an exploding trap's " + harm.Agent;
    case HarmKind::Fumes:
        return "fumes of " + harm.Agent;
    case HarmKind::MonsterBite:
        return "a monster's bite";
    case HarmKind::Bleeding:
        return "bleeding";
    }
    return "";
}

// Each guard remembers the kind it replaced, so guards nest: a MonsterBite inside a TrapBlast
// gives TrapBlast back when it ends. They must end in the reverse order of their making, as scoped
// locals do.
HarmFrom::HarmFrom(HarmKind kind) : before(strikingFrom) { strikingFrom = kind; }
HarmFrom::~HarmFrom() { strikingFrom = before; }

void NoteStrike(CrewMember* victim, const Element& element) {
    victim->LastHarm = Harm{strikingFrom, LowerCase(element.name)};
}

void NoteBleeding(CrewMember* victim) { victim->LastHarm = Harm{HarmKind::Bleeding, {}}; }

// Works from the LastHarm that NoteStrike or NoteBleeding left, so the harm must be noted first.
// It must also run before the victim is marked dead and before the game is lost, or it returns an
// empty line and records nothing.
std::string TellHarm(CrewMember* victim, HarmOutcome outcome) {
    const std::string cause = HarmText(victim->LastHarm);
    // The dead fall no further, and a lost game is over: neither is news.
    if (cause.empty() || !victim->Who || victim->Who->dead || GameIsLost()) return "";
    NoteFateCause(victim->Who, cause);
    const std::string line = victim->Who->name + ": " + OutcomeWords(outcome) + cause + ".";
    Log(line);
    if (victim->Who == PlayerGuy) {
        std::string how = OutcomeWords(outcome) + cause;
        // The log has the words after a name, but the summary opens with them: "killed by fire"
        // becomes "Killed by fire". The cause is not empty here, so there is a first letter.
        how[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(how[0])));
        NotePlayersEnd(how, EndPlace::Planet);
    }
    return line;
}

std::string FateCause(const Man* person) {
    auto entry = fateCauses.find(person);
    return entry == fateCauses.end() ? std::string() : entry->second;
}

void NoteFateCause(const Man* person, const std::string& cause) { fateCauses[person] = cause; }
void ForgetFateCauses() { fateCauses.clear(); }

const PlayersEnd& TheEnd() { return theEnd; }

// Until the loss a later call overwrites an earlier one, so being knocked out and then killed
// leaves the killing. Once the game is lost the account is frozen.
void NotePlayersEnd(const std::string& how, EndPlace place) {
    if (GameIsLost()) return;
    theEnd.How = how;
    theEnd.Place = place;
    theEnd.GameDay = GameDayNow();
    // An empty flight makes EndLine stop after the day, as an end at the station needs no place.
    theEnd.Flight = place == EndPlace::Station ? std::string() : FlightInASentence(TripFlight());
}

std::string EndLine() {
    if (theEnd.How.empty()) return "";
    std::string line = theEnd.How + " on day " + std::to_string(theEnd.GameDay);
    if (!theEnd.Flight.empty())
        line += (theEnd.Place == EndPlace::WayHome ? ", on the way home from "
                                                   : ", on the planet of ") +
                theEnd.Flight;
    return line + ".";
}

void KeepLastMessages(size_t count) {
    const auto& lines = Messages().Lines;
    // With 8 lines and a count of 5 the copy starts at index 3; with 5 or fewer it starts at 0 and
    // takes them all.
    const size_t from = lines.size() > count ? lines.size() - count : 0;
    theEnd.LastMessages.assign(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
}

void ForgetTheEnd() { theEnd = PlayersEnd{}; }
