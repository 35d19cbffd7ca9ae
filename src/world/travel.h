// The walks of the player's character: to a clicked cell, to the shuttle and exploring. Each plans
// its way round the dangers the crew knows of and stops, with one line, when something happens
// that the player should see first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameobjects.h"
#include "pathing.h"

class Map;
class Man;
class Player;
class CrewMember;
class CustomGameObject;
class Trap;

enum class WalkKind { None, ToCell, ToShuttle, Explore };

// The dangers a walk goes round, as the marks it puts on the map's walkability.
enum class Danger : uint8_t {
    Fumes = WalkGrid::Costly, // a fume cloud in view
    Trap,                     // a trap that has shown itself, on a cell the crew has seen
    Monster,                  // a monster in view, or a cell beside it
};

// What the crew can see of the planet's dangers after a run of the clock, read off the map.
struct DangerView {
    struct Cell {
        int x, y;
        Danger kind;
    };
    struct TrapSeen {
        Ref<Trap> trap;
        bool revealed;
    };
    std::vector<Cell> Cells;           // every cell a walk goes round
    std::vector<uint64_t> Monsters;    // in view, by ObjectRef key, sorted
    std::vector<uint64_t> Vents;       // in view, or whose clouds are, sorted
    std::vector<TrapSeen> TrapsInView; // hidden ones too: a walk sees them go off

    void Read(const Map& map);
};

// What a walk has seen so far, to tell what is new after each of its steps.
class WalkWatch {
  public:
    void Begin(const Player& player, const DangerView& view);
    // Why the walk must stop after a step, or "" to walk on. Remembers what it saw.
    std::string Check(const Player& player, const DangerView& view);

  private:
    struct Comrade {
        Ref<CrewMember> member;
        Man* person = nullptr;
        bool down = false, panicking = false, behind = false;
    };
    int32_t health[3] = {0, 0, 0};
    size_t effects = 0;
    std::vector<uint64_t> monstersAtStart;
    std::vector<uint64_t> ventsKnown;
    std::vector<DangerView::TrapSeen> traps;
    std::vector<Comrade> comrades;

    void remember(const Player& player, const DangerView& view);
    std::string ownHarm(const Player& player) const;
    std::string crewNews(const Player& player) const;
    std::string viewNews(const DangerView& view) const;
};

// The walk under way, owned by the player's character, whose target is where it leads.
class PlayerWalk {
  public:
    // About half a second at the frame rate: held keys do not step for as long after a stop.
    static constexpr int PauseFrames = 10;

    PlayerWalk();
    ~PlayerWalk();

    WalkKind Kind() const { return kind; }
    // Starts a walk of the kind toward the player's target (set before), seeing what is seen.
    void Begin(Player& player, WalkKind aKind);
    // Starts exploring: false, with its line, when nothing reachable is left unexplored.
    bool BeginExploring(Player& player);
    // Forgets the walk without a word (a key, a new click).
    void End() { kind = WalkKind::None; }
    // One frame of the walk: the path round what is known, one step, the clock and the checks.
    // False when no walk is under way or it has arrived (the clock then did not run).
    bool Step(Player& player);

    // A step by a key held down is watched like a walk's: a stop ends it with its line and the
    // pause, so the key does not carry the character on into what stopped it.
    void WatchHeldStep(Player& player);
    void CheckHeldStep(Player& player);

    // The frames of the pause after a stop that are still to come; the character counts them.
    int PauseLeft() const { return pause; }
    void CountFrame() {
        if (pause > 0) --pause;
    }

  private:
    WalkKind kind = WalkKind::None;
    bool heldStep = false;
    WalkWatch watch;
    DangerView view;
    int pause = 0;
    // Where the explore walk heads, a map-less marker.
    std::unique_ptr<CustomGameObject> exploreMarker;

    void stop(Player& player, const std::string& line);
    bool arrived(const Player& player) const;
    bool nextExploreTarget(Player& player);
    void markDangers(Map& map) const;
};

// The line of a walk that would step from safe ground into a marked cell.
std::string BlockedLine(Danger kind);
// The nearest cell, by steps, that the crew has not seen and that a walk from (ox, oy) can reach
// over walkable cells; with avoidMarks, without entering a marked cell. False when none is left.
bool NearestUnexplored(const Map& map, int ox, int oy, bool avoidMarks, int& cx, int& cy);
