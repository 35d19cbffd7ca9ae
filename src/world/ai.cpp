// Units and their rules: each turn every rule bids, the best bidder with a target wins, and the
// unit walks the A* path toward it; then the catalogue of rules crew and monsters live by.
#include "ai.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "crew.h"
#include "events.h"
#include "expedition.h"
#include "map.h"
#include "messages.h"
#include "people.h"
#include "player.h"
#include "profession.h"

namespace {
// Beyond this distance a path that still has steps is followed without recomputing it.
constexpr int PathKeepingRadius = 20;
constexpr int IdleCost = 1;
constexpr int NoTargetCost = 10;
constexpr int HuntCost = 50;
constexpr int FollowCost = 50;
constexpr int TreasureRadius = 8;
constexpr int CarryRadius = 8;

// The person behind a crew member's rule; monsters have none.
Man* OwnerPerson(Unit* unit) {
    auto* member = dynamic_cast<CrewMember*>(unit);
    return member ? member->Who : nullptr;
}

} // namespace

// --- Unit ----------------------------------------------------------------------------------------

Unit::Unit(Map* aMap, int ax, int ay, Sym aGlyph) : GameObject(aMap, ax, ay, aGlyph) {}

Unit::~Unit() {
    if (FTarget) std::erase(FTarget->aimedBy, this);
}

bool Unit::blockmove(GameObject*) { return true; }

AI* Unit::FindRule(const std::type_info& kind) {
    for (const auto& rule : Rules)
        if (typeid(*rule) == kind) return rule.get();
    return nullptr;
}

void Unit::SetTarget(GameObject* target) {
    if (target != FTarget) {
        if (FTarget) std::erase(FTarget->aimedBy, this);
        if (target) target->aimedBy.push_back(this);
    }
    FTarget = target;
    // Every new target starts from an empty path on the map's walkability. The path object is
    // reused rather than made anew: a fresh one costs a tenth of a millisecond, on every turn.
    if (Path)
        Path->Clear(x, y);
    else if (Owner)
        Path = std::make_unique<WalkPath>(Owner->Internal, Owner->Walkability());
}

GameObject* Unit::Target() const { return FTarget; }

void Unit::Forget(const GameObject* gone) {
    if (Target() == gone) SetTarget(nullptr);
}

void Unit::SelectRule() {
    // Each rule bids exactly once (locked rules count down here); equal bids keep the order the
    // previous selections left.
    const size_t count = Rules.size();
    int32_t few[16];
    std::vector<int32_t> many;
    int32_t* bids = few;
    if (count > std::size(few)) {
        many.resize(count);
        bids = many.data();
    }
    for (size_t i = 0; i < count; ++i) bids[i] = Rules[i]->RndPower();
    // Highest bid first, by insertion: stable, and the quickest way for a handful of rules. The
    // rule being placed is held aside while the lower bids move down one place each: swapping it
    // along instead stalls on every step, each swap reading back what the one before just wrote.
    for (size_t i = 1; i < count; ++i) {
        const int32_t bid = bids[i];
        if (!(bids[i - 1] < bid)) continue;
        std::unique_ptr<AI> rule = std::move(Rules[i]);
        size_t j = i;
        for (; j > 0 && bids[j - 1] < bid; --j) {
            bids[j] = bids[j - 1];
            Rules[j] = std::move(Rules[j - 1]);
        }
        bids[j] = bid;
        Rules[j] = std::move(rule);
    }

    // By index: a rule may gain company while it is asked (effects add rules).
    for (size_t i = 0; i < count; ++i) {
        AI* rule = Rules[i].get();
        if (GameObject* target = rule->SelectTarget()) {
            SetTarget(target);
            CurRule = rule;
            return;
        }
    }
}

