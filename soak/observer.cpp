// Watches the game from outside, frame by frame, and counts what the soak reached.
#include "observer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ai.h"
#include "crew.h"
#include "crewui.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "gameobjects.h"
#include "gameui.h"
#include "main.h"
#include "map.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "profession.h"
#include "trap.h"
#include "ui.h"

namespace {
const char* const TRAP_KINDS[] = {"DemoTrap", "ExplosiveTrap", "TriggerTrap", "FumesTrap"};
const char* const RULE_KINDS[] = {"DemoUnitAI", "RandomWalkAI", "ZombieAI", "ExploreAI", "LeaderAI",
                                  "GotoAI",     "TreasuresAI",  "CarryAI",  "PanicAI",   "SkillAI"};
const char* const SKILLS[] = {"doctor", "psychologist", "marine", "scientist", "ordinary"};
const char* const RECALL_LINE = "ALL EXPLORERS IMMIDIATELY PROCEED TO SHUTTLE!";

std::string KindName(const std::type_info& kind) {
    static std::unordered_map<const std::type_info*, std::string> cache;
    auto it = cache.find(&kind);
    if (it != cache.end()) return it->second;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : kind.name();
    cache.emplace(&kind, text);
    return text;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

int CountPanicRules(const CrewMember* member) {
    int count = 0;
    for (const auto& rule : member->Rules)
        if (rule && dynamic_cast<const PanicAI*>(rule.get())) ++count;
    return count;
}

bool HasFumesTrapAt(const Map& map, int x, int y) {
    for (const GameObject* object : map.Cache[x][y])
        if (dynamic_cast<const FumesTrap*>(object)) return true;
    return false;
}

bool HasFumesAt(const Map& map, int x, int y) {
    for (const GameObject* object : map.Cache[x][y])
        if (dynamic_cast<const Fumes*>(object)) return true;
    return false;
}

bool Shown(const UIElement* element) { return element && element->visible; }
} // namespace

Observer::Observer(Stats& aStats) : stats(aStats) {
    for (const char* kind : TRAP_KINDS) stats.Touch(std::string("hits.traps.") + kind);
    for (const char* kind : RULE_KINDS) stats.Touch(std::string("hits.rules.") + kind);
    for (const char* skill : SKILLS) stats.Touch(std::string("hits.skills.") + skill);
    for (int i = 1; i < SCREEN_KINDS - 1; ++i)
        stats.Touch(std::string("hits.screens.") + ScreenName(static_cast<ScreenId>(i)));
    for (const auto& [kind, effect] : AllEffects)
        if (effect) stats.Touch("hits.effects." + effect->name());
}

void Observer::OnRebuild() {
    ForgetMap();
    log = LOG;
    lastLog = LOG ? LOG->Lines : std::vector<std::string>{};
    BuildElementIndex();
    for (const auto& [action, info] : elementsByAction)
        if (!info.fromFile) stats.Touch("hits.elements." + info.name);
}

void Observer::BuildElementIndex() {
    elementsByAction.clear();
    auto add = [this](const Element* element, bool fromFile) {
        if (element) elementsByAction[element->action] = ElementInfo{element->name, fromFile};
    };
    // The built-in elements come first in the table; everything after them grew from the files.
    const size_t builtIns = 6;
    for (size_t i = 0; i < AllElements.size(); ++i) add(AllElements[i].get(), i >= builtIns);
    add(MonsterBite, false);
    add(ZombieBite, false);
}

void Observer::BeforeFrame(const TraceEntry&) {
    screenBefore = CurrentScreen();
    menuBefore = Shown(MenuUI);
    barBefore = Shown(BarUI);
    planetBefore = Shown(PlanetUI);
    crewBefore = Shown(SelectCrew);
    winBefore = Shown(WinUI);
    ordersWhomBefore = Focused == OrdersUI && OrdersUI ? OrdersUI->Whom : nullptr;
}

void Observer::AfterFrame(const TraceEntry& input) {
    landed = returned = gameEnded = gameStarted = false;
    stats.Add("frames");
    ScreenId screen = CurrentScreen();
    stats.Add(std::string("hits.screens.") + ScreenName(screen));
    if (screen == ScreenId::Planet || screen == ScreenId::Look || screen == ScreenId::Skill ||
        screen == ScreenId::Go || screen == ScreenId::Orders)
        stats.Add("frames_on_planet");

    ReadNewLogLines();
    CountGameEvents(input);
    CountLines();
    if (TheMap && TheMap != trackedMap) {
        ForgetMap();
        StartTrackingMap();
    }
    if (TheMap && TheMap == trackedMap) {
        CountMembers();
        CountTraps();
        CountRules();
    }
    // A pick in skill mode by an ordinary person: the skill that does nothing was still used.
    bool pick =
        (input.key.pressed && (input.key.vk == TCODK_ENTER || input.key.vk == TCODK_SPACE)) ||
        input.mouse.lbutton_pressed;
    if (screenBefore == ScreenId::Skill && screen != ScreenId::Skill && pick && PlayerGuy &&
        PlayerGuy->Class && dynamic_cast<const None*>(PlayerGuy->Class))
        stats.Add("hits.skills.ordinary");
    stats.Max("max.money", money);
    stats.Max("max.log_lines_in_one_frame", static_cast<int64_t>(newLines.size()));
}

void Observer::ReadNewLogLines() {
    newLines.clear();
    if (LOG != log) {
        log = LOG;
        lastLog.clear();
    }
    if (!LOG) return;
    const auto& current = LOG->Lines;
    size_t overlap = std::min(lastLog.size(), current.size());
    for (;; --overlap) {
        if (std::equal(current.begin(), current.begin() + overlap, lastLog.end() - overlap)) break;
        if (overlap == 0) break;
    }
    if (overlap == 0 && !lastLog.empty() && !current.empty()) stats.Add("log_lines_maybe_missed");
    newLines.assign(current.begin() + overlap, current.end());
    lastLog = current;
}

void Observer::CountGameEvents(const TraceEntry& input) {
    if (menuBefore && !Shown(MenuUI) && Shown(BarUI)) {
        gameStarted = true;
        stats.Add("games");
    }
    if (crewBefore && Shown(PlanetUI) && !Shown(SelectCrew)) {
        landed = true;
        stats.Add("expeditions");
        stats.Add("crew_members_landed", static_cast<int64_t>(Crew.size()));
        stats.Max("max.crew_size", static_cast<int64_t>(Crew.size()));
        if (TheMap)
            stats.Max("max.objects_on_a_planet", static_cast<int64_t>(TheMap->Objects.size()));
    }
    if (planetBefore && !Shown(PlanetUI) && Shown(BarUI) && !TheMap) {
        returned = true;
        stats.Add("returns");
        if (!Crew.empty()) stats.Add("returns_with_crew");
        stats.Add("loot_brought_home", Loot);
        stats.Max("max.loot_of_one_trip", Loot);
    }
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
        bool altF4 = input.key.vk == TCODK_F4 && input.key.lalt;
        stats.Add(altF4 ? "quits.alt_f4" : "quits.menu");
    }
}

