// Game events: what the world tells whoever listens instead of calling up into the screens. The
// shell turns a lost game into GameOver and a won return into the win screen; the soak and the
// tests count them.
#pragma once

#include <cstdint>
#include <functional>

class Man;

enum class GameEventKind {
    GameLost,      // Cause says why; the shell returns to the start menu
    ReturnSettled, // the crew is home and paid; Won when the money passed the winning mark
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
    int32_t Amount = 0;
    bool Won = false;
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
