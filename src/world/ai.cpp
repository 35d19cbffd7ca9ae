// Units and their rules: each turn every rule bids, the best bidder with a target wins, and the
// unit walks the A* path toward it; then the catalogue of rules crew and monsters live by.
#include "ai.h"

#include <algorithm>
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

GameObject* PanicAI::SelectTarget() { return Shuttle; }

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
