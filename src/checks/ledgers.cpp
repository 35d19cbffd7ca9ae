// The world's books: treasure, money, walks, the departed and the energy of actions, balanced
// after every frame; the station's actions against their cost lines, the shares, the dead and
// the traps' strikes, as a player can check them.
#include "ledgers.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "ai.h"
#include "calendar.h"
#include "costline.h"
#include "crew.h"
#include "elements.h"
#include "expedition.h"
#include "gamestate.h"
#include "gameui.h"
#include "map.h"
#include "people.h"
#include "station.h"
#include "trap.h"

namespace {
// The books that hear the energy reports; there is one world, so one set of books at a time.
Ledgers* listening = nullptr;

const char* ActionName(EnergyAction action) {
    switch (action) {
    case EnergyAction::Step:
        return "a step";
    case EnergyAction::SwappedAside:
        return "being swapped aside";
    case EnergyAction::NoRule:
        return "a turn without a rule";
    case EnergyAction::NoTarget:
        return "a rule without a target";
    case EnergyAction::Strike:
        return "a monster's strike";
    case EnergyAction::HuntChosen:
        return "a hunter choosing its prey";
    case EnergyAction::Follow:
        return "following the leader";
    case EnergyAction::Recall:
        return "the recall";
    case EnergyAction::CarefulSkill:
        return "a treatment or a disarming";
    case EnergyAction::Shot:
        return "a marine's shot";
    case EnergyAction::WoundPain:
        return "a wound's pain";
    case EnergyAction::LyingUnconscious:
        return "a turn lying unconscious";
    case EnergyAction::Fumes:
        return "a fumes trap's turn";
    }
    return "an action";
}

bool IsUnit(const GameObject* object) { return dynamic_cast<const Unit*>(object) != nullptr; }

bool IsHostile(const GameObject& object) {
    if (dynamic_cast<const DemoUnit*>(&object)) return true;
    const auto* member = dynamic_cast<const CrewMember*>(&object);
    return member && member->IsZombie();
}

int64_t Seconds(Clock t) { return t.time_since_epoch().count(); }
int64_t DayOf(int64_t seconds) {
    return seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
}

// What the player reads before taking a station action: the line of the bar's menu or of the
// buddy actions, and what the books call it.
struct CostLineOf {
    const char* what;
    std::string line;
};
CostLineOf ToldCost(StationAction action) {
    switch (action) {
    case StationAction::Drink:
        return {"a drink", BarItemLine(BarItem::Drink)};
    case StationAction::Wander:
        return {"a wander", BarItemLine(BarItem::Wander)};
    case StationAction::Sleep:
        return {"a sleep", BarItemLine(BarItem::Sleep)};
    case StationAction::BarWithBuddy:
        return {"the bar with a buddy", BuddyActionLine(BuddyAction::GoToBar)};
    }
    return {"an action", ""};
}

// "3 hours, 200$ + 200$ at midnight; ..." or "8 hours, free; 200$ at midnight; ...": the hours,
// the price and what the midnight adds; the hours are -1 when the line says no such thing.
struct ToldFigures {
    int64_t hours = -1, price = 0, atMidnight = 0;
};
ToldFigures ReadCostLine(const std::string& line) {
    ToldFigures told;
    char* end = nullptr;
    const long long hours = std::strtoll(line.c_str(), &end, 10);
    const std::string rest = end;
    if (end == line.c_str() || rest.rfind(" hour", 0) != 0) return told;
    told.hours = hours;
    const size_t comma = rest.find(", ");
    if (comma == std::string::npos) return {};
    const std::string money = rest.substr(comma + 2);
    if (money.rfind("free", 0) != 0) told.price = std::strtoll(money.c_str(), nullptr, 10);
    // The midnight's charge follows the price after " + ", or "free" after "; ".
    for (const std::string joint : {" + ", "; "}) {
        const size_t at = money.find(joint);
        if (at == std::string::npos) continue;
        char* after = nullptr;
        const long long charge = std::strtoll(money.c_str() + at + joint.size(), &after, 10);
        if (std::string(after).rfind("$ at midnight", 0) == 0) {
            told.atMidnight = charge;
            break;
        }
    }
    return told;
}

CrewMember* LandedMemberOf(const Man* who) {
    for (CrewMember* member : LandedCrew)
        if (member->Who == who) return member;
    return nullptr;
}

// The traps and fumes beside (x, y), or on it, that strike with that element.
int StrikersAround(const Map& map, int x, int y, const Element* element) {
    int found = 0;
    for (int i = std::max(x - 1, 0); i <= std::min(x + 1, map.MAXX - 1); ++i)
        for (int j = std::max(y - 1, 0); j <= std::min(y + 1, map.MAXY - 1); ++j)
            for (const GameObject* object : map.Cache[i][j]) {
                if (!object->OnMap()) continue;
                if (const auto* trap = dynamic_cast<const Trap*>(object))
                    found += trap->elem == element;
                else if (const auto* fumes = dynamic_cast<const Fumes*>(object))
                    found += fumes->elem == element;
            }
    return found;
}
} // namespace

