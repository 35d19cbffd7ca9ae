// Watches the game from outside, frame by frame, and counts what the soak reached: games, landings,
// returns, wins and losses by cause, and which effects, traps, elements, skills, behaviour rules
// and screens came into play. It hears the game events each frame raises, and reads the crew's
// effect lists, health and rules, the traps' looks and the visibility flags; it never calls into
// the game's logic. The log's new lines it keeps only to show them.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "events.h"
#include "gameobjects.h"
#include "screens.h"
#include "stats.h"
#include "trace.h"

class CrewMember;
class Element;
class Man;
class QuestionBox;
class Map;
class Trap;
class Unit;

class Observer {
  public:
    explicit Observer(Stats& stats);

    // The screens were built afresh: forget the log and every object of the old map.
    void OnRebuild();
    void BeforeFrame(const TraceEntry& input);
    void AfterFrame(const TraceEntry& input);

    // What the last frame did.
    bool Landed() const { return landed; }
    bool Returned() const { return returned; }
    bool GameEnded() const { return gameEnded; }
    bool GameStarted() const { return gameStarted; }
    const std::vector<std::string>& NewLines() const { return newLines; }

  private:
    // The objects of the landing, held as references: the fallen are freed a frame after.
    struct MemberState {
        Ref<CrewMember> member;
        size_t effects;
        int32_t psy;
        int panicRules;
        int x, y;
        // Frames in a row of the recall, in which the planet's clock ran, spent two cells or
        // less from the shuttle: frames of a menu or the roster alone give nobody a turn.
        int closeFrames = 0;
    };
    struct TrapState {
        Ref<Trap> trap;
        std::string kind;
        unsigned char glyph;
        bool onMap;
    };
    struct UnitState {
        Ref<Unit> unit;
        const std::type_info* rule;
    };
    struct ElementInfo {
        std::string name;
        bool fromFile;
    };

    void ReadNewLogLines();
    // The player's walks: frames spent travelling and exploring, and the lines of their stops.
    void CountWalks();
    void CountEvents();
    void CountScreenChanges(const TraceEntry& input);
    void CountLoss();
    // The summary's figures against what this observer counted in the same game.
    void CheckSummary();
    void StartTrackingMap();
    void ForgetMap();
    void CountMembers();
    void CountTraps();
    void CountRules();
    void CountStrike(const GameEvent& event);
    void BuildElementIndex();
    void CountQuestions();
    void CountToldLines();
    // A leave-behind question while a member on its feet had stood by the shuttle for a while
    // with a free cell beside it that it could walk to.
    bool StalledBesideAFreeCell() const;
    bool Heard(GameEventKind kind) const;
    bool MindDamaged(const Man* who) const;
    bool Treated(const Man* who) const;

    Stats& stats;
    uint64_t logGeneration = 0;
    std::vector<std::string> lastLog;
    std::vector<std::string> newLines;
    // The events of the current frame, heard as the game raises them.
    std::vector<GameEvent> events;
    GameEventSubscription hearing;

    ScreenId screenBefore = ScreenId::None;
    bool menuBefore = false, barBefore = false, planetBefore = false, crewBefore = false;
    bool winBefore = false, summaryBefore = false;
    // This game's own counts, for its summary.
    struct GameCounts {
        int64_t expeditions = 0, loot = 0, bestLoot = 0, buddies = 0;
    } thisGame;
    const CrewMember* ordersWhomBefore = nullptr; // compared, never followed
    // The question box and its counters as the frame found them.
    const QuestionBox* questionBefore = nullptr;
    int64_t askedBefore = 0, yesBefore = 0, noBefore = 0;
    // What a frame that opens with a question and ends without a "Yes" must leave as it was.
    uint64_t stillBefore = 0;
    bool landed = false, returned = false, gameEnded = false, gameStarted = false;

    const Map* trackedMap = nullptr;
    int64_t ticksSeen = 0; // the tracked map's clock at the end of the last frame
    std::vector<MemberState> members;
    std::vector<TrapState> traps;
    std::vector<UnitState> units;
    std::unordered_map<const Element*, ElementInfo> elementInfo;
};
