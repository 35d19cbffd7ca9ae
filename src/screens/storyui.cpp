// The trip report and the game summary: what the world's outcome and record say, in words.
#include "storyui.h"

#include <algorithm>

#include "crewcard.h"
#include "flights.h"
#include "gamerecord.h"
#include "gamestate.h"
#include "harm.h"
#include "palette.h"
#include "people.h"
#include "profession.h"

StoryPage* ReportUI = nullptr;
StoryPage* SummaryUI = nullptr;

namespace {
// The log stays in view below the page.
constexpr int PAGE_HEIGHT = 32;
// More flights than this are counted, not named.
constexpr size_t FLIGHTS_NAMED = 20;

std::string Money(int64_t amount) { return std::to_string(amount) + "$"; }

std::string FateText(const MemberReport& member) {
    switch (member.Fate) {
    case MemberFate::Back:
        return "came back; " + HealthText(member.Health);
    case MemberFate::LeftOnPlanet:
        return "lost: left on the planet";
    case MemberFate::DiedOnPlanet:
        return "dead: died on the planet";
    case MemberFate::TurnedZombie:
        return "lost: turned into a zombie on the planet";
    case MemberFate::DiedOnFlightHome:
        return "dead: died on the flight home";
    }
    return "";
}

// A member's row of the report, the label's first column left out.
constexpr size_t ReportRowWidth = SCREEN_WIDTH - 1;

// The fate's words before its cause where the whole line would not fit.
std::string FateInAWord(MemberFate fate) {
    switch (fate) {
    case MemberFate::DiedOnPlanet:
        return "dead: ";
    case MemberFate::TurnedZombie:
        return "lost: turned by ";
    case MemberFate::DiedOnFlightHome:
        return "dead on the way home: ";
    default:
        return "";
    }
}

std::string MemberLine(const MemberReport& member) {
    const Man* who = member.Who;
    std::string name = who == PlayerGuy ? std::string("You") : who->name;
    if (who->Class && who != PlayerGuy) name += " (" + who->Class->name() + ")";
    const std::string line = name + ": " + FateText(member);
    if (member.Fate == MemberFate::Back || member.Cause.empty()) return line;
    // The fate and what brought it about, on the member's one row: in fewer words where the
    // whole does not fit, and the cause's end cut off where even those do not.
    const std::string withCause = line + ": " + member.Cause;
    if (withCause.size() <= ReportRowWidth) return withCause;
    const std::string shorter = name + ": " + FateInAWord(member.Fate) + member.Cause;
    if (shorter.size() <= ReportRowWidth) return shorter;
    return shorter.substr(0, ReportRowWidth - 3) + "...";
}

// How many flights left: their numbers, unsorted and gone, would tell the player nothing.
std::string FlightsGoneLine(const std::vector<std::string>& flights) {
    if (flights.empty()) return "No flight left while you were away.";
    return "Flights that left while you were away: " + std::to_string(flights.size()) + ".";
}

// Two flights a row, so that no flight's name is parted from its departure.
std::string NewFlightsText(const std::vector<FlightOnOffer>& flights) {
    if (flights.empty()) return "No new flight is on offer.";
    constexpr size_t PER_ROW = 2;
    std::string text = "New flights on offer, soonest first:";
    const size_t named = std::min(flights.size(), FLIGHTS_NAMED);
    for (size_t i = 0; i < named; ++i)
        text += (i % PER_ROW == 0 ? "\n  " : ", ") +
                FlightWithDeparture(flights[i].Name, flights[i].Liftoff);
    if (flights.size() > named)
        text += "\n  and " + std::to_string(flights.size() - named) + " more";
    return text + ".";
}

std::string CauseText() {
    if (!GameIsLost())
        return "You are rich: more than " + Money(WINNING_MONEY) + " after a return.";
    switch (LostBecause()) {
    case GameOverCause::OutOfMoney:
        return "You are out of money: below " + Money(MONEY_FLOOR) + ".";
    case GameOverCause::LeftTheStation:
        return "You left Quorvane forever.";
    case GameOverCause::DiedOnPlanet:
        return "You are dead!";
    case GameOverCause::TurnedZombie:
        return "You turned into zombie!";
    case GameOverCause::LeftOnPlanet:
        return "You were left on the planet.";
    case GameOverCause::DiedOnFlightHome:
        return "You died during the flight home.";
    case GameOverCause::DeadAtReturn:
        return "You have died.";
    }
    return "";
}

// When and where the game was lost, and what the log said last before it.
std::string EndText() {
    std::string text;
    if (const std::string line = EndLine(); !line.empty()) text += line + "\n";
    const auto& last = TheEnd().LastMessages;
    if (last.empty()) return text;
    text += "\nThe last messages:\n";
    for (const std::string& line : last) text += "  " + line + "\n";
    return text;
}

std::unique_ptr<UIPanel> MakePage(const char* name, int deafFrames, StoryPage*& global) {
    auto page = std::make_unique<StoryPage>(name, deafFrames);
    page->Hide();
    global = page.get();
    return page;
}
} // namespace