int32_t FixedEnergyCost(EnergyAction action) {
    switch (action) {
    case EnergyAction::NoRule:
        return 1;
    case EnergyAction::LyingUnconscious:
        return 5;
    case EnergyAction::NoTarget:
    case EnergyAction::Recall:
        return 10;
    case EnergyAction::Strike:
        return 40;
    case EnergyAction::CarefulSkill:
        return 100;
    case EnergyAction::HuntChosen: // the debt it is set to
    case EnergyAction::Step:
    case EnergyAction::SwappedAside:
    case EnergyAction::Follow:
    case EnergyAction::Shot:
    case EnergyAction::WoundPain:
    case EnergyAction::Fumes:
        return 50;
    }
    return 0;
}

Ledgers::Ledgers() : events([this](const GameEvent& event) { OnEvent(event); }) {
    listening = this;
    WatchEnergy = &Ledgers::OnEnergy;
    WatchClock = &Ledgers::OnClock;
}

Ledgers::~Ledgers() {
    if (listening != this) return;
    listening = nullptr;
    WatchEnergy = nullptr;
    WatchClock = nullptr;
}

void Ledgers::Fault(const std::string& text) {
    if (seenFaults.size() < 20) seenFaults.push_back(text);
}

void Ledgers::OnEnergy(const GameObject& actor, EnergyAction action, int32_t before,
                       int32_t after) {
    if (!listening) return;
    const std::string what = std::string(ActionName(action)) + " at " + CellText(actor.x, actor.y);
    if (!actor.OnMap()) listening->Fault(what + " by an object that had left the map");
    // Each step is a trap's new chance to strike.
    if (action == EnergyAction::Step) listening->ForgetStrikes();
    Turn& turn = listening->turn;
    if (turn.actor == &actor) {
        turn.explained += after - before;
        turn.walked = turn.walked || action == EnergyAction::Step;
        if (action == EnergyAction::Shot || action == EnergyAction::CarefulSkill) ++turn.skillsPaid;
        if (action == EnergyAction::Strike) ++turn.bitesPaid;
    }
    const int32_t cost = FixedEnergyCost(action);
    const bool setsDebt = action == EnergyAction::HuntChosen;
    if (setsDebt ? after == -cost : before - after == cost) return;
    listening->Fault(setsDebt ? what + " left energy " + std::to_string(after) + ", not " +
                                    std::to_string(-cost)
                              : what + " cost " + std::to_string(before - after) + " energy, not " +
                                    std::to_string(cost));
}

