// The crew selection's header and card. The figures and the rule are the world's (station.h,
// people.h); this only puts them into words.
#include "crewcard.h"

#include <cmath>
#include <cstdio>

#include "damage.h"
#include "palette.h"
#include "profession.h"
#include "station.h"

namespace {
// A liking as the player reads it: whole numbers plain, an average with one decimal.
std::string Liking(float value) {
    char text[32];
    if (value == std::floor(value))
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    else
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The card's width between its blank columns.
constexpr size_t CARD_ROW = 76;

// "Likes among the candidates: Ann Lee, Bob Ray and 5 more" on one row of the card: the
// station may hold many more people than a crew, and the count still tells whom to ask first.
std::string CandidatesLine(const std::string& start, const std::vector<const Man*>& persons) {
    if (persons.empty()) return start + "nobody";
    std::string line = start;
    for (size_t i = 0; i < persons.size(); ++i) {
        const std::string name = (i ? ", " : "") + persons[i]->name;
        const size_t rest = persons.size() - i - 1;
        const std::string more = rest ? " and " + std::to_string(rest) + " more" : "";
        if (line.size() + name.size() + more.size() > CARD_ROW && i > 0)
            return line + " and " + std::to_string(persons.size() - i) + " more";
        line += name;
    }
    return line;
}
} // namespace

std::string HealthText(const int32_t (&health)[3]) {
    return "Phys " + std::to_string(health[Phys]) + "%%, Psy " + std::to_string(health[Psy]) +
           "%%, Will " + std::to_string(health[Will]) + "%%";
}

std::string FlightHeader(const Flight& flight, size_t crewSize) {
    std::string text = flight.desc() + ": risk " + flight.RiskRate + ", departure " +
                       DateText(flight.Liftoff) + "\n";
    if (flight.MaxCommand <= 1) return text + "Seats: 1, you fly alone";
    return text + "Seats: " + std::to_string(crewSize + 1) + " of " +
           std::to_string(flight.MaxCommand) + " (you and the crew)";
}

std::string FlightWithDeparture(const std::string& name, Clock liftoff) {
    // The year and the seconds of "2027-Jan-05 14:00:00" say nothing a list needs.
    const std::string date = DateText(liftoff);
    return name + "  " + date.substr(5, 12);
}

std::string RefusalReason(const JoinVerdict& verdict) {
    const std::string crew = Crew.empty() ? "an empty crew counts " : "the crew ";
    return "likes you " + std::to_string(verdict.LikesYou) + " and " + crew +
           Liking(verdict.LikesCrew) + (Crew.empty() ? "" : " on average") + "; needs more than " +
           Liking(AGREE_THRESHOLD) + " together";
}

std::string PersonCard(const Man* person, bool inCrew) {
    const JoinVerdict verdict = VerdictOn(person);
    std::string text = person->name + " (" + person->Class->name() +
                       ", skill: " + person->Class->Skill().Word +
                       "): " + HealthText(person->MaxHealth) + "\n";
    text += "Likes you " + std::to_string(verdict.LikesYou) + "; likes the crew " +
            Liking(verdict.LikesCrew) + " on average\n";
    text += "Likes in the crew: " + NameList(LikedInCrew(person)) + "\n";
    text += "Hates in the crew: " + NameList(HatedInCrew(person)) + "\n";
    text += CandidatesLine("Likes among the candidates: ", LikedAmongCandidates(person)) + "\n";
    text += CandidatesLine("Hates among the candidates: ", HatedAmongCandidates(person));
    if (!inCrew && !verdict.WillJoin) text += "\n(NO): " + RefusalReason(verdict);
    return text;
}
