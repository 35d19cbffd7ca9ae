// The map view and the orders menu: screen-to-map conversion, hovering and picking, the F-keys,
// help in every mode, the targeting modes' picks, and orders for members who are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ai.h"
#include "calendar.h"
#include "crew.h"
#include "damage.h"
#include "expedition.h"
#include "game.h"
#include "gameobjects.h"
#include "gameui.h"
#include "harness.h"
#include "map.h"
#include "mapui.h"
#include "ordersui.h"
#include "people.h"
#include "planet_view.h"
#include "planetui.h"
#include "player.h"
#include "textbox.h"
#include "trap.h"

namespace {

Man* AnotherPerson() {
    for (Man* P : AllPeople)
        if (P != PlayerGuy && !P->dead) return P;
    return NewPerson();
}
} // namespace

// A flat, open 200 × 200 planet with the player's character and the shuttle on one cell, and a
// map view placed as on the planet screen.
class MapViewTest : public testing::Test {
  protected:
    void SetUp() override {
        NewGame();
        AdoptMap(std::make_unique<Map>(MAP_WIDTH, MAP_HEIGHT));
        Shuttle = Spawn<CustomGameObject>(TheMap, 10, 10, ShuttleGlyph, "This is your shuttle");
        ThePlayer = Spawn<Player>(TheMap, 10, 10);
        LandedCrew = {ThePlayer};
        TheMap->process_all();
        PlanetUI->visible = true;
        MenuUI->visible = false;
    }
    void TearDown() override { ResetExpedition(); }

    void MovePlayer(int x, int y) {
        ThePlayer->Relocate(x, y);
        TheMap->process_all();
    }
    CrewMember* LandCompanion(int x, int y) {
        Man* P = NewPerson();
        Crew.push_back(P);
        CrewMember* member = Spawn<CrewMember>(TheMap, x, y, P);
        LandedCrew.push_back(member);
        return member;
    }
    bool Key(TCOD_keycode_t vk, char c = 0) { return view.process_key(MakeKey(vk, c)); }
    static std::string LastLog() {
        auto lines = GameHarness::LogLines();
        return lines.empty() ? "" : lines.back();
    }

    GameHarness h{2024};
    GameMap view{ViewX, ViewY, ViewW, ViewH};
};

TEST_F(MapViewTest, ScreenCellsMapBackToTheCellsDrawnThere) {
    // The player's '@' is found where the view drew it and must convert back to the player's own
    // cell, near the edges (where the window is clamped) and in the open.
    const int positions[][2] = {{10, 10}, {0, 0}, {37, 14}, {38, 15}, {100, 100}, {195, 197}};
    for (const auto& p : positions) {
        SCOPED_TRACE("player at " + std::to_string(p[0]) + "," + std::to_string(p[1]));
        MovePlayer(p[0], p[1]);
        TCOD_console_clear(MainCon);
        view.render(0, 0);
        int sx = -1, sy = -1;
        for (int y = ViewY + 1; y < ViewY + ViewH - 1; ++y)
            for (int x = ViewX + 1; x < ViewX + ViewW - 1; ++x)
                if (TCOD_console_get_char(MainCon, x, y) == '@') sx = x, sy = y;
        ASSERT_GE(sx, 0);
        EXPECT_EQ(view.toMapX(sx), p[0]);
        EXPECT_EQ(view.toMapY(sy), p[1]);
    }
}

TEST_F(MapViewTest, TheFrameAtTheMapsLeftEdgeIsNoMapCell) {
    EXPECT_EQ(view.toMapX(ViewX), -1);
    EXPECT_EQ(view.toMapX(ViewX + 1), 0);
    EXPECT_EQ(view.toMapY(ViewY), -1);

    EXPECT_FALSE(view.process_mouse(ViewX, 12, MouseEvent::Left));
    EXPECT_EQ(TheMap->SelX, -1);
    EXPECT_EQ(ThePlayer->Target(), nullptr);
    // Column 3 is map column 0: not in sight, but the highlight follows the mouse there.
    EXPECT_FALSE(view.process_mouse(ViewX + 1, 12, MouseEvent::Over));
    EXPECT_EQ(TheMap->SelX, 0);
}