void Ledgers::OnClock(const GameObject& object, ClockMoment moment) {
    if (!listening) return;
    switch (moment) {
    case ClockMoment::TurnBegins:
        if (!object.OnMap())
            listening->Fault("an object that had left the map at " + CellText(object.x, object.y) +
                             " was given a turn");
        listening->turn = {&object, object.x, object.y, object.Energy};
        listening->ForgetStrikes();
        break;
    case ClockMoment::TurnEnds:
        listening->TurnEnds(object);
        listening->ForgetStrikes();
        break;
    case ClockMoment::Left:
        if (const auto* trap = dynamic_cast<const Trap*>(&object))
            listening->goneStrikers.push_back(trap->elem);
        else if (const auto* fumes = dynamic_cast<const Fumes*>(&object))
            listening->goneStrikers.push_back(fumes->elem);
        listening->fallen.push_back({&object, object.x, object.y, object.Energy, IsHostile(object),
                                     dynamic_cast<const Trap*>(&object) != nullptr});
        break;
    }
}

// Seen from outside, a turn balances: the actor's energy changed by exactly what its reported
// actions cost, each skill it was seen to use and each bite it was seen to give was paid for,
// and it moved only by a step it paid for. Whoever fell in the tick so far is still as they fell.
void Ledgers::TurnEnds(const GameObject& actor) {
    const Turn seen = turn;
    turn = {};
    if (seen.actor == &actor && actor.OnMap()) {
        const std::string who = "a turn at " + CellText(seen.x, seen.y);
        const int64_t change = int64_t(actor.Energy) - seen.energy;
        if (change != seen.explained)
            Fault(who + " changed the energy by " + std::to_string(change) +
                  ", but its actions account for " + std::to_string(seen.explained));
        if (seen.skillsSeen > seen.skillsPaid)
            Fault(who + " used a skill " + std::to_string(seen.skillsSeen) + " time(s), paid " +
                  std::to_string(seen.skillsPaid));
        if (seen.bitesSeen > seen.bitesPaid)
            Fault(who + " bit " + std::to_string(seen.bitesSeen) + " time(s), paid " +
                  std::to_string(seen.bitesPaid));
        if ((actor.x != seen.x || actor.y != seen.y) && !seen.walked)
            Fault(who + " moved to " + CellText(actor.x, actor.y) + " without a step paid for");
    }
    // An actor that fell during its own turn is the one most likely to go on; the others who
    // fell in the frame are looked at once it is over, which keeps a turn cheap however many
    // clouds fade meanwhile.
    if (!actor.OnMap())
        for (auto it = fallen.rbegin(); it != fallen.rend(); ++it)
            if (it->object == &actor) {
                CheckFallen(*it);
                break;
            }
}

void Ledgers::CheckFallen(Fallen& d) {
    if (d.object->x == d.x && d.object->y == d.y && d.object->Energy == d.energy) return;
    Fault("an object that left the map at " + CellText(d.x, d.y) + " with energy " +
          std::to_string(d.energy) + " changed after it left: now at " +
          CellText(d.object->x, d.object->y) + " with energy " + std::to_string(d.object->Energy));
    d = {d.object, d.object->x, d.object->y, d.object->Energy, d.hostile, d.trap};
}

void Ledgers::CheckFallen() {
    for (Fallen& d : fallen) CheckFallen(d);
}

void Ledgers::OnEvent(const GameEvent& event) {
    switch (event.Kind) {
    case GameEventKind::ReturnSettled:
        shares += event.Amount;
        CheckShare(event.Amount);
        break;
    case GameEventKind::StationAction:
        ActionTaken(event.Amount);
        break;
    case GameEventKind::GameLost:
        lostInFrame = true;
        if (visitOpen) visits.back().lostMeanwhile = true;
        break;
    case GameEventKind::MarineKill:
        ++killsHeard;
        break;
    case GameEventKind::TrapDisarmed:
        ++disarmsHeard;
        break;
    case GameEventKind::MoneySpent:
        spent += event.Amount;
        break;
    case GameEventKind::SkillUsed:
        if (turn.actor) ++turn.skillsSeen;
        break;
    case GameEventKind::Struck:
        if (const auto* monster = dynamic_cast<const DemoUnit*>(turn.actor))
            if (monster->elem == event.StruckBy) ++turn.bitesSeen;
        CountTrapStrike(event);
        break;
    case GameEventKind::GameStarted:
        // The books of a new game open with its money; what came before is another game's.
        newGame = true;
        openingMoney = event.Amount;
        shares = spent = 0;
        CloseVisit();
        toldInFrame = 0;
        break;
    default:
        break;
    }
}

