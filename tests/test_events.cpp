// Game events: who hears an event, in which order, and for how long a subscription lasts.
#include "events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Constructing a subscription registers its handler and destroying it ends that. The handlers
// write into locals captured by reference, and the tests compare those right after each raise, so
// delivery must be finished when the raise returns.
TEST(GameEvents, HandlersHearInSubscriptionOrderWhileTheirSubscriptionLives) {
    std::vector<std::string> heard;
    GameEventSubscription first([&](const GameEvent&) { heard.push_back("first"); });
    {
        GameEventSubscription second([&](const GameEvent&) { heard.push_back("second"); });
        RaiseGameEvent(GameEventKind::Recall);
        EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    }
    heard.clear();
    RaiseGameEvent(GameEventKind::Recall);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});

    // A moved subscription keeps hearing; the emptied one unsubscribes nothing when it goes.
    GameEventSubscription moved = std::move(first);
    {
        // The registration goes to emptied and back, so emptied holds none at the closing brace;
        // if its destructor still unsubscribed, the next raise would leave heard empty.
        GameEventSubscription emptied = std::move(moved);
        moved = std::move(emptied);
    }
    heard.clear();
    RaiseGameEvent(GameEventKind::Recall);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

TEST(GameEvents, AHandlerMayDropALaterOneMidEventAndTheDroppedOneHearsNoMore) {
    std::unique_ptr<GameEventSubscription> later;
    std::vector<GameOverCause> causes;
    GameEventSubscription dropper([&](const GameEvent& event) {
        causes.push_back(event.Cause);
        // The first loss destroys the later subscription before its turn; at the second the
        // pointer is already null and reset does nothing.
        later.reset();
    });
    int laterHeard = 0;
    later = std::make_unique<GameEventSubscription>([&](const GameEvent&) { ++laterHeard; });

    RaiseGameLost(GameOverCause::OutOfMoney);
    RaiseGameLost(GameOverCause::TurnedZombie);

    EXPECT_EQ(laterHeard, 0);
    EXPECT_EQ(causes, (std::vector{GameOverCause::OutOfMoney, GameOverCause::TurnedZombie}));
}