TEST_F(MapViewTest, HoveringSelectsWhatIsInSight) {
    auto* rock = Spawn<CustomGameObject>(TheMap, 12, 10, EmptyGlyph, "A rock");
    auto* far = Spawn<CustomGameObject>(TheMap, 60, 10, EmptyGlyph, "Far away");
    // Player at (10, 10): screen column = map column + 3, row = map row + 3.
    EXPECT_TRUE(view.process_mouse(15, 13, MouseEvent::Over));
    EXPECT_EQ(TheMap->Selected, rock);
    // Out of sight: the selection stays.
    EXPECT_FALSE(view.process_mouse(63, 13, MouseEvent::Over));
    EXPECT_EQ(TheMap->Selected, rock);
    EXPECT_NE(TheMap->Selected, far);
    // A hidden trap has no description and gives itself away neither by a hint nor by a
    // cleared one.
    TheMap->Risk = 20;
    Spawn<DemoTrap>(TheMap, 13, 10);
    EXPECT_TRUE(view.process_mouse(16, 13, MouseEvent::Over));
    EXPECT_EQ(TheMap->Selected, rock);
    // A lit empty cell clears it.
    EXPECT_TRUE(view.process_mouse(14, 14, MouseEvent::Over));
    EXPECT_EQ(TheMap->Selected, nullptr);
}

