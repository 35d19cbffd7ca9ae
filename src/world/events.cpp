// Game events: the subscribed handlers and the raising of an event.
#include "events.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
struct Subscriber {
    int id;
    GameEventHandler handler;
};
// Never destroyed, so a subscription that outlives main still finds the list.
std::vector<Subscriber>& Subscribers() {
    static auto* subscribers = new std::vector<Subscriber>;
    return *subscribers;
}

bool Subscribed(int id) {
    return std::any_of(Subscribers().begin(), Subscribers().end(),
                       [id](const Subscriber& s) { return s.id == id; });
}
int NextId = 1;

void Unsubscribe(int id) {
    if (id == 0) return;
    std::erase_if(Subscribers(), [id](const Subscriber& s) { return s.id == id; });
}
} // namespace

GameEventSubscription::GameEventSubscription(GameEventHandler handler) : id(NextId++) {
    Subscribers().push_back({id, std::move(handler)});
}

GameEventSubscription::GameEventSubscription(GameEventSubscription&& other) noexcept
    : id(std::exchange(other.id, 0)) {}

GameEventSubscription& GameEventSubscription::operator=(GameEventSubscription&& other) noexcept {
    if (this != &other) {
        Unsubscribe(id);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

GameEventSubscription::~GameEventSubscription() { Unsubscribe(id); }

void RaiseGameEvent(const GameEvent& event) {
    // A copy, so that a handler may change the subscriptions while the event goes round; one
    // unsubscribed meanwhile hears no more.
    const std::vector<Subscriber> current = Subscribers();
    for (const Subscriber& s : current)
        if (Subscribed(s.id)) s.handler(event);
}

void RaiseGameLost(GameOverCause cause) {
    GameEvent event{GameEventKind::GameLost};
    event.Cause = cause;
    RaiseGameEvent(event);
}

void RaiseGameEvent(GameEventKind kind, Man* who) {
    GameEvent event{kind};
    event.Who = who;
    RaiseGameEvent(event);
}