bool Unit::ComputePath(int tx, int ty, bool avoidMarks) {
    if (!Path || !Owner) return false;
    // libtcod's A* knows no marks: the plain searches walk straight through them.
    if (UseLiteralAlgorithms) return Path->ComputeWithLibtcod(x, y, tx, ty);
    if (!Owner->Reachable(x, y, tx, ty)) {
        Path->Clear(x, y);
        return false;
    }
    return avoidMarks ? Path->ComputeAvoidingMarks(x, y, tx, ty) : Path->Compute(x, y, tx, ty);
}

bool Unit::DoPathFinding(int& newx, int& newy) {
    newx = 0;
    newy = 0;
    GameObject* target = Target();
    if (!target || !Path) return false;
    const bool keepPath = distance(this, target) > PathKeepingRadius && !Path->IsEmpty();
    if (!keepPath && (!ComputePath(target->x, target->y) || Path->IsEmpty())) return false;
    return Path->Walk(newx, newy);
}

void Unit::process() {
    SelectRule();
    if (!CurRule) {
        const int32_t before = Energy;
        Energy -= IdleCost;
        NoteEnergy(*this, EnergyAction::NoRule, before);
        return;
    }
    if (CurRule->OnProcess()) return;
    GameObject* target = Target();
    if (!target) {
        const int32_t before = Energy;
        Energy -= NoTargetCost;
        NoteEnergy(*this, EnergyAction::NoTarget, before);
        return;
    }
    if (distance(this, target) < 2) {
        CurRule->OnTargetReached();
        return;
    }
    int newx = 0, newy = 0;
    if (!DoPathFinding(newx, newy)) {
        CurRule->UnReachable();
        return;
    }
    // A unit killed by what it walked into (a trap) did not fail to get there.
    if (!step(newx - x, newy - y) && OnMap()) CurRule->UnReachable();
}

// --- AI ------------------------------------------------------------------------------------------

AI::AI(Unit* aOwner, int32_t aPower) : Power(aPower), Owner(aOwner) {}

void AI::OnTargetReached() {}

bool AI::OnProcess() { return false; }

void AI::UnReachable() { Locked += 10; }

int32_t AI::RndPower() {
    if (Locked > 0) {
        --Locked;
        return 0;
    }
    return Power + uniform(1, 10);
}

// --- Monsters ------------------------------------------------------------------------------------

GameObject* DemoUnitAI::SelectTarget() {
    const int32_t before = Owner->Energy;
    Owner->Energy = -HuntCost;
    NoteEnergy(*Owner, EnergyAction::HuntChosen, before);
    // With nobody landed there is nobody to hunt; the monster wanders instead.
    if (LandedCrew.empty()) return nullptr;
    return LandedCrew[uniform(0, static_cast<int>(LandedCrew.size()))];
}

void DemoUnitAI::UnReachable() { Locked = 100; }

GameObject* RandomWalkAI::SelectTarget() { return Owner; }

bool RandomWalkAI::OnProcess() {
    const int dx = uniform(-1, 2);
    const int dy = uniform(-1, 2);
    Owner->step(dx, dy);
    return true;
}

GameObject* ZombieAI::SelectTarget() {
    const int32_t before = Owner->Energy;
    Owner->Energy = -HuntCost;
    NoteEnergy(*Owner, EnergyAction::HuntChosen, before);
    CrewMember* nearest = nullptr;
    for (CrewMember* member : LandedCrew)
        if (!nearest || distance(member, Owner) < distance(nearest, Owner)) nearest = member;
    return nearest;
}

void ZombieAI::UnReachable() { Locked = 100; }

// --- Ordered rules -------------------------------------------------------------------------------

ExploreAI::ExploreAI(Unit* aOwner, int32_t aPower)
    : OrderedAI(aOwner, aPower), marker(std::make_unique<CustomGameObject>(nullptr, 0, 0)) {
    GenDir();
}

void ExploreAI::GenDir() {
    revx = dice(1, 1) == 1;
    revy = dice(1, 1) == 1;
}