// The F-keys belong to the orders, never to the character: with a member or without, the frame
// is no turn, runs no upkeep and leaves a click-walk to go on with the next frame.
TEST_F(MapViewTest, FKeysOpenOrdersOnlyForLandedCrewAndAreNoTurn) {
    CrewMember* first = LandCompanion(10, 12);
    CrewMember* second = LandCompanion(10, 13);
    struct Case {
        TCOD_keycode_t key;
        CrewMember* whom;
    } cases[] = {{TCODK_F2, first}, {TCODK_F3, second}, {TCODK_F4, nullptr}, {TCODK_F12, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("key code " + std::to_string(c.key));
        OrdersUI->visible = false;
        OrdersUI->Whom = {};
        Focused = nullptr;
        MovePlayer(10, 10);
        ThePlayer->process_mouse(2, 10);
        ASSERT_EQ(ThePlayer->x, 9);
        ThePlayer->Health[Will] = ThePlayer->Who->MaxHealth[Will] - 10;
        const int32_t will = ThePlayer->Health[Will];
        h.Key(c.key);
        EXPECT_EQ(OrdersUI->visible, c.whom != nullptr);
        EXPECT_EQ(Focused, c.whom ? OrdersUI : nullptr);
        if (c.whom) {
            EXPECT_EQ(OrdersUI->Whom.get(), c.whom);
        }
        EXPECT_EQ(ThePlayer->Health[Will], will) << "the upkeep ran";
        EXPECT_EQ(ThePlayer->x, 9) << "the character walked";
        ASSERT_NE(ThePlayer->Target(), nullptr) << "the click-walk stopped";
        if (c.whom) continue;
        h.Frame();
        EXPECT_EQ(ThePlayer->x, 8) << "the click-walk did not go on";
    }
}

TEST_F(MapViewTest, QuestionMarkOpensHelpInEveryMode) {
    for (TTargetMode mode :
         {TTargetMode::None, TTargetMode::Look, TTargetMode::Skill, TTargetMode::Go}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
        HelpUI->visible = false;
        Focused = nullptr;
        TheMap->TargetMode = mode;
        EXPECT_TRUE(Key(TCODK_CHAR, '?'));
        EXPECT_TRUE(HelpUI->visible);
        EXPECT_EQ(Focused, HelpUI);
        EXPECT_EQ(TheMap->TargetMode, mode);
    }
}

TEST_F(MapViewTest, EveryStepKeyMovesTheTargetingCursor) {
    for (const StepKey& row : EveryStepKey()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(view.process_key(MakeKey(TCODK_CHAR, 'x')));
        ASSERT_EQ(TheMap->TargetMode, TTargetMode::Look);
        EXPECT_TRUE(view.process_key(row.key));
        EXPECT_EQ(TheMap->SelX, 10 + row.dx);
        EXPECT_EQ(TheMap->SelY, 10 + row.dy);
        EXPECT_EQ(ThePlayer->x, 10);
        EXPECT_EQ(ThePlayer->y, 10);
        Key(TCODK_ENTER);
        EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
    }
}

TEST_F(MapViewTest, SkillPickWhileExhaustedOnlyComplainsAndEndsTheMode) {
    LandCompanion(11, 10);
    ThePlayer->exhausted = 3;
    TheMap->TargetMode = TTargetMode::Skill;
    TheMap->SelX = 10;
    TheMap->SelY = 10;
    EXPECT_TRUE(Key(TCODK_RIGHT));
    EXPECT_EQ(TheMap->SelX, 11);
    EXPECT_TRUE(Key(TCODK_ENTER));
    EXPECT_EQ(LastLog(), "You are too exhausted!");
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
    EXPECT_EQ(ThePlayer->exhausted, 3);

    // An empty cell gives no message at all.
    Log("marker");
    TheMap->TargetMode = TTargetMode::Skill;
    TheMap->SelX = 30;
    EXPECT_TRUE(Key(TCODK_SPACE));
    EXPECT_EQ(LastLog(), "marker");
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
}

TEST_F(MapViewTest, APickOutsideTheMapIsIgnoredButEndsTheMode) {
    auto* rock = Spawn<CustomGameObject>(TheMap, 0, 5, EmptyGlyph, "A rock");
    TheMap->Selected = rock;
    TheMap->TargetMode = TTargetMode::Look;
    TheMap->SelX = 0;
    TheMap->SelY = 5;
    EXPECT_TRUE(Key(TCODK_LEFT));
    EXPECT_EQ(TheMap->SelX, -1);
    EXPECT_TRUE(Key(TCODK_ENTER));
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
    EXPECT_EQ(TheMap->Selected, rock);
}

TEST_F(MapViewTest, LookPickOnAnEmptyCellClearsTheSelection) {
    auto* rock = Spawn<CustomGameObject>(TheMap, 12, 10, EmptyGlyph, "A rock");
    TheMap->TargetMode = TTargetMode::Look;
    EXPECT_TRUE(view.process_mouse(15, 13, MouseEvent::Left));
    EXPECT_EQ(TheMap->Selected, rock);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
    TheMap->TargetMode = TTargetMode::Look;
    EXPECT_TRUE(view.process_mouse(16, 16, MouseEvent::Left));
    EXPECT_EQ(TheMap->Selected, nullptr);
    // With no pending mode a click is the player's walk, one step at once.
    EXPECT_TRUE(view.process_mouse(16, 13, MouseEvent::Left));
    EXPECT_EQ(ThePlayer->x, 11);
}

TEST_F(MapViewTest, GoToPointMovesTheOrderedMembersMarker) {
    CrewMember* mate = LandCompanion(12, 11);
    OrdersUI->Whom = Ref<CrewMember>(mate);
    OrdersUI->visible = true;
    Focused = OrdersUI;
    OrdersUI->SelectItem(1);
    EXPECT_FALSE(OrdersUI->visible);
    EXPECT_EQ(Focused, nullptr);
    ASSERT_EQ(TheMap->TargetMode, TTargetMode::Go);
    ASSERT_EQ(TheMap->TargetAI, mate->FindRule<GotoAI>());
    EXPECT_EQ(TheMap->SelX, 12);
    EXPECT_EQ(TheMap->SelY, 11);
    EXPECT_TRUE(Key(TCODK_KP3));
    EXPECT_TRUE(Key(TCODK_KP3));
    EXPECT_TRUE(Key(TCODK_ENTER));
    EXPECT_EQ(TheMap->TargetAI->Target->x, 14);
    EXPECT_EQ(TheMap->TargetAI->Target->y, 13);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
}

TEST_F(MapViewTest, OrdersReachOnlyMembersStillLanded) {
    CrewMember* mate = LandCompanion(12, 11);
    const size_t rules = mate->Rules.size();
    OrdersUI->Whom = Ref<CrewMember>(mate);
    for (int twice = 0; twice < 2; ++twice) {
        OrdersUI->SelectItem(3);
        AnswerYes();
    }
    EXPECT_EQ(mate->Rules.size(), rules + 2);
    EXPECT_EQ(mate->Rules.back()->Power, 1000);

    // Gone since the menu opened (here: turned and left the crew): the menu only closes.
    std::erase(LandedCrew, mate);
    auto* explore = mate->FindRule<ExploreAI>();
    const int32_t power = explore->Power;
    for (int item : {0, 1, 2, 3}) {
        OrdersUI->visible = true;
        Focused = OrdersUI;
        OrdersUI->SelectItem(item);
        EXPECT_FALSE(OrdersUI->visible);
        EXPECT_EQ(Focused, nullptr) << "nothing asked for a member gone";
    }
    EXPECT_EQ(mate->Rules.size(), rules + 2);
    EXPECT_EQ(explore->Power, power);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
}

// A member who falls while the orders menu is open for it is freed with the next frame; the menu
// then names no one and its orders reach no one.
TEST_F(MapViewTest, OrdersForAMemberFreedMeanwhileReachNoOne) {
    CrewMember* mate = LandCompanion(12, 11);
    h.Key(TCODK_F2);
    ASSERT_TRUE(OrdersUI->visible);
    ASSERT_EQ(OrdersUI->Whom.get(), mate);
    mate->die();
    h.Frame();
    EXPECT_EQ(OrdersUI->Whom.get(), nullptr);
    OrdersUI->SelectItem(static_cast<int>(OrderItem::GoToPoint));
    EXPECT_FALSE(OrdersUI->visible);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
}

TEST_F(MapViewTest, NothingHappensWithoutAPlanet) {
    TheMap = nullptr;
    ThePlayer = nullptr;
    TCOD_console_set_default_background(MainCon, TCOD_black);
    TCOD_console_clear(MainCon);
    TCOD_console_put_char(MainCon, ViewX + 5, ViewY + 5, 'Q', TCOD_BKGND_NONE);
    view.render(0, 0);
    EXPECT_EQ(TCOD_console_get_char(MainCon, ViewX + 5, ViewY + 5), 'Q');
    EXPECT_EQ(TCOD_console_get_char(MainCon, ViewX, ViewY), ' ');
    EXPECT_FALSE(Key(TCODK_CHAR, '?'));
    EXPECT_FALSE(Key(TCODK_F2));
    EXPECT_FALSE(view.process_mouse(20, 20, MouseEvent::Left));
    UIHintLabel hint(2, 5, 20, 20, TCOD_black, TCOD_color_t{128, 128, 128});
    hint.render(0, 0);
    EXPECT_FALSE(hint.process_mouse(3, 6, MouseEvent::Left));
}

TEST_F(MapViewTest, TheKeyThatEndsTheTripDoesNotReachTheBar) {
    // Enter means nothing to the character, but would order a drink in the bar shown meanwhile.
    ConfirmReturn = true;
    const Clock before = Day;
    const int32_t cash = money;
    h.Key(TCODK_ENTER);
    EXPECT_TRUE(BarUI->visible);
    EXPECT_FALSE(PlanetUI->visible);
    EXPECT_EQ(Day, before + std::chrono::days(99));
    EXPECT_EQ(money, cash);
}

// While a pick is pending the mouse only moves the highlight: hovering selects nothing and
// clears nothing, whatever lies under it.
TEST_F(MapViewTest, HoveringDuringAPendingPickSelectsNothing) {
    auto* rock = Spawn<CustomGameObject>(TheMap, 12, 10, EmptyGlyph, "A rock");
    auto* shell = Spawn<CustomGameObject>(TheMap, 11, 11, EmptyGlyph, "A shell");
    for (TTargetMode mode : {TTargetMode::Look, TTargetMode::Skill, TTargetMode::Go}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TheMap->Selected = shell;
        TheMap->TargetMode = mode;
        EXPECT_FALSE(view.process_mouse(15, 13, MouseEvent::Over)) << "over the rock";
        EXPECT_EQ(TheMap->Selected, shell);
        EXPECT_EQ(TheMap->SelX, 12);
        EXPECT_EQ(TheMap->SelY, 10);
        EXPECT_FALSE(view.process_mouse(14, 14, MouseEvent::Over)) << "over a lit empty cell";
        EXPECT_EQ(TheMap->Selected, shell);
        EXPECT_EQ(TheMap->TargetMode, mode);
    }
    (void)rock;
}

// The hint closes on a click of either button inside it, and only then.
TEST_F(MapViewTest, TheHintIgnoresHovers) {
    UIHintLabel hint(2, 5, 20, 20, TCOD_black, TCOD_color_t{128, 128, 128});
    auto* rock = Spawn<CustomGameObject>(TheMap, 12, 10, EmptyGlyph, "A rock");
    TheMap->Selected = rock;
    EXPECT_FALSE(hint.process_mouse(5, 6, MouseEvent::Over));
    EXPECT_EQ(TheMap->Selected, rock);
    EXPECT_FALSE(hint.process_mouse(22, 6, MouseEvent::Left)) << "right of the hint";
    EXPECT_EQ(TheMap->Selected, rock);
    for (MouseEvent click : {MouseEvent::Left, MouseEvent::Right}) {
        TheMap->Selected = rock;
        EXPECT_TRUE(hint.process_mouse(21, 24, click)) << "its last cell";
        EXPECT_EQ(TheMap->Selected, nullptr);
    }
}

// The orders menu's items in order, and what each does to the member's rules and the view.
TEST_F(MapViewTest, EachOrderInItsPlace) {
    EXPECT_EQ(OrdersUI->Elements, (std::vector<std::string>{"Explore territory", "Go to point",
                                                            "Follow me", "PANIC", "Cancel"}));
    struct Case {
        int item;
        int32_t explore, follow, go;
        int panics;
        TTargetMode mode;
    };
    // A liking of 30 for the player makes an ordered rule's power (30 + 50) / 2 = 40.
    const Case cases[] = {
        {0, 40, 0, 0, 0, TTargetMode::None}, {1, 0, 0, 40, 0, TTargetMode::Go},
        {2, 0, 40, 0, 0, TTargetMode::None}, {3, 50, 0, 0, 1, TTargetMode::None},
        {4, 50, 0, 0, 0, TTargetMode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        TheMap->TargetMode = TTargetMode::None;
        CrewMember* mate = LandCompanion(12, 11);
        mate->Who->Like[PlayerGuy] = 30;
        auto panics = [&] {
            return std::count_if(mate->Rules.begin(), mate->Rules.end(), [](const auto& rule) {
                return dynamic_cast<PanicAI*>(rule.get()) != nullptr;
            });
        };
        OrdersUI->Whom = Ref<CrewMember>(mate);
        OrdersUI->SelectItem(c.item);
        AnswerYes();
        EXPECT_EQ(mate->FindRule<ExploreAI>()->Power, c.explore);
        EXPECT_EQ(mate->FindRule<LeaderAI>()->Power, c.follow);
        EXPECT_EQ(mate->FindRule<GotoAI>()->Power, c.go);
        EXPECT_EQ(panics(), c.panics);
        EXPECT_EQ(TheMap->TargetMode, c.mode);
    }
}

// The planet screen's labels in their colours, written out here: the loot counter black on gray,
// the targeting banner black on white, the panic banner black on red, the status line white on
// black and the hint black on gray.
TEST_F(MapViewTest, ThePlanetScreensLabelsInTheirColours) {
    auto* rock = Spawn<CustomGameObject>(TheMap, 12, 10, EmptyGlyph, "A rock");
    TheMap->Selected = rock;
    TheMap->TargetMode = TTargetMode::Look;
    AllPanic = true;
    h.Frame();
    const TCOD_color_t black{0, 0, 0}, white{255, 255, 255}, gray{128, 128, 128}, red{255, 0, 0};
    struct Label {
        const char* text;
        int row, height;
        TCOD_color_t ink, paper;
    };
    const Label labels[] = {
        {"Loot: 0$", 1, 2, black, gray},  {"Looking", 1, 2, black, white},
        {"PANIC MODE", 1, 2, black, red}, {"Phys: ", 0, 1, white, black},
        {"A rock", 5, 20, black, gray},
    };
    auto same = [](TCOD_color_t a, TCOD_color_t b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    for (const Label& l : labels) {
        SCOPED_TRACE(l.text);
        const auto at = GameHarness::Row(l.row).find(l.text);
        ASSERT_NE(at, std::string::npos) << GameHarness::Row(l.row);
        const int x = static_cast<int>(at);
        EXPECT_TRUE(same(GameHarness::Fg(x, l.row), l.ink));
        EXPECT_TRUE(same(GameHarness::Bg(x, l.row), l.paper));
        EXPECT_TRUE(same(GameHarness::Bg(x, l.row + l.height - 1), l.paper)) << "its last row";
    }
}

// The way back to the shuttle, seen on the whole planet screen: the player's character at
// (100, 100) sees map columns 63 to 136 and rows 86 to 113, and stands at screen cell (40, 17).
class ShuttleMarkerTest : public MapViewTest {
  protected:
    void SetUp() override {
        MapViewTest::SetUp();
        for (int x = 0; x < MAP_WIDTH; ++x)
            for (int y = 0; y < MAP_HEIGHT; ++y)
                PlaceNewTile(TheMap, x, y, false, true, FloorGlyph, Ground);
        MovePlayer(100, 100);
    }
    void PutShuttle(int x, int y) {
        Shuttle->Relocate(x, y);
        TheMap->Tiles[x][y].explored = true;
        h.Frame();
    }
    static int ShuttleGlyphsOnScreen() {
        int n = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if (TCOD_console_get_char(MainCon, x, y) == ShuttleGlyph.c) ++n;
        return n;
    }
};

TEST_F(ShuttleMarkerTest, PointsFromTheFrameEdgeWithTheDistanceBesideIt) {
    struct Case {
        const char* name;
        int shuttleX, shuttleY;
        int markerX, markerY; // the frame cell
        int textX;            // where the distance starts, on the marker's row
        const char* distance;
    };
    const Case cases[] = {
        {"straight up, under the loot label's row", 100, 30, 40, 2, 41, "70"},
        {"up and far left, over the loot label", 5, 60, 4, 2, 5, "95"},
        {"straight down", 100, 170, 40, 31, 41, "70"},
        {"left, the distance inside the view", 10, 100, 2, 17, 3, "90"},
        {"right, the distance inside the view", 190, 100, 77, 17, 75, "90"},
        {"up and left along the diagonal", 30, 30, 25, 2, 26, "70"},
        {"down and right, along the diagonal to the bottom edge", 199, 199, 54, 31, 55, "99"},
        {"down and right, flat enough to reach the right edge", 199, 130, 77, 28, 75, "99"},
        {"just past the view's right column", 137, 100, 77, 17, 75, "37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutCheck::Reset();
        PutShuttle(c.shuttleX, c.shuttleY);
        EXPECT_EQ(LayoutCheck::Overflows(), 0);
        for (const auto& [pair, cells] : LayoutCheck::Covered())
            EXPECT_TRUE(pair.first != "shuttle marker" && pair.second != "shuttle marker")
                << pair.first << " under " << pair.second;
        EXPECT_EQ(TCOD_console_get_char(MainCon, c.markerX, c.markerY), ShuttleGlyph.c);
        EXPECT_EQ(ShuttleGlyphsOnScreen(), 1);
        const std::string distance = c.distance;
        EXPECT_EQ(GameHarness::Row(c.markerY).substr(c.textX, distance.size()), distance);
    }
}

// The hint drawn over the view's left part hides a marker it would cover, and gives it back.
TEST_F(ShuttleMarkerTest, GivesWayToTheHint) {
    PutShuttle(10, 100); // marker at (2, 17), its distance at (3, 17): under the hint's box
    ASSERT_EQ(TCOD_console_get_char(MainCon, 2, 17), ShuttleGlyph.c);
    TheMap->Selected = ThePlayer;
    LayoutCheck::Reset();
    h.Frame();
    EXPECT_EQ(ShuttleGlyphsOnScreen(), 0);
    EXPECT_EQ(LayoutCheck::Covered().count({"shuttle marker", "hint"}), 0u);
    TheMap->Selected = nullptr;
    h.Frame();
    EXPECT_EQ(TCOD_console_get_char(MainCon, 2, 17), ShuttleGlyph.c);
}

// Hidden under the hint, the marker takes no click: the click is the hint's, as anywhere else on
// it.
TEST_F(ShuttleMarkerTest, HiddenUnderTheHintTakesNoClick) {
    PutShuttle(10, 100); // marker at (2, 17), its distance at (3, 17): under the hint's box
    TheMap->Selected = ThePlayer;
    h.Frame();
    ASSERT_EQ(ShuttleGlyphsOnScreen(), 0);
    // The card lies over the marker and takes the click: it closes, and nobody walks.
    for (int x : {2, 3}) {
        SCOPED_TRACE(x);
        ThePlayer->SetTarget(nullptr);
        MovePlayer(100, 100);
        TheMap->Selected = ThePlayer;
        h.Frame();
        h.Click(x, 17);
        EXPECT_EQ(TheMap->Selected, nullptr);
        EXPECT_EQ(ThePlayer->Target(), nullptr);
        EXPECT_EQ(ThePlayer->x, 100);
    }
}

TEST_F(ShuttleMarkerTest, AbsentWhileTheShuttleIsInTheView) {
    for (auto [x, y] : {std::pair{110, 105}, {63, 86}, {136, 113}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        PutShuttle(x, y);
        EXPECT_EQ(ShuttleGlyphsOnScreen(), 1) << "only the shuttle itself";
        EXPECT_EQ(TCOD_console_get_char(MainCon, ScreenX(x), ScreenY(y)), ShuttleGlyph.c);
    }
}

// A click on the marker is a click on the shuttle's own cell: the character heads for it and
// takes its first step at once; in a targeting mode the pick lands on the shuttle.
TEST_F(ShuttleMarkerTest, AClickOnTheMarkerWalksTowardTheShuttle) {
    PutShuttle(100, 30);
    h.Click(40, 2);
    ASSERT_NE(ThePlayer->Target(), nullptr);
    EXPECT_EQ(ThePlayer->Target()->x, 100);
    EXPECT_EQ(ThePlayer->Target()->y, 30);
    EXPECT_EQ(ThePlayer->x, 100);
    EXPECT_EQ(ThePlayer->y, 99);
    h.Frames(3);
    EXPECT_EQ(ThePlayer->y, 96);
    // The distance beside the marker takes the click as well.
    ThePlayer->SetTarget(nullptr);
    h.Click(42, 2);
    ASSERT_NE(ThePlayer->Target(), nullptr);
    EXPECT_EQ(ThePlayer->Target()->y, 30);
    EXPECT_EQ(ThePlayer->y, 95);

    h.Char('x');
    ASSERT_EQ(TheMap->TargetMode, TTargetMode::Look);
    const auto marker = dynamic_cast<GameMap*>(PlanetUI->Children[1].get())->ShuttleMarker();
    ASSERT_TRUE(marker.has_value());
    h.Click(marker->x, marker->y);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
    EXPECT_EQ(TheMap->Selected, Shuttle);
}
