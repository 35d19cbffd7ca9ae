// Watches the game from outside, frame by frame, and counts what the soak reached.
#include "observer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "ai.h"
#include "crew.h"
#include "crewui.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "flights.h"
#include "gameobjects.h"
#include "gamerecord.h"
#include "gameui.h"
#include "logui.h"
#include "main.h"
#include "map.h"
#include "messages.h"
#include "ordersui.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "profession.h"
#include "questionui.h"
#include "storyui.h"
#include "trap.h"
#include "ui.h"

namespace {
// These must be spelled as KindName returns the class names, because the hits are added under
// those names and would otherwise miss the counters set up here.
const char* const TRAP_KINDS[] = {"DemoTrap", "ExplosiveTrap", "TriggerTrap", "FumesTrap"};
// CountRules adds its hits under the class names from KindName, so the same spelling rule holds.
const char* const RULE_KINDS[] = {"DemoUnitAI", "RandomWalkAI", "ZombieAI", "ExploreAI", "LeaderAI",
                                  "GotoAI",     "TreasuresAI",  "CarryAI",  "PanicAI",   "SkillAI"};
// The "ordinary" entry is fed from a log line in AfterFrame, besides what SkillUsed events add by
// the name of the person's class.
const char* const SKILLS[] = {"doctor", "psychologist", "marine", "scientist", "ordinary"};
// Every question the game puts; a text none of them matches counts as "other".
const char* const QUESTION_KINDS[] = {"quit", "forget", "wait", "panic", "leave_crew", "ruin"};
// A HintShown event's Amount is the index into this list, so the order carries meaning.
const char* const HINT_NAMES[] = {"unconscious", "will_drop", "trap_sprung", "monster_seen",
                                  "recall"};
// The lines of ours that tell why, by what they say.
const std::pair<const char*, const char*> TOLD_LINES[] = {
    {": killed by ", "causes.killed"},
    {": knocked out by ", "causes.knocked_out"},
    {": turned by ", "causes.turned"},
    {" cannot reach the shuttle.", "recalls.named_unreachable"},
};
// Frames by the shuttle after which a member on its feet should have stepped beside it.
constexpr int STALL_FRAMES = 5;

// Money, time, people, flights, the log and every object's place and energy, folded into one
// number.
uint64_t WorldStillness() {
    uint64_t hash = 0xcbf29ce484222325ULL;
    // Xor followed by a multiplication makes the result depend on the order of the words as well
    // as on their values.
    auto mix = [&hash](uint64_t word) {
        hash ^= word;
        hash *= 0x100000001b3ULL;
    };
    mix(static_cast<uint64_t>(money));
    mix(static_cast<uint64_t>(Day.time_since_epoch().count()));
    mix(static_cast<uint64_t>(Loot));
    mix(AllPanic);
    mix(ConfirmReturn);
    for (const Man* P : AllPeople) mix(P->dead);
    mix(AllFlights.size());
    mix(Crew.size());
    mix(Messages().Lines.size());
    mix(Messages().History.size());
    // Catches a change of the last entry's count when the number of entries stays the same.
    if (!Messages().History.empty()) mix(static_cast<uint64_t>(Messages().History.back().Count));
    if (TheMap)
        for (const GameObject* O : TheMap->Objects) {
            // Packs x into the upper half and y into the lower; the cast to 32 bits keeps a
            // negative y from spilling its sign bits over x.
            mix(static_cast<uint64_t>(O->x) << 32 | static_cast<uint32_t>(O->y));
            mix(static_cast<uint64_t>(O->Energy));
        }
    for (const CrewMember* member : LandedCrew) mix(member->Rules.size());
    return hash;
}

// Which of the game's questions a text is, by its words.
const char* QuestionKind(const std::string& question) {
    // rfind with position 0 tries the very start alone, so this is a prefix test that does not
    // search the rest.
    auto starts = [&](const char* head) { return question.rfind(head, 0) == 0; };
    auto ends = [&](const std::string& tail) {
        return question.size() >= tail.size() &&
               question.compare(question.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (starts("Quit?")) return "quit";
    // Recognised by its ending, and tested before the prefixes below: a text that starts with
    // "Wait " and ends this way counts as panic.
    if (ends("Order panic?")) return "panic";
    if (starts("Forget ")) return "forget";
    if (starts("Wait ")) return "wait";
    if (starts("Leave ")) return "leave_crew";
    if (starts("This ends the game")) return "ruin";
    return "other";
}

std::string KindName(const std::type_info& kind) {
    // Keyed by the type_info's address, so a type is demangled once and later frames just look it
    // up.
    static std::unordered_map<const std::type_info*, std::string> cache;
    auto it = cache.find(&kind);
    if (it != cache.end()) return it->second;
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it is released with free. If it fails, the
    // mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : kind.name();
    cache.emplace(&kind, text);
    return text;
}

// CountMembers compares this number from frame to frame to notice added panic rules; empty slots
// are skipped.
int CountPanicRules(const CrewMember* member) {
    int count = 0;
    for (const auto& rule : member->Rules)
        if (rule && dynamic_cast<const PanicAI*>(rule.get())) ++count;
    return count;
}

// Indexes the map's cache without a bounds check, so the caller must first know that the position
// is on the map.
bool HasFumesTrapAt(const Map& map, int x, int y) {
    for (const GameObject* object : map.Cache[x][y])
        if (dynamic_cast<const FumesTrap*>(object)) return true;
    return false;
}

// Needs a position on the map as well. Together with HasFumesTrapAt it tells a cloud apart from
// the trap itself.
bool HasFumesAt(const Map& map, int x, int y) {
    for (const GameObject* object : map.Cache[x][y])
        if (dynamic_cast<const Fumes*>(object)) return true;
    return false;
}

bool Shown(const UIElement* element) { return element && element->visible; }

// The switch has no default; a value outside the listed ones falls through to "untold", the same
// name CountLoss uses when it heard no loss.
const char* CauseName(GameOverCause cause) {
    switch (cause) {
    case GameOverCause::OutOfMoney:
        return "out_of_money";
    case GameOverCause::LeftTheStation:
        return "left_the_station";
    case GameOverCause::DiedOnPlanet:
        return "died_on_planet";
    case GameOverCause::TurnedZombie:
        return "turned_zombie";
    case GameOverCause::LeftOnPlanet:
        return "left_on_planet";
    case GameOverCause::DiedOnFlightHome:
        return "died_on_flight_home";
    case GameOverCause::DeadAtReturn:
        return "dead_at_return";
    }
    return "untold";
}

// The counter of each event that is simply counted.
const char* CounterOf(GameEventKind kind) {
    switch (kind) {
    case GameEventKind::Recall:
        return "recalls";
    case GameEventKind::GotoUnreachable:
        return "events.goto_unreachable";
    case GameEventKind::SkillApplying:
        return "events.skill_rule_applying";
    case GameEventKind::CrewFull:
        return "events.crew_full";
    case GameEventKind::CrewRefused:
        return "events.crew_refusals";
    case GameEventKind::NewBuddy:
        return "events.new_buddies";
    case GameEventKind::FlightMissed:
        return "events.flights_missed";
    case GameEventKind::PersonLeft:
        return "events.persons_left";
    case GameEventKind::MemberLost:
        return "events.lost_on_planet";
    case GameEventKind::DiedOnFlightHome:
        return "events.died_on_flight_home";
    case GameEventKind::TurnedOoze:
        return "events.turned_ooze";
    case GameEventKind::Alarm:
        return "events.alarms";
    case GameEventKind::SkillRefused:
        return "events.skill_refusals";
    case GameEventKind::MarineKill:
        return "events.marine_kills";
    case GameEventKind::TrapDisarmed:
        return "events.traps_disarmed";
    // Events without a plain counter give null, and CountEvents skips them here; strikes, used
    // skills, hints and losses need more than a count and are handled by their own code.
    default:
        return nullptr;
    }
}
} // namespace

// The listener collects the game's events into a list that BeforeFrame empties. It captures this,
// so the observer has to stay at its address while it listens. The counters are touched here under
// the same names that the counting methods add to later.
Observer::Observer(Stats& aStats)
    : stats(aStats), hearing([this](const GameEvent& event) { events.push_back(event); }) {
    for (const char* kind : TRAP_KINDS) stats.Touch(std::string("hits.traps.") + kind);
    for (const char* kind : RULE_KINDS) stats.Touch(std::string("hits.rules.") + kind);
    for (const char* skill : SKILLS) stats.Touch(std::string("hits.skills.") + skill);
    // Leaves out the first and the last screen id.
    for (int i = 1; i < SCREEN_KINDS - 1; ++i)
        stats.Touch(std::string("hits.screens.") + ScreenName(static_cast<ScreenId>(i)));
    for (const auto& [kind, effect] : AllEffects)
        if (effect) stats.Touch("hits.effects." + effect->name());
    for (const char* counter :
         {"questions.asked", "questions.answered_yes", "questions.answered_no"})
        stats.Touch(counter);
    for (const char* kind : QUESTION_KINDS) stats.Touch(std::string("questions.kinds.") + kind);
    for (const char* hint : HINT_NAMES) stats.Touch(std::string("hints.") + hint);
    for (const auto& [words, counter] : TOLD_LINES) stats.Touch(counter);
    stats.Touch("recalls.stalled_beside_free_cell");
}

// For use after the game's screens and tables were rebuilt. The map's tracked objects are dropped,
// and the log as it stands becomes the baseline, so lines already in it are not counted as new.
void Observer::OnRebuild() {
    thisGame = GameCounts{};
    ForgetMap();
    logGeneration = Messages().Generation();
    lastLog = Messages().Lines;
    // Must run before the loop below, which takes the names of the built-in elements from the
    // fresh index.
    BuildElementIndex();
    for (const auto& [element, info] : elementInfo)
        if (!info.fromFile) stats.Touch("hits.elements." + info.name);
}

// CountStrike looks elements up by address, so the index has to be made anew whenever the elements
// themselves are.
void Observer::BuildElementIndex() {
    elementInfo.clear();
    auto add = [this](const Element* element, bool fromFile) {
        if (element) elementInfo[element] = ElementInfo{element->name, fromFile};
    };
    // The built-in elements come first in the table; everything after them grew from the files.
    const size_t builtIns = 6;
    // Index 5 is still built in, index 6 is the first that came from a file.
    for (size_t i = 0; i < AllElements.size(); ++i) add(AllElements[i].get(), i >= builtIns);
    // Added after the table, so that even an element already entered there ends up marked as not
    // from a file.
    add(MonsterBite, false);
    add(ZombieBite, false);
}

// Takes the picture that AfterFrame compares with, so it has to run right before the frame body.
// Clearing the events here makes the list hold one frame's worth.
void Observer::BeforeFrame(const TraceEntry&) {
    events.clear();
    screenBefore = CurrentScreen();
    menuBefore = Shown(MenuUI);
    barBefore = Shown(BarUI);
    planetBefore = Shown(PlanetUI);
    crewBefore = Shown(SelectCrew);
    winBefore = Shown(WinUI);
    summaryBefore = Shown(SummaryUI);
    // The second test keeps two null pointers from counting as a focused orders screen. The
    // member's address is kept for comparison in CountMembers and is not followed there.
    ordersWhomBefore = Focused == OrdersUI && OrdersUI ? OrdersUI->Whom.get() : nullptr;
    questionBefore = QuestionUI;
    // The hash walks over the objects on the map, so it is taken just when a question is open, the
    // one case in which CountQuestions reads it.
    if (screenBefore == ScreenId::Question) stillBefore = WorldStillness();
    if (QuestionUI) {
        askedBefore = QuestionUI->Asked;
        yesBefore = QuestionUI->AnsweredYes;
        noBefore = QuestionUI->AnsweredNo;
    }
}

// What the question box counted during the frame; a rebuild in between starts it from 0. A frame
// that began with a question open and gave no "Yes" moved nothing in the game.
void Observer::CountQuestions() {
    // A different box has counters of its own, and subtracting the old box's numbers from them
    // would mean nothing.
    if (!QuestionUI || QuestionUI != questionBefore) return;
    if (screenBefore == ScreenId::Question && QuestionUI->AnsweredYes == yesBefore &&
        WorldStillness() != stillBefore)
        stats.Add("question_cancel_failures");
    // The box keeps running totals, so 4 before the frame and 5 after it is one question asked.
    const int64_t asked = QuestionUI->Asked - askedBefore;
    stats.Add("questions.asked", asked);
    stats.Add("questions.answered_yes", QuestionUI->AnsweredYes - yesBefore);
    stats.Add("questions.answered_no", QuestionUI->AnsweredNo - noBefore);
    if (asked > 0) {
        // The text is the one the box holds after the frame, so one kind is counted per frame.
        const char* kind = QuestionKind(QuestionUI->Question());
        stats.Add(std::string("questions.kinds.") + kind);
        // Wrapping kind in a string compares the words rather than two pointers.
        if (std::string(kind) == "leave_crew" && StalledBesideAFreeCell())
            stats.Add("recalls.stalled_beside_free_cell");
    }
}

// Looks for a landed comrade in good order who has been close to the shuttle for STALL_FRAMES
// counted frames, still stands at distance 2, one step short of beside it, and has a free cell
// within reach. The frame counts are those of the previous frame, as CountMembers runs after
// CountQuestions.
bool Observer::StalledBesideAFreeCell() const {
    // The tracked members belong to trackedMap; on a map not yet tracked they would say nothing
    // about this shuttle.
    if (!Shuttle || !TheMap || TheMap != trackedMap) return false;
    for (const auto& state : members) {
        CrewMember* member = state.member.get();
        if (!member || member == ThePlayer || !member->OnMap() || !member->IsOk()) continue;
        if (std::find(LandedCrew.begin(), LandedCrew.end(), member) == LandedCrew.end()) continue;
        if (state.closeFrames >= STALL_FRAMES && distance(member, Shuttle) == 2 &&
            FreeCellBesideShuttleWithinReach(member))
            return true;
    }
    return false;
}

// The phrases are tested independently, so a line that holds two of them adds to both counters.
void Observer::CountToldLines() {
    for (const std::string& line : newLines)
        for (const auto& [words, counter] : TOLD_LINES)
            if (line.find(words) != std::string::npos) stats.Add(counter);
}

// Compares the world after the frame with BeforeFrame's picture. The order matters:
// ReadNewLogLines fills newLines for the methods that read the log, CountScreenChanges resets the
// per-game figures before CountEvents adds to them, and the map's objects need a baseline before
// they can be compared.
void Observer::AfterFrame(const TraceEntry& input) {
    landed = returned = gameEnded = gameStarted = false;
    stats.Add("frames");
    ScreenId screen = CurrentScreen();
    stats.Add(std::string("hits.screens.") + ScreenName(screen));
    if (screen == ScreenId::Planet || screen == ScreenId::Look || screen == ScreenId::Skill ||
        screen == ScreenId::Go || screen == ScreenId::Orders || screen == ScreenId::Roster)
        stats.Add("frames_on_planet");

    ReadNewLogLines();
    CountToldLines();
    CountWalks();
    CountScreenChanges(input);
    CountEvents();
    CountQuestions();
    // A map seen for the first time gets its baseline here, so the counting below starts from
    // equal states and does not take what was already there for a change.
    if (TheMap && TheMap != trackedMap) {
        ForgetMap();
        StartTrackingMap();
    }
    if (TheMap && TheMap == trackedMap) {
        CountMembers();
        CountTraps();
        CountRules();
    }
    // An ordinary person reaching for a skill is told there is none: that is its skill's use.
    if (std::count(newLines.begin(), newLines.end(), NoSkillText) > 0)
        stats.Add("hits.skills.ordinary");
    stats.Max("max.money", money);
    stats.Max("max.log_lines_in_one_frame", static_cast<int64_t>(newLines.size()));
}

// Finds the new lines by the longest end of the old log that is also the start of the current one.
// With A B C before and B C D now, an overlap of 3 fails, 2 fits, and D is new.
void Observer::ReadNewLogLines() {
    newLines.clear();
    // The log was started over: with an empty baseline its present lines all count as new, and no
    // gap is suspected.
    if (Messages().Generation() != logGeneration) {
        logGeneration = Messages().Generation();
        lastLog.clear();
    }
    const auto& current = Messages().Lines;
    size_t overlap = std::min(lastLog.size(), current.size());
    for (;; --overlap) {
        if (std::equal(current.begin(), current.begin() + overlap, lastLog.end() - overlap)) break;
        // Ends the loop before the unsigned overlap could wrap below 0.
        if (overlap == 0) break;
    }
    // Two non-empty logs with nothing in common suggest that lines came and went between the two
    // looks.
    if (overlap == 0 && !lastLog.empty() && !current.empty()) stats.Add("log_lines_maybe_missed");
    newLines.assign(current.begin() + overlap, current.end());
    lastLog = current;
}

// Draws on two sources: the player's current walk, counted once per frame while it lasts, and the
// log lines, counted once as they appear.
void Observer::CountWalks() {
    if (ThePlayer && TheMap) {
        if (ThePlayer->Walk().Kind() == WalkKind::ToShuttle) stats.Add("walks.travel_frames");
        if (ThePlayer->Walk().Kind() == WalkKind::Explore) stats.Add("walks.explore_frames");
    }
    const auto startsWith = [](const std::string& line, const char* start) {
        return line.rfind(start, 0) == 0;
    };
    for (const std::string& line : newLines) {
        if (startsWith(line, "You stop: ")) stats.Add("walks.stops");
        if (startsWith(line, "Your way is blocked by ")) stats.Add("walks.blocked");
        if (line == "Nothing left to explore within reach.") stats.Add("walks.nothing_left");
        // The second condition is needed because "Your way is blocked by " starts the same way.
        if (startsWith(line, "Your ") && line.find(" is low: ") != std::string::npos)
            stats.Add("warnings.low_values");
    }
}

// Counts transitions rather than states: a screen must be hidden on one side of the frame and
// shown on the other, so one that stays open is not counted again.
void Observer::CountScreenChanges(const TraceEntry& input) {
    if (menuBefore && !Shown(MenuUI) && Shown(BarUI)) {
        gameStarted = true;
        // Done before the rest of the frame is counted, so that what happens in the starting frame
        // goes to the new game.
        thisGame = GameCounts{};
        stats.Add("games");
    }
    if (crewBefore && Shown(PlanetUI) && !Shown(SelectCrew)) {
        landed = true;
        stats.Add("expeditions");
        ++thisGame.expeditions;
        stats.Add("crew_members_landed", static_cast<int64_t>(Crew.size()));
        stats.Max("max.crew_size", static_cast<int64_t>(Crew.size()));
        if (TheMap)
            stats.Max("max.objects_on_a_planet", static_cast<int64_t>(TheMap->Objects.size()));
    }
    // Leaving the planet screen is not enough; the map must be gone and the station's bar be back,
    // or an overlay would pass for a return.
    if (planetBefore && !Shown(PlanetUI) && Shown(BarUI) && !TheMap) {
        returned = true;
        stats.Add("returns");
        if (!Crew.empty()) stats.Add("returns_with_crew");
        stats.Add("loot_brought_home", Loot);
        // Trips of 30 and 50 make a sum of 80 and a best trip of 50, the figures CheckSummary
        // expects in the game's record.
        thisGame.loot += Loot;
        thisGame.bestLoot = std::max<int64_t>(thisGame.bestLoot, Loot);
        stats.Max("max.loot_of_one_trip", Loot);
    }
    // Comes after the return above, so loot brought home in this same frame is already part of the
    // soak's own figures.
    if (Shown(SummaryUI) && !summaryBefore) CheckSummary();
    if (Shown(WinUI) && !winBefore) {
        gameEnded = true;
        stats.Add("wins");
    }
    if (Shown(MenuUI) && !menuBefore) {
        gameEnded = true;
        CountLoss();
    }
    if (QuitFlag) {
        gameEnded = true;
        // The quitting frame's own input tells the two ways apart: F4 with the left Alt held, or
        // else the menu.
        bool altF4 = input.key.vk == TCODK_F4 && input.key.lalt;
        stats.Add(altF4 ? "quits.alt_f4" : "quits.menu");
    }
}

// Compares the game's own record with what the soak counted independently. The loop does not stop
// at a difference, so one summary can add several mismatches.
void Observer::CheckSummary() {
    stats.Add("summary_checks");
    const GameRecord& record = TheRecord();
    const std::pair<const char*, std::pair<int64_t, int64_t>> figures[] = {
        {"expeditions", {record.Expeditions, thisGame.expeditions}},
        {"loot in all", {record.LootInAll, thisGame.loot}},
        {"the best trip", {record.BestLoot, thisGame.bestLoot}},
        {"buddies met", {record.BuddiesMet, thisGame.buddies}}};
    for (const auto& [name, values] : figures) {
        if (values.first == values.second) continue;
        stats.Add("summary_mismatches");
        std::fprintf(stderr, "soak: the summary tells %s %lld, the soak counted %lld\n", name,
                     static_cast<long long>(values.first), static_cast<long long>(values.second));
    }
}

// The first loss the world raised in the frame is the one that ended the game; the world may
// go on raising more within the same frame.
void Observer::CountLoss() {
    for (const GameEvent& event : events) {
        if (event.Kind != GameEventKind::GameLost) continue;
        stats.Add(std::string("losses.") + CauseName(event.Cause));
        return;
    }
    // Reached when the menu came back but no GameLost event was heard; the new log lines are
    // printed as the remaining clue.
    stats.Add("losses.untold");
    std::fprintf(stderr, "soak: the start menu came back without a lost game; the log says:\n");
    for (const auto& line : newLines) std::fprintf(stderr, "  | %s\n", line.c_str());
}

// Goes through the frame's events in the order they were heard. An event may count twice, as a new
// buddy does: once in its plain counter and once in the figures of this game.
void Observer::CountEvents() {
    for (const GameEvent& event : events) {
        if (const char* counter = CounterOf(event.Kind)) stats.Add(counter);
        if (event.Kind == GameEventKind::NewBuddy) ++thisGame.buddies;
        // Either the person or its class may be missing, and such a use goes under "unknown".
        if (event.Kind == GameEventKind::SkillUsed)
            stats.Add("hits.skills." + (event.Who && event.Who->Class ? event.Who->Class->name()
                                                                      : std::string("unknown")));
        if (event.Kind == GameEventKind::Struck) CountStrike(event);
        // Both ends are checked because Amount becomes an index: with five names, 0 to 4 count and
        // 5 is ignored.
        if (event.Kind == GameEventKind::HintShown && event.Amount >= 0 &&
            event.Amount < static_cast<int32_t>(std::size(HINT_NAMES)))
            stats.Add(std::string("hints.") + HINT_NAMES[event.Amount]);
    }
}

// Elements from the files share one counter, while built-in ones have a counter by name, the one
// OnRebuild touched. An address missing from the index is counted as unrecognised.
void Observer::CountStrike(const GameEvent& event) {
    stats.Add(std::string("hits.damage_kinds.") + DamageNames[event.DamageKind]);
    auto it = elementInfo.find(event.StruckBy);
    if (it == elementInfo.end())
        stats.Add("hits.elements.unrecognised");
    else
        stats.Add(it->second.fromFile ? std::string("hits.elements.from_files")
                                      : "hits.elements." + it->second.name);
}

// Covers the current frame alone, since BeforeFrame empties the list.
bool Observer::Heard(GameEventKind kind) const {
    return std::any_of(events.begin(), events.end(),
                       [kind](const GameEvent& event) { return event.Kind == kind; });
}

// Tells CountMembers whether a strike already explains a loss in Health[Psy].
bool Observer::MindDamaged(const Man* who) const {
    return std::any_of(events.begin(), events.end(), [who](const GameEvent& event) {
        return event.Kind == GameEventKind::Struck && event.Who == who && event.DamageKind == Psy;
    });
}

// Asks for the target of a used skill, not its user, so a healer's own gain is not explained by
// the treatment it gave to someone else.
bool Observer::Treated(const Man* who) const {
    return std::any_of(events.begin(), events.end(), [who](const GameEvent& event) {
        return event.Kind == GameEventKind::SkillUsed && event.Target == who;
    });
}

// Drops the tracked objects together with the map's address, so that AfterFrame sees the next map
// as new even if it lies at the same address.
void Observer::ForgetMap() {
    trackedMap = nullptr;
    members.clear();
    traps.clear();
    units.clear();
}

// Records how the objects stand at first sight. The tests are separate rather than a chain, so an
// object can enter several lists. Holding a Ref instead of a bare pointer lets the counting
// methods ask whether the object is still there.
void Observer::StartTrackingMap() {
    trackedMap = TheMap;
    for (GameObject* object : TheMap->Objects) {
        if (auto member = dynamic_cast<CrewMember*>(object))
            members.push_back({Ref<CrewMember>(member), member->Effects.size(), member->Health[Psy],
                               CountPanicRules(member), member->x, member->y});
        // Starting without a rule makes the unit's first one count as a change.
        if (auto unit = dynamic_cast<Unit*>(object)) units.push_back({Ref<Unit>(unit), nullptr});
        if (auto trap = dynamic_cast<Trap*>(object)) {
            // typeid on the object itself gives its actual class, not Trap, and CountTraps chooses
            // by this name.
            std::string kind = KindName(typeid(*trap));
            traps.push_back({Ref<Trap>(trap), kind, trap->Glyph.c, true});
            stats.Add("traps_placed." + kind);
        }
        if (dynamic_cast<DemoUnit*>(object)) stats.Add("monsters_placed");
        if (dynamic_cast<NiceLoot*>(object)) stats.Add("treasure_placed.nice");
        if (dynamic_cast<NormalLoot*>(object)) stats.Add("treasure_placed.normal");
    }
}

// Credits a change in a member to an effect when no known cause explains it: a strike, a
// treatment, a recall or an order just given. After each comparison the new value becomes the
// baseline for the next frame.
void Observer::CountMembers() {
    const int64_t ticks = TheMap ? TheMap->TicksRun() : 0;
    // Frames in which the map's clock stood still, as with a question open, must not add to the
    // time a member has been waiting by the shuttle.
    const bool clockRan = ticks != ticksSeen;
    ticksSeen = ticks;
    bool recalled = Heard(GameEventKind::Recall);
    // The orders screen had the focus and is now hidden, so a panic rule may have come from the
    // order rather than from an effect.
    bool ordersClosed = ordersWhomBefore && !Shown(OrdersUI);
    for (auto& state : members) {
        CrewMember* member = state.member.get();
        if (!member) continue;
        // Entries past the old size are taken as new: going from 2 to 4 counts entries 2 and 3. If
        // the list shrank, nothing is counted and the size is just taken over.
        for (size_t i = state.effects; i < member->Effects.size(); ++i)
            if (member->Effects[i]) stats.Add("hits.effects." + member->Effects[i]->name());
        state.effects = member->Effects.size();

        int32_t psy = member->Health[Psy];
        // A rise without treatment is put down to the restoring effect, and a fall without a mind
        // strike to the damaging one.
        if (psy > state.psy && !Treated(member->Who)) stats.Add("hits.effects.RestoreMind");
        if (psy < state.psy && !MindDamaged(member->Who)) stats.Add("hits.effects.DamageMind");
        state.psy = psy;

        int panic = CountPanicRules(member);
        // Recall and a closed orders screen explain one rule each. If both apply and the rules
        // went from 1 to 4, then 3 - 2 = 1 is left for the effect.
        int explained = (recalled ? 1 : 0) + (ordersClosed && ordersWhomBefore == member ? 1 : 0);
        if (panic - state.panicRules > explained)
            stats.Add("hits.effects.Panic", panic - state.panicRules - explained);
        // Taken over even after a drop, so a later rise is measured from the lower number.
        state.panicRules = panic;

        bool moved = member->x != state.x || member->y != state.y;
        // Stepping into a cloud on a cell without the trap itself counts as its hit. Requiring a
        // move keeps a member who stands in the fumes from counting again, and OnMap must be
        // tested before the cache is indexed.
        if (moved && member->OnMap() && HasFumesAt(*TheMap, member->x, member->y) &&
            !HasFumesTrapAt(*TheMap, member->x, member->y))
            stats.Add("hits.traps.FumesTrap");
        state.x = member->x;
        state.y = member->y;
        // Distance 2 is included because StalledBesideAFreeCell looks for members at just that
        // distance.
        const bool close = AllPanic && Shuttle && member->OnMap() && distance(member, Shuttle) <= 2;
        if (!close)
            state.closeFrames = 0;
        else if (clockRan)
            ++state.closeFrames;
    }
}

// The trap kinds show their work differently: a DemoTrap by being revealed, the explosive and
// trigger kinds by leaving the map. Fumes are counted in CountMembers, by who walks into them.
void Observer::CountTraps() {
    for (auto& state : traps) {
        Trap* trap = state.trap.get();
        if (!trap) continue;
        // The glyph of the previous frame makes this count once, at the moment of revealing; a
        // trap first seen with the revealed glyph is not counted.
        if (state.kind == "DemoTrap" && trap->Revealed() && state.glyph != Trap::RevealedChar)
            stats.Add("hits.traps.DemoTrap");
        state.glyph = trap->Glyph.c;
        bool onMap = trap->OnMap();
        // Needs the step from on the map to off it, so a trap that stays off the map is not
        // counted again.
        if (state.onMap && !onMap && (state.kind == "ExplosiveTrap" || state.kind == "TriggerTrap"))
            stats.Add("hits.traps." + state.kind);
        state.onMap = onMap;
    }
}

// Counts changes of a unit's rule rather than frames spent in it: panic, panic, goto makes two
// hits. A frame without a rule clears the memory, so the same rule counts again afterwards.
void Observer::CountRules() {
    for (auto& state : units) {
        Unit* unit = state.unit.get();
        if (!unit || !unit->OnMap()) continue;
        AI* rule = unit->CurRule;
        // Keeps the type's description instead of the rule's address, because the type_info lasts
        // as long as the program while a rule may be gone by the next frame.
        const std::type_info* kind = rule ? &typeid(*rule) : nullptr;
        if (kind && kind != state.rule) stats.Add("hits.rules." + KindName(*kind));
        state.rule = kind;
    }
}
