// Units — objects that move by themselves — and their behaviour rules: every rule bids, the
// highest bidder with a target wins, and the unit walks an A* path toward that target.
#pragma once

#include <libtcod.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "gameobjects.h"
#include "pathing.h"

class AI;

class Unit : public GameObject {
  public:
    GameObject* FTarget = nullptr;
    // The walk toward the target; made with the first target, on the map's walkability.
    std::unique_ptr<WalkPath> Path;
    std::vector<std::unique_ptr<AI>> Rules;
    AI* CurRule = nullptr;

    Unit(Map* aMap, int ax, int ay, Sym aGlyph);
    ~Unit() override;

    bool blockmove(GameObject* mover) override;
    void process() override;

    // The first rule whose exact class is kind.
    virtual AI* FindRule(const std::type_info& kind);
    virtual void SetTarget(GameObject* target);
    virtual GameObject* Target() const;
    // A target that leaves the map is dropped at once; the target tells those after it.
    void Forget(const GameObject* gone) override;
    virtual void SelectRule();
    virtual bool DoPathFinding(int& newx, int& newy);
    // A shortest walk on Path from the unit's cell to (tx, ty), found when TCOD_path_compute
    // would find one; a walk into another region (or onto a blocked cell) is refused at once and
    // leaves the path empty instead of searching the whole reachable area first. With
    // UseLiteralAlgorithms, TCOD_path_compute itself on every walk. With avoidMarks the walk
    // goes round the cells marked on the map's walkability where it can (the player's walks do).
    bool ComputePath(int tx, int ty, bool avoidMarks = false);

    template <class R> R* FindRule() { return static_cast<R*>(FindRule(typeid(R))); }
};

// What a member following a rule is doing, which the crew roster puts in words.
enum class Activity {
    Exploring,
    GoingToAPoint,
    Following,
    Panicking,
    Returning, // to the shuttle, called back
    UsingASkill,
    PickingUpTreasure,
    Carrying,
    Hunting,
    Wandering,
};

class AI {
  public:
    int32_t Power = 0;
    int32_t Locked = 0;
    Unit* Owner = nullptr;

    // Rules are created through AddRule, which appends them to the owner's Rules.
    AI(Unit* aOwner, int32_t aPower);
    virtual ~AI() = default;
    virtual GameObject* SelectTarget() = 0;
    virtual void OnTargetReached();
    virtual bool OnProcess();
    virtual void UnReachable();
    virtual int32_t RndPower();
    // Every rule tells what following it looks like, so the roster never meets one it cannot name.
    virtual Activity Doing() const = 0;
};

// Creates a rule of kind R for owner and appends it to the owner's rules.
template <class R> R* AddRule(Unit* owner, int32_t power) {
    auto rule = std::make_unique<R>(owner, power);
    R* raw = rule.get();
    owner->Rules.push_back(std::move(rule));
    return raw;
}

class DemoUnitAI : public AI {
  public:
    using AI::AI;
    GameObject* SelectTarget() override;
    void UnReachable() override;
    Activity Doing() const override { return Activity::Hunting; }
};

class RandomWalkAI : public AI {
  public:
    using AI::AI;
    GameObject* SelectTarget() override;
    bool OnProcess() override;
    Activity Doing() const override { return Activity::Wandering; }
};

class ZombieAI : public AI {
  public:
    using AI::AI;
    GameObject* SelectTarget() override;
    void UnReachable() override;
    Activity Doing() const override { return Activity::Hunting; }
};

// The kind of rule that crew orders re-weight.
class OrderedAI : public AI {
  public:
    using AI::AI;
};

class ExploreAI : public OrderedAI {
  public:
    bool revx = false, revy = false;

    ExploreAI(Unit* aOwner, int32_t aPower);
    GameObject* SelectTarget() override;
    void OnTargetReached() override;
    void UnReachable() override;
    virtual void GenDir();

  private:
    // The map-less marker handed out as target, reused from selection to selection.
    std::unique_ptr<CustomGameObject> marker;
    Activity Doing() const override { return Activity::Exploring; }
};

class LeaderAI : public OrderedAI {
  public:
    using OrderedAI::OrderedAI;
    GameObject* SelectTarget() override;
    Activity Doing() const override { return Activity::Following; }
};

class GotoAI : public OrderedAI {
  public:
    std::unique_ptr<CustomGameObject> Target; // map-less marker, starts at (0, 0)

    GotoAI(Unit* aOwner, int32_t aPower);
    GameObject* SelectTarget() override;
    void UnReachable() override;
    Activity Doing() const override { return Activity::GoingToAPoint; }
};

class TreasuresAI : public AI {
  public:
    using AI::AI;
    GameObject* SelectTarget() override;
    void OnTargetReached() override;
    Activity Doing() const override { return Activity::PickingUpTreasure; }
};

class CarryAI : public AI {
  public:
    using AI::AI;
    GameObject* SelectTarget() override;
    Activity Doing() const override { return Activity::Carrying; }
};

// The power of the panic rule that a call back to the shuttle, a panic order or the panic effect
// gives: it outbids every other rule.
constexpr int32_t PanicPower = 1000;

class PanicAI : public AI {
  public:
    using AI::AI;
    GameObject* SelectTarget() override;
    // Given by the call back to the shuttle, not by fear or by an order to panic.
    bool FromRecall = false;

    Activity Doing() const override {
        return FromRecall ? Activity::Returning : Activity::Panicking;
    }
    void OnTargetReached() override;
    bool OnProcess() override;
    // Names the unit in the log, once, when it can reach no free place beside the shuttle.
    void TellIfCannotReach();

  private:
    // Going round to a free place beside the shuttle because the way in is taken (see
    // OnProcess). Kept by the unit's first panic rule for all of them, so that rules taking turns
    // at being current walk the same way.
    bool detouring = false;
    // The log has named the unit as one who cannot reach the shuttle.
    bool toldUnreachable = false;
    // Where to stand instead when the shuttle stands on a cell nobody can walk to (a vault's
    // wall): a free cell beside it, or the unit's own place once it is there.
    std::unique_ptr<CustomGameObject> besideMarker;
    GameObject* PlaceBesideWalledShuttle();
    PanicAI* Keeper() const;
    bool StepRound();
    void TellUnreachable();
};

// Whether member could walk to a free cell beside the shuttle without pushing out a comrade
// already there: next to it, or round by a way within a few cells of the shuttle.
bool FreeCellBesideShuttleWithinReach(const CrewMember* member);

// Whether member, on its feet, could stand beside the shuttle: a free cell there (see below) that
// it can walk to, or its place there already.
bool CanReachShuttle(CrewMember* member);

// A free cell beside the shuttle (within 1 of it, not its own) next to (x, y): walkable, with no
// unit and no fixed object on it. False when there is none.
bool FreeCellBesideShuttleNear(const Map& map, int x, int y, int& fx, int& fy);

class SkillAI : public AI {
  public:
    using AI::AI;
    GameObject* SelectTarget() override;
    bool OnProcess() override;
    Activity Doing() const override { return Activity::UsingASkill; }
};