GameObject* ExploreAI::SelectTarget() {
    GenDir();
    Map* map = Owner->Owner;
    int cx = 0, cy = 0;
    if (!map || !map->FindExploreTarget(Owner->x, Owner->y, revx, revy, cx, cy)) return nullptr;
    marker->x = cx;
    marker->y = cy;
    return marker.get();
}

namespace {
// The explorer has been there, or cannot get there: either way the cell is not chosen again.
void GiveUpCell(Unit* explorer) {
    GameObject* target = explorer->Target();
    Map* map = explorer->Owner;
    if (!target || !map || target->x < 0 || target->x >= map->MAXX || target->y < 0 ||
        target->y >= map->MAXY)
        return;
    map->Tiles[target->x][target->y].useful = false;
    map->TileChanged(target->x, target->y);
}
} // namespace

void ExploreAI::OnTargetReached() {
    GenDir();
    GiveUpCell(Owner);
}

void ExploreAI::UnReachable() {
    GenDir();
    GiveUpCell(Owner);
    Owner->SetTarget(nullptr);
}

GameObject* LeaderAI::SelectTarget() {
    const int32_t before = Owner->Energy;
    Owner->Energy -= FollowCost;
    NoteEnergy(*Owner, EnergyAction::Follow, before);
    return ThePlayer;
}

GotoAI::GotoAI(Unit* aOwner, int32_t aPower)
    : OrderedAI(aOwner, aPower), Target(std::make_unique<CustomGameObject>(nullptr, 0, 0)) {}

GameObject* GotoAI::SelectTarget() { return Target.get(); }

void GotoAI::UnReachable() {
    Log("Target unreachable!");
    RaiseGameEvent(GameEventKind::GotoUnreachable, OwnerPerson(Owner));
    Power = 0;
}

// --- Crew duties ---------------------------------------------------------------------------------

GameObject* TreasuresAI::SelectTarget() {
    if (!Owner->Owner) return nullptr;
    return Owner->Owner->FirstObjectNear(Owner, TreasureRadius, [](GameObject* object) {
        return dynamic_cast<LootObject*>(object) != nullptr;
    });
}

void TreasuresAI::OnTargetReached() {
    if (GameObject* treasure = Owner->Target())
        Owner->step(treasure->x - Owner->x, treasure->y - Owner->y);
}

GameObject* CarryAI::SelectTarget() {
    auto* carrier = dynamic_cast<CrewMember*>(Owner);
    if (!carrier || !Shuttle) return nullptr;
    if (!carrier->Carried.empty()) return Shuttle;
    for (CrewMember* member : LandedCrew)
        if (member->IsUnconscious() && distance(member, Owner) < CarryRadius &&
            distance(member, Shuttle) > 1)
            return member;
    return nullptr;
}

