// The message history page: opened with Ctrl+P on any screen, the newest line at its bottom,
// scrolled with the list keys, closed by any other key or a click, and no game time while open.
#include "historyui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar.h"
#include "elements.h"
#include "expedition.h"
#include "game.h"
#include "gameui.h"
#include "harness.h"
#include "map.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "textbox.h"

namespace {

// The page's text rows on screen: rows 1 to 37 inside the frame.
constexpr int FirstTextRow = 1;
constexpr int LastTextRow = HistoryPanel::TextRows;

TCOD_key_t CtrlP() { return MakeKey(TCODK_CHAR, 'p', Held{.ctrl = true}); }

std::string TextRow(int y) { return GameHarness::Row(y).substr(1, HistoryPanel::TextWidth); }

bool RowStartsWith(int y, const std::string& text) { return TextRow(y).rfind(text, 0) == 0; }

void AddNumberedLines(int n) {
    for (int i = 1; i <= n; ++i) Log("line " + std::to_string(i));
}

} // namespace

TEST(WrapText, CutsAtBlanksAndInsideWordsTooLongForARow) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"short", 10, {"short"}},
        {"", 10, {""}},
        {"exactly ten", 11, {"exactly ten"}},
        {"one two three", 7, {"one two", "three"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"first\nsecond", 20, {"first", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapText(c.text, c.width), c.rows);
    }
}

TEST(HistoryKey, IsCtrlPWithEitherControlKey) {
    TCOD_key_t right = MakeKey(TCODK_CHAR, 'p');
    right.rctrl = true;
    EXPECT_TRUE(IsHistoryKey(CtrlP()));
    EXPECT_TRUE(IsHistoryKey(right));
    EXPECT_FALSE(IsHistoryKey(MakeKey(TCODK_CHAR, 'p')));
    TCOD_key_t released = CtrlP();
    released.pressed = false;
    EXPECT_FALSE(IsHistoryKey(released));
}

