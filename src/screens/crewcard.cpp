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

std::string RefusalReason(const JoinVerdict& verdict) {
    const std::string crew = Crew.empty() ? "an empty crew counts " : "the crew ";
    return "likes you " + std::to_string(verdict.LikesYou) + " and " + crew +
           Liking(verdict.LikesCrew) + (Crew.empty() ? "" : " on average") + "; needs more than " +
           Liking(AGREE_THRESHOLD) + " together";
}

std::string PersonCard(const Man* person, bool inCrew) {
    const JoinVerdict verdict = VerdictOn(person);
    std::string text =
        person->name + " (" + person->Class->name() + "): " + HealthText(person->MaxHealth) + "\n";
    text += "Likes you " + std::to_string(verdict.LikesYou) + "; likes the crew " +
            Liking(verdict.LikesCrew) + " on average\n";
    text += "Likes in the crew: " + NameList(LikedInCrew(person)) + "\n";
    text += "Hates in the crew: " + NameList(HatedInCrew(person));
    if (!inCrew && !verdict.WillJoin) text += "\n(NO): " + RefusalReason(verdict);
    return text;
}