namespace {
bool BesideShuttle(int x, int y) {
    return std::max(std::abs(x - Shuttle->x), std::abs(y - Shuttle->y)) <= 1;
}

// Whether someone who stands there would stop a walker or be swapped aside by one.
bool Occupied(const Map& map, int x, int y) {
    for (const GameObject* object : map.Cache[x][y])
        if (dynamic_cast<const Unit*>(object) || dynamic_cast<const CustomGameObject*>(object))
            return true;
    return false;
}

bool FreeBesideShuttle(const Map& map, int x, int y) {
    return x >= 0 && y >= 0 && x < map.MAXX && y < map.MAXY && BesideShuttle(x, y) &&
           !map.blocked(x, y) && !Occupied(map, x, y);
}

// The comrade on the next cell of the unit's way to the shuttle, when that cell is beside it.
CrewMember* ComradeBesideShuttleInTheWay(Unit* unit, const GameObject* goal) {
    if (!unit->ComputePath(goal->x, goal->y) || unit->Path->IsEmpty()) return nullptr;
    int nx = 0, ny = 0;
    unit->Path->Get(0, nx, ny);
    if (!BesideShuttle(nx, ny)) return nullptr;
    for (GameObject* object : unit->Owner->Cache[nx][ny])
        if (auto* comrade = dynamic_cast<CrewMember*>(object); comrade && object != unit)
            return comrade;
    return nullptr;
}

// A comrade on its feet on the next cell of the unit's way, heading for the shuttle too and
// nearer to it, but not there yet: it will move on. Swapping with it would set it back a cell,
// and two such take turns at it for ever when the one behind acts first.
bool ComradeAheadOnTheWay(Unit* unit, const GameObject* goal) {
    if (!unit->ComputePath(goal->x, goal->y) || unit->Path->IsEmpty()) return false;
    int nx = 0, ny = 0;
    unit->Path->Get(0, nx, ny);
    if (BesideShuttle(nx, ny)) return false;
    for (GameObject* object : unit->Owner->Cache[nx][ny]) {
        auto* comrade = dynamic_cast<CrewMember*>(object);
        if (!comrade || comrade == unit || comrade == ThePlayer || !comrade->IsOk()) continue;
        if (dynamic_cast<PanicAI*>(comrade->CurRule) &&
            distance(comrade, Shuttle) < distance(unit, Shuttle))
            return true;
    }
    return false;
}

// How far round the shuttle a way to a free place beside it is looked for.
constexpr int DetourRadius = 12;

// The first step of a shortest walk from the unit to a free place beside the shuttle that passes
// no comrade already beside it (swapping with one would only push it out) and no monster or fixed
// object, within DetourRadius of the shuttle. False when there is none.
bool FirstStepRound(const Unit* unit, int& sx, int& sy) {
    const Map& map = *unit->Owner;
    const int x0 = std::max(Shuttle->x - DetourRadius, 0),
              y0 = std::max(Shuttle->y - DetourRadius, 0);
    const int x1 = std::min(Shuttle->x + DetourRadius + 1, map.MAXX);
    const int y1 = std::min(Shuttle->y + DetourRadius + 1, map.MAXY);
    const int w = x1 - x0, h = y1 - y0;
    if (unit->x < x0 || unit->x >= x1 || unit->y < y0 || unit->y >= y1) return false;
    auto passable = [&](int x, int y) {
        if (map.blocked(x, y)) return false;
        for (const GameObject* object : map.Cache[x][y]) {
            if (object == unit) continue;
            if (dynamic_cast<const CrewMember*>(object)) {
                if (BesideShuttle(x, y)) return false;
            } else if (dynamic_cast<const Unit*>(object) ||
                       dynamic_cast<const CustomGameObject*>(object)) {
                return false;
            }
        }
        return true;
    };
    // Breadth first from the unit; each cell remembers the first step that led to it.
    std::vector<int> firstStep(static_cast<size_t>(w * h), -1);
    std::vector<int> queue;
    const int start = (unit->x - x0) * h + (unit->y - y0);
    firstStep[static_cast<size_t>(start)] = start;
    queue.push_back(start);
    for (size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        const int cx = cell / h + x0, cy = cell % h + y0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = cx + dx, ny = cy + dy;
                if ((dx == 0 && dy == 0) || nx < x0 || ny < y0 || nx >= x1 || ny >= y1) continue;
                const int next = (nx - x0) * h + (ny - y0);
                if (firstStep[static_cast<size_t>(next)] != -1 || !passable(nx, ny)) continue;
                const int first = cell == start ? next : firstStep[static_cast<size_t>(cell)];
                firstStep[static_cast<size_t>(next)] = first;
                if (FreeBesideShuttle(map, nx, ny)) {
                    sx = first / h + x0;
                    sy = first % h + y0;
                    return true;
                }
                queue.push_back(next);
            }
    }
    return false;
}
} // namespace

bool FreeCellBesideShuttleNear(const Map& map, int x, int y, int& fx, int& fy) {
    if (!Shuttle) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if ((dx == 0 && dy == 0) || !FreeBesideShuttle(map, x + dx, y + dy)) continue;
            fx = x + dx;
            fy = y + dy;
            return true;
        }
    return false;
}