// The cost line is read as the action begins, at the hour it begins: the midnight it tells of is
// the one those hours pass.
void Ledgers::ActionTaken(int32_t action) {
    CloseVisit();
    // A lost game spends nothing more.
    if (!GameGoesOn()) return;
    const CostLineOf cost = ToldCost(static_cast<StationAction>(action));
    const ToldFigures figures = ReadCostLine(cost.line);
    if (figures.hours < 0) {
        Fault(std::string(cost.what) + "'s cost line tells no hours: \"" + cost.line + "\"");
        return;
    }
    StationVisit visit;
    visit.what = cost.what;
    visit.hours = figures.hours;
    visit.told = figures.price + figures.atMidnight;
    // The actions are shorter than a day: a midnight on the line is one midnight.
    visit.midnights = figures.atMidnight > 0 ? 1 : 0;
    visit.dayBefore = Seconds(Day);
    visit.moneyBefore = money;
    visits.push_back(visit);
    visitOpen = true;
    toldInFrame += visit.told;
}

void Ledgers::CloseVisit() {
    if (!visitOpen) return;
    visitOpen = false;
    CheckVisit(visits.back());
}

// What the player can tell after a station action: the clock moved by the hours the cost line
// told, the date by one day for each midnight it passed, and the money by what the line told;
// a game lost on the way stops short, having paid at most that.
void Ledgers::CheckVisit(const StationVisit& visit) {
    const int64_t paid = visit.moneyBefore - money;
    const int64_t now = Seconds(Day);
    if (visit.lostMeanwhile) {
        if (paid < 0 || paid > visit.told)
            Fault(visit.what + " of a lost game cost " + std::to_string(paid) +
                  "$, its cost line told " + std::to_string(visit.told) + "$");
        return;
    }
    const int64_t days = DayOf(now) - DayOf(visit.dayBefore);
    if (now - visit.dayBefore != visit.hours * 3600)
        Fault(visit.what + " of " + std::to_string(visit.hours) + " hours moved the clock from " +
              DateText(Clock(std::chrono::seconds(visit.dayBefore))) + " to " + DateText(Day));
    if (days != visit.midnights)
        Fault(visit.what + " passed " + std::to_string(visit.midnights) +
              " midnight(s) by its cost line, but the date moved by " + std::to_string(days) +
              " day(s)");
    if (paid != visit.told)
        Fault(visit.what + " cost " + std::to_string(paid) + "$, its cost line told " +
              std::to_string(visit.told) + "$");
}

// The player reads the loot and who came back: nobody's share can be more than the loot divided
// among them, the player included.
void Ledgers::CheckShare(int32_t share) {
    int64_t back = 0;
    for (const CrewMember* member : LandedCrew)
        if (member->Who && !member->Who->dead) ++back;
    if (back > 0 && int64_t(share) * back > int64_t(Loot))
        Fault("a return paid a share of " + std::to_string(share) + "$ from " +
              std::to_string(Loot) + "$ of loot among " + std::to_string(back) +
              " who came back: more than " + std::to_string(Loot / back) + "$ each");
}

// A trap strikes whoever steps onto it once, fumes each cloud once: between two steps (or turns)
// nobody is struck by an element more often than the traps and clouds beside them hold it.
void Ledgers::CountTrapStrike(const GameEvent& event) {
    if (!TheMap || !event.Who || !event.StruckBy) return;
    const CrewMember* member = LandedMemberOf(event.Who);
    if (!member) return;
    const int around =
        StrikersAround(*TheMap, member->x, member->y, event.StruckBy) +
        static_cast<int>(std::count(goneStrikers.begin(), goneStrikers.end(), event.StruckBy));
    if (around == 0) return; // not a trap's element: a bite
    auto it = std::find_if(strikes.begin(), strikes.end(), [&](const StrikeCount& c) {
        return c.who == event.Who && c.element == event.StruckBy;
    });
    if (it == strikes.end()) it = strikes.insert(strikes.end(), {event.Who, event.StruckBy, 0});
    if (++it->count == around + 1)
        Fault(event.Who->name + " at " + CellText(member->x, member->y) + " was struck " +
              std::to_string(it->count) + " times by " + event.StruckBy->name +
              " in one step, by " + std::to_string(around) + " trap(s) and fumes beside");
}

