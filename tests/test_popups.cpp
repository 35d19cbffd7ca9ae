// The pop-up lists never fire a harmful choice by accident: they open with nothing highlighted
// whatever was chosen before, Escape closes each as its "back" or "Cancel" would, and a game over
// leaves the start menu unhighlighted with the reason in view.
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ai.h"
#include "crew.h"
#include "crewui.h"
#include "expedition.h"
#include "flights.h"
#include "gamestate.h"
#include "gameui.h"
#include "ordersui.h"
#include "people.h"
#include "planetui.h"
#include "player.h"

namespace {

constexpr TCOD_color_t kHighlight{0, 255, 255};

bool Same(TCOD_color_t a, TCOD_color_t b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Whether any item row of the list shows the highlight.
bool ShowsAHighlight(const UIList& list) {
    const Box& b = list.Position;
    for (int y = b.y + 2; y < b.y + b.height - 1; ++y)
        if (Same(GameHarness::Bg(b.x + 1, y), kHighlight)) return true;
    return false;
}

size_t RulesOf(const CrewMember* member) { return member->Rules.size(); }

class Popups : public ::testing::Test {
  protected:
    GameHarness h{1717};

    void StartGame() {
        h.Frame();
        h.Key(TCODK_ENTER);
        ASSERT_TRUE(BarUI->visible);
        while (AllPeople.size() < 5) NewPerson();
    }
    void OpenBuddies() {
        BarMenuChoose(4);
        ASSERT_TRUE(Buddies->visible);
    }
    void BarMenuChoose(int item) {
        h.Key(TCODK_HOME);
        for (int i = 0; i < item; ++i) h.Key(TCODK_DOWN);
        h.Key(TCODK_ENTER);
    }
    // Opens the actions for the i-th listed person, by keys.
    void OpenActionsFor(size_t i) {
        for (size_t step = 0; step <= i + 1; ++step) h.Key(TCODK_DOWN);
        h.Key(TCODK_ENTER);
        ASSERT_TRUE(BuddyActions->visible);
    }
    // Lands with two willing companions when the first flight that takes them allows.
    void Land() {
        StartGame();
        for (Man* P : AllPeople)
            if (P != PlayerGuy) P->Like[PlayerGuy] = 100;
        auto flight = std::max_element(
            AllFlights.begin(), AllFlights.end(),
            [](const auto& a, const auto& b) { return a->MaxCommand < b->MaxCommand; });
        Flights->SelectItem(static_cast<int>(flight - AllFlights.begin()) + 1);
        AnswerYes();
        for (Man* P : AllPeople)
            if (P != PlayerGuy && !P->dead &&
                static_cast<int>(Crew.size()) + 1 < SelectCrew->MyFlight->MaxCommand &&
                Crew.size() < 2)
                Crew.push_back(P);
        SelectCrew->OnSelItem(ListID::Action, 0);
        ASSERT_TRUE(PlanetUI->visible);
        h.Frame();
    }
};

TEST_F(Popups, EscapeClosesEachPopupAsItsBackOrCancelWould) {
    StartGame();
    const auto day = Day;
    const int32_t cash = money;

    BarMenuChoose(3); // "Check flights"
    ASSERT_TRUE(Flights->visible);
    h.Key(TCODK_DOWN);
    h.Key(TCODK_DOWN); // a flight highlighted: Escape still takes none
    h.Key(TCODK_ESCAPE);
    EXPECT_FALSE(Flights->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_EQ(Day, day);
    EXPECT_TRUE(BarUI->visible);

    OpenBuddies();
    OpenActionsFor(0);
    Man* person = BuddyActions->Person;
    const bool favourite = person->Favorited;
    h.Key(TCODK_ESCAPE);
    EXPECT_FALSE(BuddyActions->visible);
    EXPECT_EQ(Focused, Buddies) << "back to the buddies list";
    EXPECT_FALSE(person->dead);
    EXPECT_EQ(person->Favorited, favourite);
    h.Key(TCODK_ESCAPE);
    EXPECT_FALSE(Buddies->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_EQ(money, cash);
    EXPECT_EQ(Day, day);
    h.Key(TCODK_ESCAPE);
    EXPECT_TRUE(BarUI->visible) << "the bar itself is no pop-up";
    EXPECT_FALSE(QuitFlag);
}

TEST_F(Popups, EscapeClosesTheOrdersAndTheHelp) {
    Land();
    ASSERT_GE(LandedCrew.size(), 2u);
    CrewMember* mate = LandedCrew[1];
    const size_t rules = RulesOf(mate);
    h.Key(TCODK_F2);
    ASSERT_TRUE(OrdersUI->visible);
    h.Key(TCODK_UP); // "Cancel" aside, anything may be highlighted
    h.Key(TCODK_UP);
    h.Key(TCODK_ESCAPE);
    EXPECT_FALSE(OrdersUI->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_EQ(RulesOf(mate), rules);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);

    const int x = ThePlayer->x, y = ThePlayer->y;
    h.Char('?');
    ASSERT_TRUE(HelpUI->visible);
    h.Key(TCODK_ESCAPE);
    EXPECT_FALSE(HelpUI->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_EQ(ThePlayer->x, x);
    EXPECT_EQ(ThePlayer->y, y);
}

TEST_F(Popups, BuddyActionsOpenWithNothingHighlightedAfterAForget) {
    StartGame();
    OpenBuddies();
    OpenActionsFor(0);
    Man* forgotten = BuddyActions->Person;
    for (int i = 0; i < 4; ++i) h.Key(TCODK_DOWN); // "Forget X"
    h.Key(TCODK_ENTER);
    h.Char('y'); // "Forget ... for good?"
    ASSERT_TRUE(forgotten->dead);

    OpenActionsFor(0);
    Man* next = BuddyActions->Person;
    EXPECT_EQ(BuddyActions->Selected(), -1);
    h.Frame();
    EXPECT_FALSE(ShowsAHighlight(*BuddyActions));
    h.Key(TCODK_ENTER); // chooses nothing
    EXPECT_FALSE(next->dead);
    EXPECT_FALSE(BuddyActions->visible);
    EXPECT_EQ(Focused, Buddies);
}

TEST_F(Popups, OrdersOpenWithNothingHighlightedAfterAPanic) {
    Land();
    ASSERT_GE(LandedCrew.size(), 2u);
    CrewMember* first = LandedCrew[1];
    h.Key(TCODK_F2);
    for (int i = 0; i < 4; ++i) h.Key(TCODK_DOWN); // "PANIC"
    const size_t rules = RulesOf(first);
    h.Key(TCODK_ENTER);
    h.Char('y'); // "... Order panic?"
    ASSERT_EQ(RulesOf(first), rules + 1);

    // The same member, and another: Enter straight after the key orders nothing.
    std::vector<TCOD_keycode_t> keys = {TCODK_F2};
    if (LandedCrew.size() > 2) keys.push_back(TCODK_F3);
    for (TCOD_keycode_t key : keys) {
        SCOPED_TRACE("F" + std::to_string(key - TCODK_F1 + 1));
        CrewMember* member = LandedCrew[static_cast<size_t>(key - TCODK_F1)];
        const size_t before = RulesOf(member);
        h.Key(key);
        ASSERT_TRUE(OrdersUI->visible);
        EXPECT_EQ(OrdersUI->Selected(), -1);
        EXPECT_FALSE(ShowsAHighlight(*OrdersUI));
        h.Key(TCODK_ENTER);
        EXPECT_FALSE(OrdersUI->visible);
        EXPECT_EQ(RulesOf(member), before);
    }
}

TEST_F(Popups, AGameOverStaysInViewOnAnUnhighlightedStartMenu) {
    StartGame();
    ASSERT_EQ(MenuList->Selected(), 0) << "the last choice was \"New game\"";
    // The lost game goes on logging within the same frame, more than the log has rows.
    Log("You are dead!");
    LoseGame(GameOverCause::DiedOnPlanet);
    for (int i = 0; i < 8; ++i) Log("Someone lost consciousness " + std::to_string(i));
    h.Frame();
    ASSERT_TRUE(MenuUI->visible);
    // In the log window itself: the summary above it quotes the cause too.
    const auto rows = GameHarness::LogWindowRows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "You are dead!");
    EXPECT_EQ(rows[1], "GAME OVER!");
    EXPECT_EQ(rows.back(), "Someone lost consciousness 7");
    EXPECT_EQ(MenuList->Selected(), -1);
    h.PassTheSummary();
    EXPECT_FALSE(ShowsAHighlight(*MenuList));

    h.Key(TCODK_ENTER); // meant for the lost game's bar
    EXPECT_TRUE(MenuUI->visible);
    EXPECT_FALSE(QuitFlag);
    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // "New game", chosen on purpose
    EXPECT_TRUE(BarUI->visible);
    for (int i = 0; i < 6; ++i) Log("news " + std::to_string(i));
    h.Frame();
    const auto later = GameHarness::LogWindowRows();
    EXPECT_EQ(std::find(later.begin(), later.end(), "GAME OVER!"), later.end())
        << "a new game lets it scroll away";
}

} // namespace