PanicAI* PanicAI::Keeper() const {
    auto* first = Owner->FindRule<PanicAI>();
    return first ? first : const_cast<PanicAI*>(this);
}

GameObject* PanicAI::SelectTarget() {
    if (Shuttle && Owner->Owner && Owner->Owner->blocked(Shuttle->x, Shuttle->y))
        if (GameObject* place = PlaceBesideWalledShuttle()) return place;
    return Shuttle;
}

// No walk ends on a blocked cell, so none ends on such a shuttle: the nearest free cell beside it
// that the unit can walk to is the goal, and once beside the shuttle the unit stays where it is.
GameObject* PanicAI::PlaceBesideWalledShuttle() {
    Map& map = *Owner->Owner;
    int px = Owner->x, py = Owner->y;
    if (distance(Owner, Shuttle) > 1) {
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = Shuttle->x + dx, cy = Shuttle->y + dy;
                if (!FreeBesideShuttle(map, cx, cy) || !map.Reachable(Owner->x, Owner->y, cx, cy))
                    continue;
                const int away = std::max(std::abs(cx - Owner->x), std::abs(cy - Owner->y));
                if (found && away >= std::max(std::abs(px - Owner->x), std::abs(py - Owner->y)))
                    continue;
                px = cx;
                py = cy;
                found = true;
            }
        if (!found) return nullptr;
    }
    PanicAI* keeper = Keeper();
    if (!keeper->besideMarker)
        keeper->besideMarker = std::make_unique<CustomGameObject>(nullptr, 0, 0);
    keeper->besideMarker->x = px;
    keeper->besideMarker->y = py;
    return keeper->besideMarker.get();
}

bool FreeCellBesideShuttleWithinReach(const CrewMember* member) {
    if (!Shuttle || !member->Owner) return false;
    int x = 0, y = 0;
    return FreeCellBesideShuttleNear(*member->Owner, member->x, member->y, x, y) ||
           FirstStepRound(member, x, y);
}

bool CanReachShuttle(CrewMember* member) {
    if (!Shuttle || !member->Owner) return false;
    if (distance(member, Shuttle) <= 1) return true;
    Map& map = *member->Owner;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = Shuttle->x + dx, cy = Shuttle->y + dy;
            if (FreeBesideShuttle(map, cx, cy) && map.Reachable(member->x, member->y, cx, cy))
                return true;
        }
    return false;
}

void PanicAI::TellUnreachable() {
    PanicAI* keeper = Keeper();
    auto* member = dynamic_cast<CrewMember*>(Owner);
    if (keeper->toldUnreachable || !member || !member->Who) return;
    keeper->toldUnreachable = true;
    Log(member->Who->name + " cannot reach the shuttle.");
}

void PanicAI::TellIfCannotReach() {
    auto* member = dynamic_cast<CrewMember*>(Owner);
    if (member && member->IsOk() && !CanReachShuttle(member)) TellUnreachable();
}

// Beside the shuttle: a comrade two cells out whose only way in leads through this place would
// swap with it and push it out again. Moving along to a free place beside the shuttle lets that
// one in instead.
void PanicAI::OnTargetReached() {
    if (!Shuttle || !Owner->Owner) return;
    // Next to the place beside a walled shuttle: step onto it.
    if (GameObject* place = Owner->Target();
        place && place == Keeper()->besideMarker.get() && distance(Owner, Shuttle) > 1) {
        if (FreeBesideShuttle(*Owner->Owner, place->x, place->y))
            Owner->step(place->x - Owner->x, place->y - Owner->y);
        return;
    }
    if (Owner->Target() != Shuttle && Owner->Target() != Keeper()->besideMarker.get()) return;
    Map& map = *Owner->Owner;
    int fx = 0, fy = 0;
    for (CrewMember* comrade : LandedCrew) {
        if (comrade == Owner || comrade == ThePlayer || !comrade->IsOk() ||
            distance(comrade, Shuttle) != 2 || distance(comrade, Owner) != 1 ||
            !comrade->FindRule<PanicAI>())
            continue;
        int ox = 0, oy = 0;
        const GameObject* theirGoal = comrade->Target();
        if (!theirGoal || FreeCellBesideShuttleNear(map, comrade->x, comrade->y, ox, oy) ||
            !comrade->ComputePath(theirGoal->x, theirGoal->y) || comrade->Path->IsEmpty())
            continue;
        int nx = 0, ny = 0;
        comrade->Path->Get(0, nx, ny);
        if (nx != Owner->x || ny != Owner->y) continue;
        if (!FreeCellBesideShuttleNear(map, Owner->x, Owner->y, fx, fy)) return;
        Owner->step(fx - Owner->x, fy - Owner->y);
        return;
    }
}

