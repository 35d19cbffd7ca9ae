// Faults the soak found, each pinned down by the smallest game that shows it.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "people.h"

namespace {

// The quick days are those of a journey: the flight home and the wait for a chosen flight. The
// player's own person is on that journey, yet the daily departure draw spared only the chosen
// crew, so "You left Quorvane forever" could happen in flight, and the next return then ended the
// game with "You have died." (In the soak most lost games ended that way.)
TEST(SoakRegressions, TheQuickDaysOfAJourneyNeverTakeThePlayersOwnPerson) {
    for (uint32_t seed : {3u, 11u, 29u}) {
        GameHarness h(seed);
        h.Key(TCODK_ENTER); // new game
        ASSERT_NE(PlayerGuy, nullptr);
        // Someone the player forgot sinks to the end of the list, so the draw can reach the
        // player's own person, as it does in a game after the buddies list was looked at.
        AllPeople.front() == PlayerGuy ? AllPeople.back()->dead = true
                                       : AllPeople.front()->dead = true;
        PlayerGuy->Resort();
        for (int day = 0; day < 3000 && !PlayerGuy->dead; ++day) OneDay(true);
        EXPECT_FALSE(PlayerGuy->dead) << "seed " << seed;
    }
}

} // namespace
