// One whole expedition played headless through the frame body, from the station's bar to the
// planet and back: choosing a flight and a crew, walking, looking, giving orders, help, and the
// return with the flight home and the pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "ai.h"
#include "crewui.h"
#include "expedition.h"
#include "flights.h"
#include "gameobjects.h"
#include "gameui.h"
#include "harness.h"
#include "map.h"
#include "people.h"
#include "planet_view.h"
#include "ordersui.h"
#include "planetui.h"
#include "player.h"

namespace {

bool Logged(const std::string& line) {
    const auto lines = GameHarness::LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool FreeCell(int x, int y) { return !TheMap->blocked(x, y) && TheMap->Cache[x][y].empty(); }

// A direction in which the next three cells from (x, y) are open ground with nothing on them.
std::optional<Direction> OpenDirection(int x, int y) {
    for (const Direction& d : Directions) {
        bool open = true;
        for (int k = 1; k <= 3; ++k) open = open && FreeCell(x + k * d.dx, y + k * d.dy);
        if (open) return d;
    }
    return std::nullopt;
}

std::vector<Man*> LivingOthers() {
    std::vector<Man*> others;
    for (Man* P : AllPeople)
        if (P != PlayerGuy && !P->dead) others.push_back(P);
    return others;
}

void SetLiking(Man* P, int32_t ofPlayer, int32_t ofOthers) {
    for (Man* Q : AllPeople)
        if (Q != P) P->Like[Q] = ofOthers;
    P->Like[PlayerGuy] = ofPlayer;
}

int IndexOf(const std::vector<Man*>& list, const Man* P) {
    auto it = std::find(list.begin(), list.end(), P);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
} // namespace

TEST(PlaythroughExpedition, FromTheBarToAPlanetAndBack) {
    // Seeds are tried until the station offers a flight for three and three buddies are met in
    // the bar; the first seed that does is then played through.
    std::optional<GameHarness> game;
    int flightIndex = -1;
    for (uint32_t seed = 1; seed < 200 && flightIndex < 0; ++seed) {
        game.emplace(seed);
        game->Key(TCODK_ENTER); // "New game"
        ASSERT_TRUE(BarUI->visible);
        for (int drinks = 0; drinks < 10 && LivingOthers().size() < 3; ++drinks)
            game->Key(TCODK_ENTER); // "Drink in a bar"
        if (LivingOthers().size() < 3 || PlayerGuy->dead) continue;
        for (size_t i = 0; i < AllFlights.size(); ++i)
            if (AllFlights[i]->MaxCommand == 3) flightIndex = static_cast<int>(i);
    }
    ASSERT_GE(flightIndex, 0);
    GameHarness& h = *game;
    EXPECT_TRUE(GameHarness::ScreenHas("Welcome to Quorvane!"));

    // --- the flights list: Down from "nothing selected" reaches "<<<back", then the flights ---
    for (int i = 0; i < 3; ++i) h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // "Check flights"
    ASSERT_TRUE(Flights->visible);
    for (int i = 0; i <= flightIndex + 1; ++i) h.Key(TCODK_DOWN);
    std::shared_ptr<Flight> flight = AllFlights[flightIndex];
    h.Key(TCODK_ENTER);
    ASSERT_TRUE(QuestionUI->visible) << "a wait of days asks first";
    h.Char('y');
    ASSERT_TRUE(SelectCrew->visible);
    EXPECT_EQ(SelectCrew->MyFlight, flight);
    EXPECT_EQ(Day, flight->Liftoff);
    const Clock departure = Day;

    // --- the crew selection. Likings are set by hand so that each buddy plays a known part. ---
    std::vector<Man*> others = LivingOthers();
    Man* keen = others[0];
    Man* eager = others[1];
    Man* grumpy = others[2];
    SetLiking(keen, 70, 70);
    SetLiking(eager, 70, 70);
    SetLiking(grumpy, 5, 5);
    h.Frame();
    EXPECT_TRUE(GameHarness::ScreenHas("Possible members"));
    EXPECT_TRUE(GameHarness::ScreenHas("Start alone"));
    EXPECT_TRUE(GameHarness::ScreenHas("(NO) " + grumpy->desc() + " ")) << "whole";
    auto clickPossible = [&](Man* P) {
        const int i = IndexOf(SelectCrew->Persons, P);
        ASSERT_GE(i, 0);
        h.Click(3, 7 + i);
        h.Frame();
    };
    clickPossible(grumpy);
    EXPECT_TRUE(Logged(grumpy->name + " don't like this idea"));
    EXPECT_TRUE(Crew.empty());
    clickPossible(keen);
    EXPECT_EQ(Crew, std::vector<Man*>{keen});
    EXPECT_TRUE(GameHarness::ScreenHas("Launch"));
    EXPECT_FALSE(GameHarness::ScreenHas("Start alone"));
    // Removing keen from the crew list, then taking keen again.
    h.Click(54, 7);
    h.Frame();
    EXPECT_TRUE(Crew.empty());
    EXPECT_TRUE(GameHarness::ScreenHas("Start alone"));
    clickPossible(keen);
    clickPossible(eager);
    EXPECT_EQ(Crew, (std::vector<Man*>{keen, eager}));
    clickPossible(grumpy);
    EXPECT_TRUE(Logged("Crew is full!"));
    // The keyboard goes Left → Right → Action; Enter on "Launch".
    ASSERT_EQ(SelectCrew->KeyLock, SelectCrew->Lists[0]);
    h.Key(TCODK_TAB);
    EXPECT_EQ(SelectCrew->KeyLock, SelectCrew->Lists[1]);
    h.Key(TCODK_TAB);
    EXPECT_EQ(SelectCrew->KeyLock, SelectCrew->Lists[2]);
    h.Key(TCODK_ENTER);

    // --- the planet screen ---
    ASSERT_TRUE(PlanetUI->visible);
    ASSERT_NE(ThePlayer, nullptr);
    ASSERT_EQ(LandedCrew.size(), 3u);
    EXPECT_FALSE(SelectCrew->visible);
    EXPECT_TRUE(GameHarness::ScreenHas("Loot: 0$"));
    EXPECT_TRUE(std::regex_search(GameHarness::Row(0),
                                  std::regex("Phys: -?[0-9]+%,Psy: -?[0-9]+%,Will: -?[0-9]+%")))
        << GameHarness::Row(0);
    EXPECT_EQ(GameHarness::Row(ScreenY(ThePlayer->y))[ScreenX(ThePlayer->x)], '@');
    const int shuttleX = Shuttle->x, shuttleY = Shuttle->y;

    // Crew members walking by swap places with the character, so a walk is judged by arrival.
    auto walkTo = [&](int x, int y) {
        h.Click(ScreenX(x), ScreenY(y));
        for (int i = 0; i < 30 && PlanetUI->visible && (ThePlayer->x != x || ThePlayer->y != y);
             ++i)
            h.Frame();
    };
    auto nextToShuttle = [&] {
        return std::max(std::abs(ThePlayer->x - shuttleX), std::abs(ThePlayer->y - shuttleY)) <= 1;
    };

    // One step off the shuttle, a wait in place, then a click-walk over a treasure and back.
    std::optional<Direction> dir = OpenDirection(shuttleX, shuttleY);
    ASSERT_TRUE(dir.has_value()) << "no open ground beside the shuttle";
    const int x1 = shuttleX + dir->dx, y1 = shuttleY + dir->dy;
    const int x3 = shuttleX + 3 * dir->dx, y3 = shuttleY + 3 * dir->dy;
    h.Key(dir->key);
    EXPECT_LE(std::max(std::abs(ThePlayer->x - x1), std::abs(ThePlayer->y - y1)), 1);
    h.Key(TCODK_KP5);
    Spawn<NormalLoot>(TheMap, shuttleX + 2 * dir->dx, shuttleY + 2 * dir->dy);
    walkTo(x3, y3);
    ASSERT_EQ(ThePlayer->x, x3);
    ASSERT_EQ(ThePlayer->y, y3);
    EXPECT_GT(Loot, 0);
    EXPECT_TRUE(GameHarness::ScreenHas("Loot: " + std::to_string(Loot) + "$"));

    // Look mode: the banner, a pick on the character's own cell, and the hint it opens.
    h.Char('x');
    EXPECT_TRUE(GameHarness::ScreenHas("Looking"));
    h.Key(TCODK_ENTER);
    ASSERT_NE(TheMap->Selected, nullptr);
    EXPECT_FALSE(GameHarness::ScreenHas("Looking"));
    const std::string hint = TheMap->Selected->Description();
    const std::string firstLine = hint.substr(0, std::min(hint.find('\n'), size_t{15}));
    EXPECT_NE(GameHarness::Row(5).find(firstLine), std::string::npos) << GameHarness::Row(5);
    // A right click on the hint closes it.
    h.RightClick(5, 6);
    EXPECT_EQ(TheMap->Selected, nullptr);
    EXPECT_EQ(GameHarness::Row(5).find(firstLine), std::string::npos);

    walkTo(x1, y1);
    ASSERT_EQ(ThePlayer->x, x1);
    ASSERT_EQ(ThePlayer->y, y1);

    // Orders: F2 is keen's menu; "Go to point" then a cell picked with the cursor.
    ASSERT_GE(LandedCrew.size(), 2u);
    CrewMember* mate = LandedCrew[1];
    h.Key(TCODK_F2);
    ASSERT_TRUE(OrdersUI->visible);
    EXPECT_EQ(OrdersUI->Label, mate->Who->name);
    EXPECT_TRUE(GameHarness::ScreenHas("Go to point"));
    h.Key(TCODK_DOWN); // from nothing highlighted to "Explore territory"
    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER);
    EXPECT_FALSE(OrdersUI->visible);
    EXPECT_TRUE(GameHarness::ScreenHas("Select target"));
    const int mateX = mate->x, mateY = mate->y;
    h.Key(TCODK_RIGHT);
    h.Key(TCODK_RIGHT);
    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER);
    auto* go = mate->FindRule<GotoAI>();
    EXPECT_EQ(go->Target->x, mateX + 2);
    EXPECT_EQ(go->Target->y, mateY + 1);
    EXPECT_FALSE(GameHarness::ScreenHas("Select target"));
    // F4 names nobody with three landed.
    if (LandedCrew.size() == 3) {
        h.Key(TCODK_F4);
        EXPECT_FALSE(OrdersUI->visible);
    }

