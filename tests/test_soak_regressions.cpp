// Faults the soak found, each pinned down by the smallest game that shows it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "crewui.h"
#include "flights.h"
#include "gameui.h"
#include "harness.h"
#include "people.h"

namespace {

// Someone the player forgot sinks to the end of the list, so the daily departure draw can reach
// the player's own person, as it does in a game after the buddies list was looked at.
void LetTheDrawReachThePlayer() {
    AllPeople.front() == PlayerGuy ? AllPeople.back()->dead = true : AllPeople.front()->dead = true;
    PlayerGuy->Resort();
}

// On the flight home the player's own person travels with the crew and cannot leave the station;
// the departure draw once took it in flight, and the next return then ended the game with "You
// have died." (In the soak most lost games ended that way.) On the days of waiting for a chosen
// flight and on station days the player is on the station and may leave; the game is then over at
// once, not at the next return.
TEST(SoakRegressions, ThePlayersOwnPersonLeavesOnlyFromTheStationAndThatEndsTheGame) {
    struct Case {
        const char* what;
        bool fast, playerAway, leaves;
    };
    const Case cases[] = {
        {"flight home", true, true, false},
        {"waiting for a flight", true, false, true},
        {"station day", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (uint32_t seed : {3u, 11u, 29u}) {
            GameHarness h(seed);
            h.Key(TCODK_ENTER); // new game
            ASSERT_NE(PlayerGuy, nullptr);
            LetTheDrawReachThePlayer();
            money = 1000000000; // station days cost money; only the departure may end this game
            int day = 0;
            for (; day < 3000 && !PlayerGuy->dead; ++day) OneDay(c.fast, c.playerAway);
            EXPECT_EQ(PlayerGuy->dead, c.leaves) << "seed " << seed;
            if (!c.leaves) continue;
            h.Frame(); // the shell shows the game over once the world's step is done
            const auto lines = GameHarness::LogLines();
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[lines.size() - 2], "You left Quorvane forever") << "seed " << seed;
            EXPECT_EQ(lines.back(), "GAME OVER!") << "seed " << seed;
            EXPECT_TRUE(MenuUI->visible) << "seed " << seed;
            EXPECT_FALSE(BarUI->visible) << "seed " << seed;
        }
    }
}

// Through the screens: the player leaves during a long wait for a chosen flight; the wait stops,
// and the crew selection never opens over the start menu.
TEST(SoakRegressions, LeavingWhileWaitingForAFlightOpensNoCrewSelection) {
    const uint32_t seed = 11;
    GameHarness h(seed);
    h.Key(TCODK_ENTER); // new game
    LetTheDrawReachThePlayer();
    AllFlights[0]->Liftoff = Day + std::chrono::days(3000);
    Flights->visible = true;
    Focused = Flights;
    Flights->SelectItem(1);
    AnswerYes();
    h.Frame();
    ASSERT_TRUE(PlayerGuy->dead) << "seed " << seed << ": the draw never took the player";
    EXPECT_EQ(GameHarness::LogLines().back(), "GAME OVER!");
    EXPECT_TRUE(MenuUI->visible);
    EXPECT_FALSE(SelectCrew->visible);
    EXPECT_FALSE(BarUI->visible);
    EXPECT_EQ(Focused, SummaryUI);
}

} // namespace