// The cause is told in the lines before "GAME OVER!"; the world may go on logging after it within
// the same frame, and more than six lines in one frame push the first ones out of the log.
void Observer::CountLoss() {
    auto said = [&](const std::string& text) {
        return std::find(newLines.begin(), newLines.end(), text) != newLines.end();
    };
    std::string cause = "untold";
    if (said("You are out of money"))
        cause = "out_of_money";
    else if (said("You turned into zombie!"))
        cause = "turned_zombie";
    else if (said("You are dead!"))
        cause = "died_on_planet";
    else if (said("You have died.")) {
        if (said("You lost on a planet"))
            cause = "left_on_planet";
        else if (said("You died during the flight") ||
                 said("You turned into ooze during the flight"))
            cause = "died_on_flight_home";
        else
            cause = "dead_at_return";
    }
    stats.Add("losses." + cause);
    if (cause == "untold") {
        std::fprintf(stderr, "soak: a game was lost for a reason the log no longer shows:\n");
        for (const auto& line : newLines) std::fprintf(stderr, "  | %s\n", line.c_str());
    }
}

void Observer::CountLines() {
    for (const auto& line : newLines) {
        if (line == RECALL_LINE) stats.Add("recalls");
        if (line == "Target unreachable!") stats.Add("events.goto_unreachable");
        if (line == "Applying!") stats.Add("events.skill_rule_applying");
        if (line == "Crew is full!") stats.Add("events.crew_full");
        if (EndsWith(line, " don't like this idea")) stats.Add("events.crew_refusals");
        if (StartsWith(line, "You found new buddy: ")) stats.Add("events.new_buddies");
        if (EndsWith(line, " was launched (without you)")) stats.Add("events.flights_missed");
        if (EndsWith(line, " left Quorvane forever")) stats.Add("events.persons_left");
        if (EndsWith(line, " lost on a planet")) stats.Add("events.lost_on_planet");
        if (EndsWith(line, " died during the flight")) stats.Add("events.died_on_flight_home");
        if (EndsWith(line, " turned into ooze during the flight")) stats.Add("events.turned_ooze");
        if (EndsWith(line, " activated some sort of intrusion alert")) stats.Add("events.alarms");
        if (line == "Incorrect target" || line == "Target is too far" ||
            line == "You cant heal yourself!" || line == "You are too exhausted!")
            stats.Add("events.skill_refusals");
        CountSkillLine(line);
        CountElementLine(line);
    }
}

std::string Observer::ProfessionOf(const std::string& name) const {
    for (const auto& state : members)
        if (state.member->Who && state.member->Who->name == name && state.member->Who->Class)
            return state.member->Who->Class->name();
    return "unknown";
}

void Observer::CountSkillLine(const std::string& line) {
    size_t treats = line.find(" treats ");
    if (treats != std::string::npos) {
        stats.Add("hits.skills." + ProfessionOf(line.substr(0, treats)));
        return;
    }
    if (line.find(" shoots at ") != std::string::npos) {
        stats.Add("hits.skills.marine");
        if (EndsWith(line, " and killed it")) stats.Add("events.marine_kills");
        return;
    }
    if (EndsWith(line, " disarmed a trap") || EndsWith(line, " failed to disarm a trap")) {
        stats.Add("hits.skills.scientist");
        if (EndsWith(line, " disarmed a trap")) stats.Add("events.traps_disarmed");
    }
}