StoryPage::StoryPage(const char* name, int deaf)
    : UIPanel(0, 0, SCREEN_WIDTH, PAGE_HEIGHT), deafFrames(deaf) {
    Name = name;
    label = Add(std::make_unique<UILabel>(0, 0, SCREEN_WIDTH, PAGE_HEIGHT, "", White, Black));
    label->LeftAligned = true;
    label->TextWrapping = Wrapping::Allowed;
    label->Name = name;
}

void StoryPage::Open(std::string text, std::function<void()> then) {
    label->Text = std::move(text);
    next = std::move(then);
    framesShown = 0;
    Show();
    Focused = this;
}

const std::string& StoryPage::ShownPage() const { return label->Text; }

void StoryPage::render(int basex, int basey) {
    if (!visible) return;
    ++framesShown;
    UIPanel::render(basex, basey);
}

bool StoryPage::process_key(TCOD_key_t key) {
    // A key in the frame that drew the page for the first time, or in the deaf frames after it,
    // was meant for what lay beneath.
    if (key.pressed && framesShown > deafFrames) {
        Hide();
        Focused = nullptr;
        if (auto then = std::move(next)) then();
    }
    return true;
}

bool StoryPage::process_mouse(int, int, MouseEvent) { return true; }

std::string ReportText(const ReturnOutcome& outcome) {
    std::string text = "BACK FROM " + (outcome.Flight.empty() ? "THE TRIP" : outcome.Flight) + "\n";
    text += "Days away: " + std::to_string(outcome.DaysAway) + "\n";
    text += "Loot: " + Money(outcome.Loot) + ", your share " + Money(outcome.Share) +
            "; money now " + Money(outcome.Money) + "\n\n";
    for (const MemberReport& member : outcome.Members) text += MemberLine(member) + "\n";
    text += "\n" + FlightsGoneLine(outcome.FlightsGone) + "\n";
    text += NewFlightsText(outcome.NewFlights) + "\n\n";
    return text + "Any key closes this report.";
}

std::string SummaryText() {
    const GameRecord& record = TheRecord();
    std::string text = GameIsLost() ? "GAME OVER\n" : "YOU WON\n";
    text += CauseText() + "\n";
    if (GameIsLost()) text += EndText();
    text += "\n";
    text += "Days on the station: " + std::to_string(DaysOnStation()) + "\n";
    text += "Expeditions flown: " + std::to_string(record.Expeditions) + "\n";
    text += "Loot brought home: " + Money(record.LootInAll) + " in all, " + Money(record.BestLoot) +
            " the best trip\n";
    text += "Crew members lost: " + std::to_string(record.CrewLost) + "\n";
    text += "Buddies met: " + std::to_string(record.BuddiesMet) + "\n";
    text += "Money at the end: " + Money(money) + "\n\n";
    return text + "Any key goes on.";
}

std::unique_ptr<UIPanel> InitReportUI() { return MakePage("trip report", 0, ReportUI); }
std::unique_ptr<UIPanel> InitSummaryUI() {
    return MakePage("game summary", SUMMARY_DEAF_FRAMES, SummaryUI);
}

void ShowReport(const ReturnOutcome& outcome, std::function<void()> then) {
    if (ReportUI) ReportUI->Open(ReportText(outcome), std::move(then));
}

void ShowSummary(std::function<void()> then) {
    if (SummaryUI) SummaryUI->Open(SummaryText(), std::move(then));
}
