// The world checks the soak runs after every frame: each kind of corruption is found and named,
// and a real play-through breaks none of them.
#include "invariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "calendar.h"
#include "crewui.h"
#include "expedition.h"
#include "gamestate.h"
#include "gameui.h"
#include "harness.h"
#include "main.h"
#include "map.h"
#include "planet_fixture.h"
#include "planetui.h"
#include "player.h"
#include "ui.h"

namespace {

// Damages a sound world in one known way at a time and looks for the matching words in the
// failures that the checks return; an empty list means nothing was found. Mentions searches by
// part of a text, and Joined prints the whole list when an expectation fails. The planet tests
// work on a plain landing, and their tables clear away one case's damage before the next. The
// widget, frame and screen tests drive the game through GameHarness. The two watchers of a lost
// game remember what they saw, so the order of their AfterFrame calls matters.
bool Mentions(const Failures& failures, const std::string& text) {
    return std::any_of(failures.begin(), failures.end(),
                       [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

std::string Joined(const Failures& failures) {
    std::string all;
    for (const auto& f : failures) all += f + "\n";
    return all;
}

// Removes every entry for the object, not just the first, so it also clears up after the cases
// that list it twice. The object itself is not deleted.
void Unlist(std::vector<GameObject*>& list, GameObject* object) {
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

class WorldChecks : public PlainLandingTest {
  protected:
    WorldChecks() : PlainLandingTest(777) {}
};

// The starting point for the tests below: their damage proves something only if a sound world
// gives no failures.
TEST_F(WorldChecks, ASoundWorldPassesEveryCheck) {
    Land(4, 4);
    Spawn<NormalLoot>(planet, 7, 7);
    EXPECT_TRUE(CheckObjectPlacement(*planet, true).empty())
        << Joined(CheckObjectPlacement(*planet, true));
    EXPECT_TRUE(CheckTiles(*planet).empty()) << Joined(CheckTiles(*planet));
    EXPECT_TRUE(CheckLandedCrew().empty()) << Joined(CheckLandedCrew());
    EXPECT_TRUE(CheckUnitEnergy(*planet, UNIT_ENERGY_FLOOR, UNIT_ENERGY_CEILING).empty());
}

TEST_F(WorldChecks, EveryMisplacedObjectIsNamed) {
    struct Case {
        const char* what;
        std::function<void(Map&, GameObject&)> corrupt;
        // True for damage that only the full scan can see. The loop then also requires the quick
        // check, called with false, to report nothing.
        bool needsFullScan;
        const char* expected;
    };
    // The object stands at (7,7), which is where the numbers come from: a listing one column to
    // the right is reported for cell (8,7). In the first case x becomes 8 while the listing stays
    // in (7,7), so its own cell lists it 0 times.
    const std::vector<Case> cases = {
        {"moved without its cell list", [](Map&, GameObject& o) { o.x += 1; }, false,
         "listed 0 times in the cell list of its own cell"},
        {"listed twice in its cell", [](Map& m, GameObject& o) { m.Cache[o.x][o.y].push_back(&o); },
         false, "listed 2 times"},
        {"listed in a foreign cell too",
         [](Map& m, GameObject& o) { m.Cache[o.x + 1][o.y].push_back(&o); }, true,
         "cell (8,7) lists"},
        {"left Objects but not its cell", [](Map& m, GameObject& o) { Unlist(m.Objects, &o); },
         true, "which is not in Objects"},
        {"listed twice in Objects", [](Map& m, GameObject& o) { m.Objects.push_back(&o); }, true,
         "more than once in Objects"},
        {"stepped off the map",
         [](Map& m, GameObject& o) {
             // Must come before x is changed, because x is the index of the cell list and -1 would
             // reach outside it.
             Unlist(m.Cache[o.x][o.y], &o);
             o.x = -1;
         },
         false, "stands outside the map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* loot = Spawn<NormalLoot>(planet, 7, 7);
        // Also proves that the clean-up of the case before left nothing behind.
        ASSERT_TRUE(CheckObjectPlacement(*planet, true).empty());
        c.corrupt(*planet, *loot);
        Failures found = CheckObjectPlacement(*planet, true);
        EXPECT_TRUE(Mentions(found, c.expected)) << Joined(found);
        if (c.needsFullScan) {
            EXPECT_TRUE(CheckObjectPlacement(*planet, false).empty());
        }
        // Leave a sound map for the next case: every trace of the object goes.
        for (auto& column : planet->Cache)
            for (auto& cell : column) Unlist(cell, loot);
        Unlist(planet->Objects, loot);
    }
}

TEST_F(WorldChecks, TheLandedCrewHoldsOnlyLivingHumansOnTheMap) {
    struct Case {
        const char* what;
        std::function<void(CrewMember&)> corrupt;
        const char* expected;
    };
    // The qualified call to GameObject::die runs the base version alone, so the object leaves the
    // map while the crew list still holds it.
    const std::vector<Case> cases = {
        {"dead person", [](CrewMember& m) { m.Who->dead = true; }, "although the person is dead"},
        {"zombie", [](CrewMember& m) { m.Glyph.c = 'Z'; }, "as a zombie"},
        {"gone from the map", [](CrewMember& m) { m.GameObject::die(); }, "not on the map"},
        {"landed twice", [](CrewMember& m) { LandedCrew.push_back(&m); }, "landed twice"},
        {"before the player",
         [](CrewMember& m) {
             std::swap(LandedCrew[0], LandedCrew[1]);
             (void)m;
         },
         "not the first of LandedCrew"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from the player alone, which drops the damaged member, the double entry
        // or the swapped order of the case before.
        LandedCrew = {ThePlayer};
        // The new member becomes the second entry of LandedCrew, which the swapping case relies
        // on.
        CrewMember* member = Land(12, 12);
        ASSERT_TRUE(CheckLandedCrew().empty()) << Joined(CheckLandedCrew());
        c.corrupt(*member);
        EXPECT_TRUE(Mentions(CheckLandedCrew(), c.expected)) << Joined(CheckLandedCrew());
    }
}

// The exception to the rule about dead people: the same mark that fails for another member is
// accepted for the player's person.
TEST_F(WorldChecks, ThePlayersCharacterMayStandForAPersonWhoLeftTheStation) {
    PlayerGuy->dead = true;
    EXPECT_TRUE(CheckLandedCrew().empty()) << Joined(CheckLandedCrew());
}

TEST_F(WorldChecks, ACarriedBodyMustStillBeOnTheMap) {
    CrewMember* carrier = Land(5, 5);
    CrewMember* body = Land(6, 5);
    carrier->Carried.push_back(body);
    ASSERT_TRUE(CheckLandedCrew().empty()) << Joined(CheckLandedCrew());
    // Dying properly lets the carriers forget the body; leaving the map behind their back not.
    body->GameObject::die();
    EXPECT_TRUE(Mentions(CheckLandedCrew(), "who is not on the map")) << Joined(CheckLandedCrew());
}

TEST_F(WorldChecks, RunawayUnitEnergyIsFound) {
    CrewMember* member = Land(5, 5);
    member->Energy = UNIT_ENERGY_FLOOR - 1;
    EXPECT_TRUE(
        Mentions(CheckUnitEnergy(*planet, UNIT_ENERGY_FLOOR, UNIT_ENERGY_CEILING), "energy"));
    // Puts the member back within the limits, so that the loot is the only object left with an
    // extreme energy.
    member->Energy = 0;
    auto* loot = Spawn<NormalLoot>(planet, 7, 7);
    loot->Energy = UNIT_ENERGY_CEILING;
    EXPECT_TRUE(CheckUnitEnergy(*planet, UNIT_ENERGY_FLOOR, UNIT_ENERGY_CEILING).empty())
        << "objects that never act gain energy for ever";
}

TEST_F(WorldChecks, TilesKnowTheirCells) {
    // The tile stored at [3][4] now claims x = 5, and the message must give both places.
    planet->Tiles[3][4].x = 5;
    EXPECT_TRUE(Mentions(CheckTiles(*planet), "cell (3,4) believes it is at (5,4)"));
}

TEST(WidgetChecks, ListsFocusAndLogOfTheStationScreens) {
    GameHarness h(31);
    h.Key(TCODK_ENTER); // new game: the bar
    ASSERT_TRUE(CheckWidgets(*CurUI).empty()) << Joined(CheckWidgets(*CurUI));

    Flights->visible = true;
    h.Frame(); // the list fills its items as it is drawn
    // Three past the item count, so it is beyond the last index however many flights are listed.
    Flights->FSelected = static_cast<int>(Flights->Elements.size()) + 3;
    EXPECT_TRUE(Mentions(CheckWidgets(*CurUI), "selects item"));
    Flights->FSelected = -1;
    Flights->Scroll = -1;
    EXPECT_TRUE(Mentions(CheckWidgets(*CurUI), "scrolled to -1"));
    Flights->Scroll = 0;
    Flights->visible = false;

    Focused = Buddies; // a hidden list holding the focus swallows every key
    EXPECT_TRUE(Mentions(CheckWidgets(*CurUI), "is not shown"));
    Focused = nullptr;

    // One line more than the six that the log window holds.
    Messages().Lines.assign(7, "line");
    EXPECT_TRUE(Mentions(CheckWidgets(*CurUI), "the log holds 7 lines"));
}

// Crew lists are exempt from the selection rule that the flight list breaks above: 50 must not be
// reported as a bad selection.
TEST(WidgetChecks, CrewListsMayKeepASelectionPastTheirItems) {
    GameHarness h(32);
    SelectCrew->visible = true;
    h.Frame();
    SelectCrew->Lists[0]->FSelected = 50;
    EXPECT_FALSE(Mentions(CheckWidgets(*CurUI), "selects item"));
}

// A short real game, alone and with a crew: every check holds after every frame.
TEST(FrameChecks, HoldThroughALandingAndAReturn) {
    GameHarness h(2024);
    h.Key(TCODK_ENTER); // new game
    h.Key(TCODK_DOWN);  // to "Check flights"
    h.Key(TCODK_DOWN);
    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER);
    h.Key(TCODK_DOWN); // "<<<back"
    h.Key(TCODK_DOWN); // the first flight
    h.Key(TCODK_ENTER);
    h.Char('y'); // "Wait ... for flight ...?"
    ASSERT_TRUE(SelectCrew->visible);
    h.Click(SelectCrew->Lists[2]->Position.x + 3,
            SelectCrew->Lists[2]->Position.y + 2); // "Start alone"
    ASSERT_TRUE(PlanetUI->visible);
    // Checked before any key is sent, while the landing is still untouched by a turn.
    EXPECT_TRUE(CheckFreshLanding().empty()) << Joined(CheckFreshLanding());
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Alternates left and right, so the turns go by while the player stays near the landing
        // place.
        h.Key(frame % 2 ? TCODK_KP6 : TCODK_KP4);
        Failures failures = CheckThoroughInvariants();
        // Stops at the first broken frame, since later ones would mostly repeat the same damage.
        ASSERT_TRUE(failures.empty()) << Joined(failures);
    }
}

} // namespace

TEST(ScreenChecks, ExactlyOneScreenIsShown) {
    GameHarness h(21);
    EXPECT_TRUE(CheckOneScreen().empty()) << Joined(CheckOneScreen());
    BarUI->visible = true; // over the start menu, as a lost game once left it
    EXPECT_TRUE(Mentions(CheckOneScreen(), "2 screens are shown: the start menu, the bar"));
    // With both flags off no screen is left, so the check must object to too few as well as to too
    // many.
    MenuUI->visible = BarUI->visible = false;
    EXPECT_TRUE(Mentions(CheckOneScreen(), "0 screens are shown"));
}

TEST(ScreenChecks, NothingOfALostGameMovesOn) {
    GameHarness h(22);
    h.Key(TCODK_ENTER); // new game
    // Both watchers are made while the game is still running, so they see the loss happen and can
    // tell what came before it from what came after.
    LossWatch watch;
    QuietAfterLoss quiet;
    EXPECT_TRUE(watch.AfterFrame().empty());
    Log("You are out of money");
    LoseGame(GameOverCause::OutOfMoney);
    EXPECT_TRUE(watch.AfterFrame().empty()) << "the loss itself moves nothing";
    EXPECT_TRUE(quiet.AfterFrame().empty()) << "the cause and GAME OVER! are the loss's own";
    Log("You lost consciousness");
    Log("You are dead!");
    // Kept in a variable because asking uses the lines up: the next call reports only what was
    // logged since, which here is nothing.
    const Failures told = quiet.AfterFrame();
    EXPECT_TRUE(Mentions(told, "2 line(s) logged after GAME OVER!, the last \"You are dead!\""))
        << Joined(told);
    EXPECT_TRUE(quiet.AfterFrame().empty()) << "each line is told once";
    // Money, calendar and a settled return all change within one frame, and each must be reported
    // by a message of its own.
    money += 33;
    Day += std::chrono::days(99);
    RaiseGameEvent(GameEventKind::ReturnSettled);
    const Failures moved = watch.AfterFrame();
    EXPECT_TRUE(Mentions(moved, "a return was settled after the game was lost")) << Joined(moved);
    EXPECT_TRUE(Mentions(moved, "the money went from")) << Joined(moved);
    EXPECT_TRUE(Mentions(moved, "the calendar moved to")) << Joined(moved);
    // A loss and the rebuilt screens fall between two looks of the watch. It must not compare the
    // reset money and calendar with those of the lost game.
    RaiseGameLost(GameOverCause::OutOfMoney);
    BuildScreens(); // the screens built afresh: a new game, money and calendar reset
    EXPECT_TRUE(watch.AfterFrame().empty()) << "a game begun since is watched afresh";
    h.Key(TCODK_ENTER); // new game, which logs its arrival
    // In a running game money may change freely, so the watch must stay silent.
    money += 5;
    EXPECT_TRUE(watch.AfterFrame().empty());
    EXPECT_TRUE(quiet.AfterFrame().empty()) << Joined(quiet.AfterFrame());
}