// Lines that scrolled out of the six-line window are read back on the page, newest at the bottom,
// and each scroll key moves the page as a list would.
TEST(HistoryPage, ShowsWhatTheLogWindowLostAndScrolls) {
    GameHarness h(31);
    AddNumberedLines(50);
    LayoutCheck::Reset();
    h.Frame(CtrlP());
    ASSERT_TRUE(HistoryUI->visible);
    EXPECT_EQ(Focused, HistoryUI);
    EXPECT_TRUE(GameHarness::ScreenHas("Message history"));

    // With 50 rows and 37 on the page, the bottom row holds the newest and the top the 14th.
    struct Step {
        TCOD_keycode_t key;
        int top, bottom; // numbers of the lines on the first and the last text row
    };
    const Step steps[] = {
        {TCODK_NONE, 14, 50},  {TCODK_UP, 13, 49},       {TCODK_DOWN, 14, 50}, {TCODK_DOWN, 14, 50},
        {TCODK_PAGEUP, 1, 37}, {TCODK_PAGEDOWN, 14, 50}, {TCODK_HOME, 1, 37},  {TCODK_UP, 1, 37},
        {TCODK_END, 14, 50},   {TCODK_KP8, 13, 49},      {TCODK_KP7, 1, 37},   {TCODK_KP1, 14, 50},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("key code " + std::to_string(step.key));
        if (step.key == TCODK_NONE)
            h.Frame();
        else
            h.Key(step.key);
        EXPECT_TRUE(HistoryUI->visible);
        EXPECT_TRUE(RowStartsWith(FirstTextRow, "line " + std::to_string(step.top) + " "))
            << TextRow(FirstTextRow);
        EXPECT_TRUE(RowStartsWith(LastTextRow, "line " + std::to_string(step.bottom) + " "))
            << TextRow(LastTextRow);
    }

    EXPECT_EQ(LayoutCheck::Overflows(), 0);

    // Any other key closes the page and goes no further: 'q' would do nothing on the start menu,
    // but Enter would start a game.
    h.Key(TCODK_ENTER);
    EXPECT_FALSE(HistoryUI->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_TRUE(MenuUI->visible);
    EXPECT_FALSE(BarUI->visible);
}

TEST(HistoryPage, ShowsFoldedRunsAndWrapsLongLines) {
    GameHarness h(32);
    for (int i = 0; i < 12; ++i) Log("Target is too far");
    const std::string longLine(72, 'a');
    Log(longLine + " and the rest of it at 5%%");
    LayoutCheck::Reset();
    h.Frame(CtrlP());
    EXPECT_EQ(LayoutCheck::Overflows(), 0) << "long lines wrap into rows of their own";
    EXPECT_TRUE(RowStartsWith(LastTextRow - 2, "Target is too far (x12)"));
    EXPECT_EQ(TextRow(LastTextRow - 1).substr(0, 77), longLine + " and ");
    EXPECT_TRUE(RowStartsWith(LastTextRow, "the rest of it at 5% "));
}

// A doctor out of reach of the patient says the same two lines on every tick of a long stay: the
// pair takes two entries, and the death before it stays on the page.
TEST(HistoryPage, AnAlternatingPairKeepsTwoEntriesThroughAThousandTicks) {
    GameHarness h(37);
    Messages().History.clear();
    Log("Yusuf Ali died");
    for (int tick = 0; tick < 1000; ++tick) {
        Log("Applying!");
        Log("Target is too far");
    }
    ASSERT_EQ(Messages().History.size(), 3u);
    h.Frame(CtrlP());
    EXPECT_TRUE(RowStartsWith(LastTextRow - 2, "Yusuf Ali died "));
    EXPECT_TRUE(RowStartsWith(LastTextRow - 1, "Applying! (x1000) "));
    EXPECT_TRUE(RowStartsWith(LastTextRow, "Target is too far (x1000) "));
}

// Each game's first line has a divider above it, so two runs do not read as one.
TEST(HistoryPage, MarksTheFirstLineOfEachGame) {
    GameHarness h(38);
    Messages().History.clear();
    h.Key(TCODK_ENTER); // "New game"
    GameOver();
    h.Frame(); // the frame that shows the summary, as the frame of a loss would
    h.PassTheSummary();
    MenuList->Selected(0);
    h.Key(TCODK_ENTER); // a second game
    h.Frame(CtrlP());
    std::vector<int> dividers, arrivals;
    for (int y = FirstTextRow; y <= LastTextRow; ++y) {
        if (RowStartsWith(y, "--- New game ---")) dividers.push_back(y);
        if (RowStartsWith(y, "You arrived to Quorvane station")) arrivals.push_back(y);
    }
    ASSERT_EQ(arrivals.size(), 2u) << GameHarness::Screen();
    ASSERT_EQ(dividers.size(), 2u) << GameHarness::Screen();
    EXPECT_EQ(dividers[0] + 1, arrivals[0]);
    EXPECT_EQ(dividers[1] + 1, arrivals[1]);
}

// The page opens over a pop-up and hands the keyboard back to it; a click closes it too.
TEST(HistoryPage, OpensOverAPopUpAndGivesItTheKeyboardBack) {
    GameHarness h(33);
    h.Key(TCODK_ENTER); // "New game"
    for (int i = 0; i < 3; ++i) h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // "Check flights"
    ASSERT_EQ(Focused, Flights);
    h.Frame(CtrlP());
    EXPECT_EQ(Focused, HistoryUI);
    // Scrolling the page leaves the list's selection where it was.
    const int selected = Flights->Selected();
    h.Key(TCODK_DOWN);
    EXPECT_EQ(Flights->Selected(), selected);
    h.Click(40, 20);
    EXPECT_FALSE(HistoryUI->visible);
    EXPECT_EQ(Focused, Flights);
    EXPECT_TRUE(Flights->visible);
    // Ctrl+P on the page itself closes it as any other key would.
    h.Frame(CtrlP());
    ASSERT_TRUE(HistoryUI->visible);
    h.Frame(CtrlP());
    EXPECT_FALSE(HistoryUI->visible);
    EXPECT_EQ(Focused, Flights);
}

// On the planet the scroll keys are also walking keys: while the page is open they only scroll,
// the character stays, the world's clock does not tick and the upkeep does not run.
TEST(HistoryPage, TakesNoGameTime) {
    GameHarness h(34);
    NewGame();
    NewPlanet(10);
    MenuUI->visible = false;
    PlanetUI->visible = true;
    h.Frame();
    ThePlayer->Health[Will] = ThePlayer->Who->MaxHealth[Will] - 10;
    const int x = ThePlayer->x, y = ThePlayer->y;
    const int32_t will = ThePlayer->Health[Will];
    const int32_t shuttleEnergy = Shuttle->Energy;
    const auto day = Day;

    h.Frame(CtrlP());
    for (TCOD_keycode_t key : {TCODK_UP, TCODK_DOWN, TCODK_HOME, TCODK_END, TCODK_PAGEUP,
                               TCODK_PAGEDOWN, TCODK_KP8, TCODK_KP2})
        h.Key(key);
    h.Frames(5);
    EXPECT_TRUE(HistoryUI->visible);
    EXPECT_EQ(ThePlayer->x, x);
    EXPECT_EQ(ThePlayer->y, y);
    EXPECT_EQ(ThePlayer->Health[Will], will);
    EXPECT_EQ(Shuttle->Energy, shuttleEnergy);
    EXPECT_EQ(Day, day);

    // Closed, the planet goes on: the upkeep runs again on the next frame.
    h.Char('q');
    EXPECT_FALSE(HistoryUI->visible);
    h.Frame();
    EXPECT_GT(ThePlayer->Health[Will], will);
}

TEST(HistoryPage, SaysSoWhenThereIsNothingYet) {
    GameHarness h(35);
    Messages().History.clear();
    h.Frame(CtrlP());
    EXPECT_TRUE(RowStartsWith(LastTextRow, "No messages yet."));
}

TEST(HistoryPage, HoldsTheLastThousandEntriesFromTheFirstRow) {
    GameHarness h(36);
    Messages().History.clear();
    AddNumberedLines(static_cast<int>(MessageLog::HistoryLimit) + 20);
    h.Frame(CtrlP());
    h.Key(TCODK_HOME);
    EXPECT_TRUE(RowStartsWith(FirstTextRow, "line 21 ")) << TextRow(FirstTextRow);
    h.Key(TCODK_END);
    EXPECT_TRUE(RowStartsWith(LastTextRow, "line 1020 ")) << TextRow(LastTextRow);
}
