// The world's books, kept from outside frame by frame: where the treasure went, where the money
// went, who walked where, who is gone for good, and what each action cost; and what a player can
// check without the rules' own figures: a station action costs the hours and money its cost line
// told and moves the date by a day a midnight, a share is at most the loot divided among those
// who came back, the dead leave the map, and a trap strikes each member once a step. The soak
// keeps one set of books per run; a test plants a fault between BeforeFrame and AfterFrame and
// reads the report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events.h"
#include "gameobjects.h"
#include "invariants.h"

class Element;
class Man;

class Ledgers {
  public:
    // Only one set of books listens to the world's energy reports at a time.
    Ledgers();
    ~Ledgers();
    Ledgers(const Ledgers&) = delete;
    Ledgers& operator=(const Ledgers&) = delete;

    // Forgets the map and its objects, as when the screens are built afresh or the map replaced.
    void Forget();
    // What the books hold before a frame: the money, the loot and its treasure, where every unit
    // stands.
    void BeforeFrame();
    // Every entry the frame broke, each a readable text; empty when the books balance.
    Failures AfterFrame();
    // What the books hold on to, for whoever measures the game's memory apart from theirs.
    size_t RetainedBytes() const;

  private:
    // The books outlive the objects they follow: a departed object is freed a frame later, and
    // its reference then reads as gone.
    struct Treasure {
        Ref<LootObject> loot;
        int32_t value;
    };
    struct Departed {
        ObjectRef object;
        int32_t x, y, energy;
    };
    struct Standing {
        ObjectRef unit;
        int32_t x, y;
    };
    // Those that left the map in this frame, as they left; not freed before the frame ends.
    struct Fallen {
        const GameObject* object;
        int32_t x, y, energy;
        bool hostile, trap; // a monster or a zombie, a trap, as it left
    };
    // The turn the clock is giving: the actor as its turn began, what its reported actions
    // explain of the change since, and the deeds seen meanwhile beside those paid for.
    // A station action as its cost line told it when it was taken, and the clock and money then.
    struct StationVisit {
        std::string what;
        int64_t hours = 0, told = 0, midnights = 0;
        int64_t dayBefore = 0, moneyBefore = 0; // the clock in seconds
        bool lostMeanwhile = false;
    };
    // How often a trap's element struck one person since the last step anyone took.
    struct StrikeCount {
        const Man* who;
        const Element* element;
        int count;
    };
    struct Turn {
        const GameObject* actor = nullptr;
        int32_t x = 0, y = 0, energy = 0;
        int64_t explained = 0;
        bool walked = false;
        int skillsSeen = 0, skillsPaid = 0, bitesSeen = 0, bitesPaid = 0;
    };

    void OnEvent(const GameEvent& event);
    void ActionTaken(int32_t action);
    void CloseVisit();
    void CheckVisit(const StationVisit& visit);
    void CheckShare(int32_t share);
    void CountTrapStrike(const GameEvent& event);
    void ForgetStrikes();
    void CheckTheDead(Failures& out) const;
    void TrackMap();
    void CheckMoney(Failures& out);
    void CheckLoot(Failures& out);
    void CheckWalks(Failures& out) const;
    void CheckDeparted(Failures& out);
    void CheckFallen();
    void CheckFallen(Fallen& fallen);
    void TurnEnds(const GameObject& actor);
    void Fault(const std::string& text);
    static void OnEnergy(const GameObject& actor, EnergyAction action, int32_t before,
                         int32_t after);
    static void OnClock(const GameObject& object, ClockMoment moment);

    GameEventSubscription events;
    // Money: what it was, what returns paid and the station took since.
    int64_t moneyBefore = 0;
    int64_t shares = 0, spent = 0;
    bool newGame = false;
    int64_t openingMoney = 0;
    // The map the books follow, and what it held before the frame.
    const Map* map = nullptr;
    uint64_t lastPlaced = 0;
    int32_t lootBefore = 0;
    std::vector<Treasure> treasure;
    std::vector<ObjectRef> known;
    std::vector<Departed> departed;
    size_t nextDeparted = 0; // where the next frame's slice of the departed begins
    std::vector<Standing> standing;
    // Those that left the map in this frame, as they were when they left: the dead change
    // nothing, neither later in the tick they died in nor after it.
    std::vector<Fallen> fallen;
    Turn turn;
    // What the clock's watch found during the frame.
    Failures seenFaults;
    // The station's actions of the frame, the open one last, and what they were told to cost.
    std::vector<StationVisit> visits;
    int64_t toldInFrame = 0;
    bool visitOpen = false;
    bool lostInFrame = false;
    // Kills and disarmings the player was told of in the frame.
    int killsHeard = 0, disarmsHeard = 0;
    std::vector<StrikeCount> strikes;
    // The elements of traps and clouds that left the map since the last step: an exploded trap
    // struck before it went, and another may strike in the same step.
    std::vector<const Element*> goneStrikers;
};

// The energy each fixed-cost action takes, as the clock's rules state it: a step, being swapped
// aside, following the leader, a marine's shot, a wound's pain and a fumes trap's turn 50; a turn
// without a rule 1, lying unconscious 5, a rule without a target and the recall 10, a monster's
// strike 40, a treatment or a disarming 100; a hunter choosing its prey is set to -50.
int32_t FixedEnergyCost(EnergyAction action);