void Ledgers::ForgetStrikes() {
    strikes.clear();
    goneStrikers.clear();
}

// A kill or a disarming the player is told of takes a monster or a trap off the map at once.
void Ledgers::CheckTheDead(Failures& out) const {
    int hostile = 0, traps = 0;
    for (const Fallen& f : fallen) {
        hostile += f.hostile;
        traps += f.trap;
    }
    if (killsHeard > hostile)
        out.push_back(std::to_string(killsHeard) + " kill(s) told, but " + std::to_string(hostile) +
                      " monster(s) or zombie(s) left the map");
    if (disarmsHeard > traps)
        out.push_back(std::to_string(disarmsHeard) + " trap(s) told disarmed, but " +
                      std::to_string(traps) + " left the map");
}

void Ledgers::Forget() {
    map = nullptr;
    lastPlaced = 0;
    treasure.clear();
    known.clear();
    departed.clear();
    nextDeparted = 0;
    standing.clear();
    fallen.clear();
    turn = {};
}

// Objects are only ever appended to Objects, in placement order: the new ones are at its end.
void Ledgers::TrackMap() {
    if (TheMap != map) {
        Forget();
        map = TheMap;
    }
    if (!map) return;
    std::vector<const GameObject*> added;
    for (auto it = map->Objects.rbegin(); it != map->Objects.rend(); ++it) {
        if ((*it)->PlacedAs() <= lastPlaced) break;
        added.push_back(*it);
    }
    for (auto it = added.rbegin(); it != added.rend(); ++it) {
        known.push_back(ObjectRef(*it));
        if (auto loot = dynamic_cast<const LootObject*>(*it))
            treasure.push_back({Ref<LootObject>(loot), loot->Value});
        lastPlaced = (*it)->PlacedAs();
    }
}

void Ledgers::BeforeFrame() {
    moneyBefore = money;
    shares = spent = 0;
    newGame = false;
    seenFaults.clear();
    fallen.clear();
    visits.clear();
    visitOpen = lostInFrame = false;
    toldInFrame = 0;
    killsHeard = disarmsHeard = 0;
    ForgetStrikes();
    TrackMap();
    lootBefore = Loot;
    standing.clear();
    if (!map) return;
    for (const GameObject* object : map->Objects)
        if (IsUnit(object)) standing.push_back({ObjectRef(object), object->x, object->y});
}

Failures Ledgers::AfterFrame() {
    CheckFallen();
    CloseVisit();
    Failures out = seenFaults;
    CheckMoney(out);
    // A frame that landed, returned or dropped the map starts the map's books afresh.
    if (TheMap == map && map) {
        CheckLoot(out);
        CheckWalks(out);
        CheckTheDead(out);
        CheckDeparted(out);
    }
    return out;
}

size_t Ledgers::RetainedBytes() const {
    return treasure.capacity() * sizeof(Treasure) + known.capacity() * sizeof(ObjectRef) +
           departed.capacity() * sizeof(Departed) + standing.capacity() * sizeof(Standing) +
           fallen.capacity() * sizeof(Fallen) + visits.capacity() * sizeof(StationVisit) +
           strikes.capacity() * sizeof(StrikeCount) +
           goneStrikers.capacity() * sizeof(const Element*);
}

