// Game events: what the world tells whoever listens instead of calling up into the screens. The
// shell turns a lost game into GameOver and a return due into the flight home; the soak and the
// tests count them.
#pragma once

#include <cstdint>
#include <functional>

class Element;
class Man;

// Each event names the persons it concerns in Who (and Target); the other fields as told.
enum class GameEventKind {
    GameLost,         // Cause says why; the shell returns to the start menu
    ReturnSettled,    // the crew is home and paid: Amount the player's share, Won the game won
    PersonLeft,       // Who left Quorvane for good
    FlightMissed,     // a flight left without the player
    NewBuddy,         // Who turned up in the bar as a new buddy
    CrewFull,         // the crew selection refused one more member
    CrewRefused,      // Who will not come along
    TreasurePickedUp, // Who picked up treasure worth Amount
    Recall,           // the crew was called back to the shuttle
    MemberLost,       // Who was left behind on a planet
    DiedOnFlightHome, // Who died on the way home
    TurnedOoze,       // Who turned into ooze on the way home
    Struck,           // StruckBy struck Who for Amount damage of DamageKind
    Alarm,            // Who set off an intrusion alert
    GotoUnreachable,  // a member ordered somewhere found no way there
    SkillApplying,    // a member's skill rule goes to work
    SkillRefused,     // a skill was refused: no fit target, too far, or too tired
    SkillUsed,        // Who used a skill on Target (a comrade when treating, else none)
    MarineKill,       // Who's shot killed its target
    TrapDisarmed,     // Who disarmed a trap
    MoneySpent,       // Amount was paid at the station
    GameStarted,      // a new game began with Amount money
    ReturnDue,        // the turn just played starts the flight home; the shell brings the crew back
    StationAction,    // the player took the station's action Amount (a StationAction), before
                      // any of its hours or money is spent
    HintShown,        // the first-time hint of kind Amount (a HintKind) was logged
};

// Why a game was lost.
enum class GameOverCause {
    OutOfMoney,       // the money fell below the floor
    LeftTheStation,   // the player's own person left Quorvane for good
    DiedOnPlanet,     // the player's character died or lost consciousness on the planet
    TurnedZombie,     // the player's character turned zombie
    LeftOnPlanet,     // the player's character was not next to the shuttle at the return
    DiedOnFlightHome, // an effect's final say killed the player on the way home
    DeadAtReturn,     // the player's own person was already dead when the return was settled
};

struct GameEvent {
    GameEventKind Kind;
    GameOverCause Cause = GameOverCause::DeadAtReturn;
    Man* Who = nullptr;
    Man* Target = nullptr;
    int32_t Amount = 0;
    bool Won = false;
    const Element* StruckBy = nullptr;
    int DamageKind = 0;
};

using GameEventHandler = std::function<void(const GameEvent&)>;

// Keeps a handler subscribed for as long as it lives.
class GameEventSubscription {
  public:
    GameEventSubscription() = default;
    explicit GameEventSubscription(GameEventHandler handler);
    GameEventSubscription(GameEventSubscription&& other) noexcept;
    GameEventSubscription& operator=(GameEventSubscription&& other) noexcept;
    GameEventSubscription(const GameEventSubscription&) = delete;
    GameEventSubscription& operator=(const GameEventSubscription&) = delete;
    ~GameEventSubscription();

  private:
    int id = 0;
};

// Calls every subscribed handler at once, in the order they subscribed; the raiser goes on with
// its own steps after they return. A handler may subscribe or unsubscribe others meanwhile.
void RaiseGameEvent(const GameEvent& event);
void RaiseGameLost(GameOverCause cause);
// An event that names at most one person.
void RaiseGameEvent(GameEventKind kind, Man* who = nullptr);