    // Help: '?' opens it, the next key only closes it.
    h.Char('?');
    EXPECT_TRUE(HelpUI->visible);
    h.Key(dir->key);
    EXPECT_FALSE(HelpUI->visible);
    EXPECT_EQ(ThePlayer->x, x1);

    // --- the recall and the flight home ---
    ASSERT_TRUE(nextToShuttle());
    const int32_t moneyBefore = money;
    h.Char('<');
    EXPECT_TRUE(Logged("ALL EXPLORERS IMMIDIATELY PROCEED TO SHUTTLE!"));
    EXPECT_TRUE(Logged("(press \"<\" again to start without waiting crew)"));
    // With everyone gathered the trip may end at once; a crew member running by may push the
    // character away from the shuttle, and then it walks back before calling again.
    if (PlanetUI->visible) EXPECT_TRUE(GameHarness::ScreenHas("PANIC MODE"));
    for (int tries = 0; tries < 10 && PlanetUI->visible; ++tries) {
        if (!nextToShuttle()) walkTo(x1, y1);
        if (PlanetUI->visible) h.Char('<');
        // Somebody still on the way: leaving them behind asks first.
        if (QuestionUI->visible) h.Char('y');
    }
    ASSERT_FALSE(PlanetUI->visible);
    ASSERT_TRUE(BarUI->visible);
    EXPECT_TRUE(ReportUI->visible);
    EXPECT_TRUE(GameHarness::ScreenHas("Any key closes this report."));
    h.Key(TCODK_SPACE);
    EXPECT_FALSE(ReportUI->visible);
    EXPECT_TRUE(GameHarness::ScreenHas("Welcome to Quorvane!"));
    EXPECT_EQ(TheMap, nullptr);
    EXPECT_EQ(Day, departure + std::chrono::days(99));
    int32_t living = 0;
    for (const Man* P : Crew)
        if (!P->dead) ++living;
    EXPECT_GT(Loot, 0);
    EXPECT_EQ(money, moneyBefore + Loot / (living + 1));
    for (const auto& F : AllFlights) EXPECT_GE(F->Liftoff, Day);
}