// Money changes only by what returns pay and the station takes: any other change is drift. And
// the station takes only at its priced actions (their midnights among them), what their cost
// lines told; a game lost on the way pays no more than that.
void Ledgers::CheckMoney(Failures& out) {
    const int64_t opening = newGame ? openingMoney : moneyBefore;
    const int64_t expected = opening + shares - spent;
    if (money != expected)
        out.push_back("the money went from " + std::to_string(moneyBefore) + " to " +
                      std::to_string(money) + ", but returns paid " + std::to_string(shares) +
                      " and the station took " + std::to_string(spent));
    const int64_t told = opening + shares - toldInFrame;
    const bool sound = lostInFrame ? money >= told && money <= opening + shares : money == told;
    if (!sound)
        out.push_back("the money went from " + std::to_string(opening) + " to " +
                      std::to_string(money) + ", but returns paid " + std::to_string(shares) +
                      " and the station's priced actions told " + std::to_string(toldInFrame) +
                      "$");
}

// Treasure leaves a planet only into the crew's hands, and Loot grows by exactly its worth.
void Ledgers::CheckLoot(Failures& out) {
    int64_t taken = 0;
    size_t kept = 0;
    for (const Treasure& t : treasure) {
        const LootObject* loot = t.loot.get();
        if (loot && loot->OnMap())
            treasure[kept++] = t;
        else
            taken += t.value;
    }
    treasure.resize(kept);
    if (Loot - lootBefore != taken)
        out.push_back("treasure worth " + std::to_string(taken) +
                      " left the planet, but the loot " + "went from " +
                      std::to_string(lootBefore) + " to " + std::to_string(Loot));
}

// A unit ends a frame on a blocked tile only where some unit stood when the frame began (landing
// and monster cells may be vault walls, and a swap moves a comrade to where the other stood) or on
// the shuttle's cell, where the fallen are carried.
void Ledgers::CheckWalks(Failures& out) const {
    auto stoodThere = [this](int x, int y) {
        if (Shuttle && Shuttle->x == x && Shuttle->y == y) return true;
        return std::any_of(standing.begin(), standing.end(),
                           [x, y](const Standing& s) { return s.x == x && s.y == y; });
    };
    for (const Standing& s : standing) {
        const GameObject* unit = s.unit.get();
        if (!unit || !unit->OnMap() || (unit->x == s.x && unit->y == s.y)) continue;
        if (map->blocked(unit->x, unit->y) && !stoodThere(unit->x, unit->y))
            out.push_back("a unit went from " + CellText(s.x, s.y) + " onto the blocked tile " +
                          CellText(unit->x, unit->y));
    }
}

// An object that left the map is done: it neither moves nor gains or spends energy again, until
// it is freed a frame later and its reference reads as gone. Objects kept for longer (the
// player's character, the shuttle) are watched for the rest of the stay, a slice of them each
// frame, so the books stay cheap however long the stay; a departed object that moved or gained
// energy keeps showing it until its slice comes round, one pass over the departed later at most.
constexpr size_t DEPARTED_CHECKED_PER_FRAME = 4096;

void Ledgers::CheckDeparted(Failures& out) {
    const size_t count = std::min(departed.size(), DEPARTED_CHECKED_PER_FRAME);
    for (size_t checked = 0; checked < count; ++checked) {
        if (nextDeparted >= departed.size()) nextDeparted = 0;
        const Departed& d = departed[nextDeparted++];
        const GameObject* object = d.object.get();
        if (!object) continue;
        if (object->x != d.x || object->y != d.y || object->Energy != d.energy)
            out.push_back("an object that left the map at " + CellText(d.x, d.y) + " with energy " +
                          std::to_string(d.energy) + " is now at " +
                          CellText(object->x, object->y) + " with energy " +
                          std::to_string(object->Energy));
    }
    std::erase_if(departed, [](const Departed& d) { return !d.object.get(); });
    if (nextDeparted > departed.size()) nextDeparted = 0;
    size_t kept = 0;
    for (const ObjectRef& ref : known) {
        const GameObject* object = ref.get();
        if (!object) continue;
        if (object->OnMap())
            known[kept++] = ref;
        else
            departed.push_back({ref, object->x, object->y, object->Energy});
    }
    known.resize(kept);
}
