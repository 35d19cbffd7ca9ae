// The game shell: the screens as start-up builds them, what one frame hands the widget tree (the
// left Alt shortcuts, the key record, at most one mouse event, the draw) and the way back to the
// start menu after a lost game.
#include "harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendar.h"
#include "crewui.h"
#include "expedition.h"
#include "game.h"
#include "gameobjects.h"
#include "gameui.h"
#include "glyph.h"
#include "historyui.h"
#include "logui.h"
#include "main.h"
#include "map.h"
#include "ordersui.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "rosterui.h"
#include "ui.h"

namespace {

struct SeenMouse {
    int x, y;
    MouseEvent event;
};

// Takes nothing, records in order everything the frame hands it.
class Probe : public UIElement {
  public:
    std::vector<std::string> Calls;
    std::vector<TCOD_key_t> Keys;
    std::vector<SeenMouse> Mice;

    Probe() : UIElement(0, 0, 1, 1) {}
    void render(int, int) override { Calls.push_back("render"); }
    bool process_key(TCOD_key_t key) override {
        Keys.push_back(key);
        Calls.push_back("key");
        return false;
    }
    bool process_mouse(int x, int y, MouseEvent event) override {
        Mice.push_back({x, y, event});
        Calls.push_back("mouse");
        return false;
    }
};

bool Same(TCOD_color_t a, TCOD_color_t b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

int Toggles = 0;
bool FullScreen = false;
void FakeToggle() {
    ++Toggles;
    FullScreen = !FullScreen;
}

TCOD_key_t WithAlt(TCOD_keycode_t vk, bool left) {
    return MakeKey(vk, 0, left ? Held{.alt = true} : Held{.rightAlt = true});
}

// A fresh game at the start menu with the probe appended last to the root panel and holding the
// focus, so it sees exactly what the frame hands on.
class Shell : public testing::Test {
  protected:
    GameHarness h{7};
    Probe* probe = CurUI->Add(std::make_unique<Probe>());

    void SetUp() override {
        Focused = probe;
        Toggles = 0;
        FullScreen = false;
        ToggleFullscreenHook = FakeToggle;
    }
    void TearDown() override {
        ToggleFullscreenHook = nullptr;
        Focused = nullptr;
    }
};

TEST_F(Shell, LeftAltEnterTwiceTogglesBackAndNeverReachesTheFocus) {
    FrameBody(WithAlt(TCODK_ENTER, true), MouseAt(0, 0, 0, 0));
    EXPECT_TRUE(FullScreen);
    FrameBody(WithAlt(TCODK_ENTER, true), MouseAt(0, 0, 0, 0));
    EXPECT_EQ(Toggles, 2);
    EXPECT_FALSE(FullScreen);
    EXPECT_TRUE(probe->Keys.empty());
    EXPECT_EQ(probe->Calls, (std::vector<std::string>{"render", "render"}));
    EXPECT_FALSE(QuitFlag);

    ToggleFullscreenHook = nullptr; // headless: the shortcut is swallowed all the same
    FrameBody(WithAlt(TCODK_ENTER, true), MouseAt(0, 0, 0, 0));
    EXPECT_TRUE(probe->Keys.empty());
}

TEST_F(Shell, RightAltEnterAndF4GoToTheWidgets) {
    for (TCOD_keycode_t vk : {TCODK_ENTER, TCODK_F4}) {
        SCOPED_TRACE(vk);
        probe->Keys.clear();
        FrameBody(WithAlt(vk, false), MouseAt(0, 0, 0, 0));
        ASSERT_EQ(probe->Keys.size(), 1u);
        EXPECT_EQ(probe->Keys[0].vk, vk);
        EXPECT_TRUE(probe->Keys[0].ralt);
    }
    EXPECT_EQ(Toggles, 0);
    EXPECT_FALSE(QuitFlag);
}

TEST_F(Shell, LeftAltF4QuitsButTheFrameStillTakesTheMouseAndDraws) {
    TCOD_console_clear(MainCon);
    FrameBody(WithAlt(TCODK_F4, true), MouseAt(35, 70, 3, 4, true));
    EXPECT_TRUE(QuitFlag);
    EXPECT_TRUE(probe->Keys.empty());
    EXPECT_EQ(probe->Calls, (std::vector<std::string>{"mouse", "render"}));
    EXPECT_TRUE(GameHarness::ScreenHas("Start Menu"));
    EXPECT_EQ(Toggles, 0);
}

TEST_F(Shell, AFrameOffersTheKeyThenTheMouseThenDraws) {
    FrameBody(MakeKey(TCODK_CHAR, 'x'), MouseAt(12, 20, 1, 1));
    EXPECT_EQ(probe->Calls, (std::vector<std::string>{"key", "mouse", "render"}));
}

TEST_F(Shell, AStillMouseSendsNothingButTheEmptyKeyRecordIsOfferedEveryFrame) {
    for (int frame = 0; frame < 3; ++frame) FrameBody(NoKey(), MouseAt(0, 0, 0, 0));
    EXPECT_TRUE(probe->Mice.empty());
    ASSERT_EQ(probe->Keys.size(), 3u);
    for (const TCOD_key_t& key : probe->Keys) {
        EXPECT_EQ(key.vk, TCODK_NONE);
        EXPECT_FALSE(key.pressed);
    }
}

TEST_F(Shell, WithoutFocusTheEmptyKeyRecordTravelsTheWholeTree) {
    Focused = nullptr;
    h.Frames(2);
    EXPECT_EQ(probe->Keys.size(), 2u);
}

// One frame's mouse record and the event the probe should get from it.
struct MouseStep {
    int x, y, cx, cy;
    bool left, right;
    std::optional<MouseEvent> event;
};

struct MouseCase {
    const char* name;
    std::vector<MouseStep> steps;
};

class MouseEvents : public Shell, public testing::WithParamInterface<MouseCase> {};

TEST_P(MouseEvents, AtMostOneEventPerFrameAtTheRecordsCell) {
    for (const MouseStep& step : GetParam().steps) {
        probe->Mice.clear();
        FrameBody(NoKey(), MouseAt(step.x, step.y, step.cx, step.cy, step.left, step.right));
        if (!step.event) {
            EXPECT_TRUE(probe->Mice.empty()) << "at pixel " << step.x << "," << step.y;
            continue;
        }
        ASSERT_EQ(probe->Mice.size(), 1u) << "at pixel " << step.x << "," << step.y;
        EXPECT_EQ(probe->Mice[0].event, *step.event);
        EXPECT_EQ(probe->Mice[0].x, step.cx);
        EXPECT_EQ(probe->Mice[0].y, step.cy);
    }
}

constexpr auto Left = MouseEvent::Left;
constexpr auto Right = MouseEvent::Right;
constexpr auto Over = MouseEvent::Over;

INSTANTIATE_TEST_SUITE_P(
    Frames, MouseEvents,
    testing::Values(MouseCase{"FirstFrameAtTheOrigin", {{0, 0, 0, 0, false, false, std::nullopt}}},
                    MouseCase{"FirstFrameOffTheOrigin", {{0, 1, 0, 0, false, false, Over}}},
                    MouseCase{"PixelStepInsideOneCell",
                              {{15, 24, 1, 1, false, false, Over},
                               {15, 24, 1, 1, false, false, std::nullopt},
                               {16, 24, 1, 1, false, false, Over}}},
                    MouseCase{"BothClicksGiveOnlyLeft",
                              {{0, 0, 0, 0, true, true, Left}, {15, 24, 1, 1, true, true, Left}}},
                    MouseCase{"RightClickWithoutMoving", {{0, 0, 0, 0, false, true, Right}}},
                    // A resize moves the layout under a still pointer: its pixel now lies
                    // on another cell, which the highlight must follow at once.
                    MouseCase{"TheSamePixelOnAnotherCellAfterAResize",
                              {{505, 310, 50, 19, false, false, Over},
                               {505, 310, 42, 16, false, false, Over},
                               {505, 310, 42, 16, false, false, std::nullopt}}},
                    MouseCase{"AClickRemembersItsPosition",
                              {{505, 310, 50, 19, true, false, Left},
                               {505, 310, 50, 19, false, false, std::nullopt},
                               {505, 310, 50, 19, false, true, Right},
                               {505, 310, 50, 19, false, false, std::nullopt}}}),
    [](const testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

TEST(ShellHover, APixelStepInsideAMenuRowSelectsItAgain) {
    GameHarness h(11);
    auto* menu = dynamic_cast<UIList*>(MenuUI->Children[1].get());
    ASSERT_NE(menu, nullptr);
    h.MouseMove(30, 13); // the start menu's second row
    EXPECT_EQ(menu->Selected(), 1);
    h.Key(TCODK_UP);
    ASSERT_EQ(menu->Selected(), 0);
    h.MouseMove(30, 13); // the same pixel: no event
    EXPECT_EQ(menu->Selected(), 0);
    FrameBody(NoKey(), MouseAt(30 * 10 + 6, 13 * 16 + 8, 30, 13));
    EXPECT_EQ(menu->Selected(), 1);
}

TEST(ShellGameOver, ReturnsToTheStartMenuLeavingHelpWinAndPopUpMenusAlone) {
    for (bool others : {false, true}) {
        SCOPED_TRACE(others ? "help, win and pop-ups shown" : "help, win and pop-ups hidden");
        GameHarness h(3);
        MenuUI->visible = false;
        for (UIElement* screen :
             std::vector<UIElement*>{BarUI, PlanetUI, SelectCrew, Buddies, Flights})
            screen->visible = true;
        for (UIElement* screen : std::vector<UIElement*>{HelpUI, WinUI, BuddyActions, OrdersUI})
            screen->visible = others;
        Focused = Flights;

        GameOver();

        EXPECT_EQ(Focused, SummaryUI) << "the summary lies over the start menu";
        EXPECT_TRUE(SummaryUI->visible);
        EXPECT_TRUE(MenuUI->visible);
        for (UIElement* screen :
             std::vector<UIElement*>{BarUI, PlanetUI, SelectCrew, Buddies, Flights})
            EXPECT_FALSE(screen->visible);
        for (UIElement* screen : std::vector<UIElement*>{HelpUI, WinUI, BuddyActions, OrdersUI})
            EXPECT_EQ(screen->visible, others);
    }
}

TEST(ShellScreens, TheRootHoldsTheScreensInDrawingOrderThenTheLog) {
    GameHarness h(5);
    Log("from the first tree");
    BuildScreens(); // a rebuild must leave LOG and every screen pointer in the new tree

    EXPECT_EQ(CurUI->Position.x, 0);
    EXPECT_EQ(CurUI->Position.y, 0);
    EXPECT_EQ(CurUI->Position.width, 80);
    EXPECT_EQ(CurUI->Position.height, 40);
    // The question box lies over the log, the crew roster too; the message history page comes
    // last: it covers the whole window when open.
    const std::vector<UIElement*> expected{MenuUI, PlanetUI, BarUI,      SelectCrew,
                                           HelpUI, WinUI,    ReportUI,   SummaryUI,
                                           LOG,    RosterUI, QuestionUI, HistoryUI};
    ASSERT_EQ(CurUI->Children.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CurUI->Children[i].get(), expected[i]);
        EXPECT_EQ(CurUI->Children[i]->visible, i == 0 || expected[i] == LOG);
    }
    EXPECT_EQ(LOG->Position.x, 0);
    EXPECT_EQ(LOG->Position.y, 32);
    EXPECT_EQ(LOG->Position.width, 79);
    EXPECT_EQ(LOG->Position.height, 8);
    EXPECT_TRUE(Same(LOG->Color, TCOD_white));
    EXPECT_TRUE(Same(LOG->BGColor, TCOD_black));
    EXPECT_TRUE(Messages().Lines.empty());
    EXPECT_EQ(Focused, nullptr);
    EXPECT_FALSE(QuitFlag);
}

} // namespace

// The shell's half of the return, on a hand-made planet: the station comes back into view, and the
// world's verdict decides between the bar, the start menu and the win screen.
TEST(ShellReturnHome, ShowsTheStationThenTheStartMenuOrTheWinScreen) {
    enum class Verdict { Home, Lost, Won };
    for (Verdict verdict : {Verdict::Home, Verdict::Lost, Verdict::Won}) {
        SCOPED_TRACE(static_cast<int>(verdict));
        GameHarness h(8);
        NewGame();
        AdoptMap(std::make_unique<Map>(20, 20));
        Shuttle = Spawn<CustomGameObject>(TheMap, 5, 5, ShuttleGlyph, "This is your shuttle");
        ThePlayer = Spawn<Player>(TheMap, verdict == Verdict::Lost ? 9 : 5, 5);
        LandedCrew = {ThePlayer};
        if (verdict == Verdict::Won) money = 1000000;
        Loot = 1;
        MenuUI->visible = false;
        PlanetUI->visible = true;
        Flights->visible = true;
        // The orders menu still holds the keyboard when the crew comes home.
        OrdersUI->visible = true;
        Focused = OrdersUI;

        ReturnHome();
        h.Frame(); // a lost return's game over comes once the step is done

        EXPECT_FALSE(PlanetUI->visible);
        EXPECT_FALSE(Flights->visible);
        // A return opens its report; a lost game its summary; a won one both, then the dollars.
        EXPECT_EQ(Focused,
                  verdict == Verdict::Lost ? static_cast<UIElement*>(SummaryUI) : ReportUI);
        EXPECT_FALSE(WinUI->visible);
        if (verdict == Verdict::Lost) {
            h.PassTheSummary();
        } else {
            h.Key(TCODK_ESCAPE);
            if (verdict == Verdict::Won) {
                EXPECT_EQ(Focused, SummaryUI);
                h.PassTheSummary();
            }
        }
        EXPECT_EQ(Focused, nullptr);
        EXPECT_EQ(BarUI->visible, verdict != Verdict::Lost);
        EXPECT_EQ(MenuUI->visible, verdict == Verdict::Lost);
        EXPECT_EQ(GameHarness::LogLines().back() == "GAME OVER!", verdict == Verdict::Lost);
        EXPECT_EQ(WinUI->visible, verdict == Verdict::Won);
        EXPECT_EQ(LOG->visible, verdict != Verdict::Won);
        ResetExpedition();
    }
}
