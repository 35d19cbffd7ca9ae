// The world's books: treasure, money, walks, the departed and the energy of actions, balanced
// after every frame.
#include "ledgers.h"

#include <algorithm>

#include "ai.h"
#include "calendar.h"
#include "crew.h"
#include "expedition.h"
#include "map.h"
#include "people.h"

namespace {
// The books that hear the energy reports; there is one world, so one set of books at a time.
Ledgers* listening = nullptr;

std::string Cell(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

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
    const std::string what = std::string(ActionName(action)) + " at " + Cell(actor.x, actor.y);
    if (!actor.OnMap()) listening->Fault(what + " by an object that had left the map");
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
            listening->Fault("an object that had left the map at " + Cell(object.x, object.y) +
                             " was given a turn");
        listening->turn = {&object, object.x, object.y, object.Energy};
        break;
    case ClockMoment::TurnEnds:
        listening->TurnEnds(object);
        break;
    case ClockMoment::Left:
        listening->fallen.push_back({&object, object.x, object.y, object.Energy});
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
        const std::string who = "a turn at " + Cell(seen.x, seen.y);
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
            Fault(who + " moved to " + Cell(actor.x, actor.y) + " without a step paid for");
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
    Fault("an object that left the map at " + Cell(d.x, d.y) + " with energy " +
          std::to_string(d.energy) + " changed after it left: now at " +
          Cell(d.object->x, d.object->y) + " with energy " + std::to_string(d.object->Energy));
    d = {d.object, d.object->x, d.object->y, d.object->Energy};
}

void Ledgers::CheckFallen() {
    for (Fallen& d : fallen) CheckFallen(d);
}

void Ledgers::OnEvent(const GameEvent& event) {
    switch (event.Kind) {
    case GameEventKind::ReturnSettled:
        shares += event.Amount;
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
        break;
    case GameEventKind::GameStarted:
        // The books of a new game open with its money; what came before is another game's.
        newGame = true;
        openingMoney = event.Amount;
        shares = spent = 0;
        break;
    default:
        break;
    }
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
    TrackMap();
    lootBefore = Loot;
    standing.clear();
    if (!map) return;
    for (const GameObject* object : map->Objects)
        if (IsUnit(object)) standing.push_back({ObjectRef(object), object->x, object->y});
}

Failures Ledgers::AfterFrame() {
    CheckFallen();
    Failures out = seenFaults;
    CheckMoney(out);
    // A frame that landed, returned or dropped the map starts the map's books afresh.
    if (TheMap == map && map) {
        CheckLoot(out);
        CheckWalks(out);
        CheckDeparted(out);
    }
    return out;
}

size_t Ledgers::RetainedBytes() const {
    return treasure.capacity() * sizeof(Treasure) + known.capacity() * sizeof(ObjectRef) +
           departed.capacity() * sizeof(Departed) + standing.capacity() * sizeof(Standing) +
           fallen.capacity() * sizeof(Fallen);
}

// Money changes only by what returns pay and the station takes: any other change is drift.
void Ledgers::CheckMoney(Failures& out) {
    const int64_t expected = (newGame ? openingMoney : moneyBefore) + shares - spent;
    if (money != expected)
        out.push_back("the money went from " + std::to_string(moneyBefore) + " to " +
                      std::to_string(money) + ", but returns paid " + std::to_string(shares) +
                      " and the station took " + std::to_string(spent));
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
            out.push_back("a unit went from " + Cell(s.x, s.y) + " onto the blocked tile " +
                          Cell(unit->x, unit->y));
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
            out.push_back("an object that left the map at " + Cell(d.x, d.y) + " with energy " +
                          std::to_string(d.energy) + " is now at " + Cell(object->x, object->y) +
                          " with energy " + std::to_string(object->Energy));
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