// One step on the way round; false when there is none, and the going round is over.
bool PanicAI::StepRound() {
    int sx = 0, sy = 0;
    if (!FirstStepRound(Owner, sx, sy)) {
        Keeper()->detouring = false;
        TellUnreachable();
        return false;
    }
    return Owner->step(sx - Owner->x, sy - Owner->y) || !Owner->OnMap();
}

// Two cells out, the shortest way in may lead through a comrade who is already there: swapping
// places would push that one out again, and the two would take turns at it for as long as the
// recall lasts. A free place beside the shuttle is taken instead, next to the walker or, going
// round the comrades there, farther off.
bool PanicAI::OnProcess() {
    if (!Shuttle || !Owner->Owner) return false;
    Map& map = *Owner->Owner;
    const GameObject* goal = Owner->Target();
    if (!goal || (goal != Shuttle && goal != Keeper()->besideMarker.get())) return false;
    if (distance(Owner, Shuttle) <= 1) {
        Keeper()->detouring = false;
        return false;
    }
    if (Keeper()->detouring) return StepRound();
    // Waiting costs nothing: the unit looks again on the next tick.
    if (ComradeAheadOnTheWay(Owner, goal)) return true;
    CrewMember* inTheWay = ComradeBesideShuttleInTheWay(Owner, goal);
    if (!inTheWay) return false;
    int fx = 0, fy = 0;
    if (FreeCellBesideShuttleNear(map, Owner->x, Owner->y, fx, fy))
        return Owner->step(fx - Owner->x, fy - Owner->y) || !Owner->OnMap();
    // One on its feet who has room to move along will make way (OnTargetReached).
    if (inTheWay != ThePlayer && inTheWay->IsOk() && inTheWay->FindRule<PanicAI>() &&
        FreeCellBesideShuttleNear(map, inTheWay->x, inTheWay->y, fx, fy))
        return true;
    Keeper()->detouring = true;
    // No way round at all: pushing the comrade out would only swap who stays behind.
    return StepRound() || !Keeper()->detouring;
}

namespace {
Profession* ProfessionOf(Unit* unit) {
    auto* member = dynamic_cast<CrewMember*>(unit);
    return member && member->Who ? member->Who->Class : nullptr;
}
} // namespace

GameObject* SkillAI::SelectTarget() {
    auto* member = dynamic_cast<CrewMember*>(Owner);
    Profession* profession = ProfessionOf(Owner);
    if (!profession || member->exhausted > 0) return nullptr;
    return profession->SeekTarget(member);
}

bool SkillAI::OnProcess() {
    GameObject* target = Owner->Target();
    Profession* profession = ProfessionOf(Owner);
    if (!target || !profession) return false;
    Log("Applying!");
    RaiseGameEvent(GameEventKind::SkillApplying, OwnerPerson(Owner));
    profession->ApplySkill(static_cast<CrewMember*>(Owner), target);
    // Carried out and paid for: the job is done. Otherwise the approach goes on.
    if (Owner->Energy < 0) Owner->SetTarget(nullptr);
    return false;
}