void Observer::CountElementLine(const std::string& line) {
    size_t comma = std::string::npos;
    for (int kind = 0; kind < 3; ++kind) {
        std::string tail = std::string(", ") + DamageActionNames[kind];
        if (EndsWith(line, tail)) {
            comma = line.size() - tail.size();
            stats.Add(std::string("hits.damage_kinds.") + DamageNames[kind]);
            break;
        }
    }
    if (comma == std::string::npos) return;
    std::string strike = line.substr(0, comma);
    // The victim's name may hold blanks; the longest action that ends the line is the element's.
    for (size_t blank = strike.find(' '); blank != std::string::npos;
         blank = strike.find(' ', blank + 1)) {
        auto it = elementsByAction.find(strike.substr(blank + 1));
        if (it == elementsByAction.end()) continue;
        stats.Add(it->second.fromFile ? std::string("hits.elements.from_files")
                                      : "hits.elements." + it->second.name);
        return;
    }
    stats.Add("hits.elements.unrecognised");
}

bool Observer::LineNames(const std::string& fragment, const std::string& name) const {
    for (const auto& line : newLines)
        if (StartsWith(line, name + " ") && line.find(fragment) != std::string::npos) return true;
    return false;
}

void Observer::ForgetMap() {
    trackedMap = nullptr;
    members.clear();
    traps.clear();
    units.clear();
}

void Observer::StartTrackingMap() {
    trackedMap = TheMap;
    for (GameObject* object : TheMap->Objects) {
        if (auto member = dynamic_cast<CrewMember*>(object))
            members.push_back({member, member->Effects.size(), member->Health[Psy],
                               CountPanicRules(member), member->x, member->y});
        if (auto unit = dynamic_cast<Unit*>(object)) units.push_back({unit, nullptr});
        if (auto trap = dynamic_cast<Trap*>(object)) {
            std::string kind = KindName(typeid(*trap));
            traps.push_back({trap, kind, trap->Glyph.c, true});
            stats.Add("traps_placed." + kind);
        }
        if (dynamic_cast<DemoUnit*>(object)) stats.Add("monsters_placed");
        if (dynamic_cast<NiceLoot*>(object)) stats.Add("treasure_placed.nice");
        if (dynamic_cast<NormalLoot*>(object)) stats.Add("treasure_placed.normal");
    }
}

void Observer::CountMembers() {
    bool recalled = std::find(newLines.begin(), newLines.end(), RECALL_LINE) != newLines.end();
    bool ordersClosed = ordersWhomBefore && !Shown(OrdersUI);
    for (auto& state : members) {
        CrewMember* member = state.member;
        const std::string name = member->Who ? member->Who->name : "";
        for (size_t i = state.effects; i < member->Effects.size(); ++i)
            if (member->Effects[i]) stats.Add("hits.effects." + member->Effects[i]->name());
        state.effects = member->Effects.size();

        int32_t psy = member->Health[Psy];
        bool treated = std::any_of(newLines.begin(), newLines.end(), [&](const std::string& l) {
            return EndsWith(l, " treats " + name);
        });
        if (psy > state.psy && !treated) stats.Add("hits.effects.RestoreMind");
        if (psy < state.psy && !LineNames(", mind damaged", name))
            stats.Add("hits.effects.DamageMind");
        state.psy = psy;

        int panic = CountPanicRules(member);
        int explained = (recalled ? 1 : 0) + (ordersClosed && ordersWhomBefore == member ? 1 : 0);
        if (panic - state.panicRules > explained)
            stats.Add("hits.effects.Panic", panic - state.panicRules - explained);
        state.panicRules = panic;

        bool moved = member->x != state.x || member->y != state.y;
        if (moved && member->OnMap() && HasFumesAt(*TheMap, member->x, member->y) &&
            !HasFumesTrapAt(*TheMap, member->x, member->y))
            stats.Add("hits.traps.FumesTrap");
        state.x = member->x;
        state.y = member->y;
    }
}

void Observer::CountTraps() {
    for (auto& state : traps) {
        Trap* trap = state.trap;
        if (state.kind == "DemoTrap" && trap->Glyph.c == '^' && state.glyph != '^')
            stats.Add("hits.traps.DemoTrap");
        state.glyph = trap->Glyph.c;
        bool onMap = trap->OnMap();
        if (state.onMap && !onMap && (state.kind == "ExplosiveTrap" || state.kind == "TriggerTrap"))
            stats.Add("hits.traps." + state.kind);
        state.onMap = onMap;
    }
}

void Observer::CountRules() {
    for (auto& state : units) {
        if (!state.unit->OnMap()) continue;
        AI* rule = state.unit->CurRule;
        const std::type_info* kind = rule ? &typeid(*rule) : nullptr;
        if (kind && kind != state.rule) stats.Add("hits.rules." + KindName(*kind));
        state.rule = kind;
    }
}
