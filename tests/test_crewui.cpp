// The crew selection screen: who is offered and who refuses, the crew limit, removing members, the
// keyboard between the three lists, and launching or cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crewui.h"
#include "expedition.h"
#include "flights.h"
#include "game.h"
#include "gameui.h"
#include "harness.h"
#include "map.h"
#include "people.h"
#include "planetui.h"

namespace {
constexpr TCOD_color_t White{255, 255, 255};
constexpr TCOD_color_t Gray{128, 128, 128};

bool SameColour(TCOD_color_t a, TCOD_color_t b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool Logged(const std::string& line) {
    const auto lines = GameHarness::LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
} // namespace

// Four persons besides the player's own, with likings set so that each plays one part:
// Keen and Eager join anyone, Grumpy refuses from the start, Touchy joins only without Keen.
class CrewScreenTest : public testing::Test {
  protected:
    void SetUp() override {
        NewGame();
        std::vector<Man*> others;
        for (Man* P : AllPeople)
            if (P != PlayerGuy) others.push_back(P);
        while (others.size() < 4) others.push_back(NewPerson());
        for (size_t i = 4; i < others.size(); ++i) others[i]->dead = true;
        Keen = others[0], Eager = others[1], Grumpy = others[2], Touchy = others[3];
        Likes(Keen, 60, 60);
        Likes(Eager, 60, 60);
        Likes(Grumpy, 0, 60);
        Likes(Touchy, 45, 60);
        Touchy->Like[Keen] = 0;

        flight = AllFlights.front();
        flight->MaxCommand = 3;
        SelectCrew->MyFlight = flight;
        MenuUI->visible = false;
        SelectCrew->visible = true;
        h.Frame();
    }
    void TearDown() override { ResetExpedition(); }

    static void Likes(Man* P, int32_t player, int32_t others) {
        for (Man* Q : AllPeople)
            if (Q != P) P->Like[Q] = others;
        P->Like[PlayerGuy] = player;
    }
    CrewList* List(ListID id) { return SelectCrew->Lists[static_cast<int>(id)]; }
    std::vector<std::string>& Items(ListID id) { return List(id)->Elements; }
    // Clicks the possible member P, wherever the list shows them.
    void Pick(Man* P) {
        auto& persons = SelectCrew->Persons;
        auto it = std::find(persons.begin(), persons.end(), P);
        ASSERT_NE(it, persons.end());
        h.Click(3, 7 + static_cast<int>(it - persons.begin()));
        h.Frame();
    }
    std::string LeftItemOf(Man* P) {
        auto& persons = SelectCrew->Persons;
        auto it = std::find(persons.begin(), persons.end(), P);
        if (it == persons.end()) return "";
        return Items(ListID::Left)[it - persons.begin()];
    }

    GameHarness h{31337};
    Man *Keen = nullptr, *Eager = nullptr, *Grumpy = nullptr, *Touchy = nullptr;
    std::shared_ptr<Flight> flight;
};

TEST_F(CrewScreenTest, AddingAPersonTurnsStartAloneIntoLaunch) {
    EXPECT_EQ(Items(ListID::Action), (std::vector<std::string>{"Start alone", "Cancel"}));
    EXPECT_TRUE(GameHarness::ScreenHas("Start alone"));
    Pick(Keen);
    EXPECT_EQ(Crew, std::vector<Man*>{Keen});
    EXPECT_EQ(Items(ListID::Action), (std::vector<std::string>{"Launch", "Cancel"}));
    EXPECT_EQ(Items(ListID::Right), std::vector<std::string>{Keen->desc()});
    EXPECT_EQ(LeftItemOf(Keen), "");
    EXPECT_TRUE(GameHarness::ScreenHas("Launch"));
}

TEST_F(CrewScreenTest, APersonWhoDislikesTheCrewIsMarkedAndRefuses) {
    EXPECT_EQ(LeftItemOf(Grumpy), "(NO) " + Grumpy->desc());
    EXPECT_EQ(LeftItemOf(Keen), Keen->desc());
    Pick(Grumpy);
    EXPECT_TRUE(Logged(Grumpy->name + " don't like this idea"));
    EXPECT_TRUE(Crew.empty());
}

TEST_F(CrewScreenTest, PrefixesFollowTheCrewSoFar) {
    EXPECT_EQ(LeftItemOf(Touchy), Touchy->desc());
    Pick(Keen);
    EXPECT_EQ(LeftItemOf(Touchy), "(NO) " + Touchy->desc());
    // Removing Keen again wins Touchy back, and Keen is offered again.
    h.Click(54, 7);
    h.Frame();
    EXPECT_TRUE(Crew.empty());
    EXPECT_EQ(LeftItemOf(Touchy), Touchy->desc());
    EXPECT_EQ(LeftItemOf(Keen), Keen->desc());
}

TEST_F(CrewScreenTest, AFlightForThreeTakesTwoCompanions) {
    Pick(Keen);
    Pick(Eager);
    ASSERT_EQ(Crew, (std::vector<Man*>{Keen, Eager}));
    Pick(Touchy);
    EXPECT_TRUE(Logged("Crew is full!"));
    EXPECT_EQ(Crew.size(), 2u);
}

TEST_F(CrewScreenTest, EnterOnEmptyListsChangesNothing) {
    h.Key(TCODK_TAB);
    ASSERT_EQ(SelectCrew->KeyLock, List(ListID::Right));
    h.Key(TCODK_ENTER);
    EXPECT_TRUE(Crew.empty());

    for (Man* P : {Keen, Eager, Grumpy, Touchy}) P->dead = true;
    h.Frame();
    ASSERT_TRUE(Items(ListID::Left).empty());
    h.Key(TCODK_TAB);
    h.Key(TCODK_TAB);
    ASSERT_EQ(SelectCrew->KeyLock, List(ListID::Left));
    const size_t logged = GameHarness::LogLines().size();
    h.Key(TCODK_ENTER);
    EXPECT_TRUE(Crew.empty());
    EXPECT_EQ(GameHarness::LogLines().size(), logged);
}

TEST_F(CrewScreenTest, TabAndTheMouseMoveTheKeyboardBetweenTheLists) {
    Crew.push_back(Keen); // every list has an entry to highlight
    for (ListID id : {ListID::Left, ListID::Right, ListID::Action}) List(id)->Selected(0);
    SelectCrew->KeyLock = List(ListID::Left); // which picking each one took
    h.Frame();
    // Each list's top-left frame corner shows its text colour, and only the list with the keys
    // shows its highlight in full cyan: the others' are dimmed.
    auto expectWhite = [&](ListID lit) {
        h.Frame();
        for (ListID id : {ListID::Left, ListID::Right, ListID::Action}) {
            SCOPED_TRACE("list " + std::to_string(static_cast<int>(id)));
            const Box& box = List(id)->Position;
            EXPECT_TRUE(SameColour(GameHarness::Fg(box.x, box.y), id == lit ? White : Gray));
            const int row = box.y + 2 + List(id)->Selected() - List(id)->Scroll;
            const TCOD_color_t highlight = GameHarness::Bg(box.x + 1, row);
            EXPECT_EQ(SameColour(highlight, TCOD_color_t{0, 255, 255}), id == lit);
            EXPECT_FALSE(SameColour(highlight, TCOD_color_t{0, 0, 0})) << "dimmed, not gone";
        }
        // The card below tells the person highlighted where the keys are.
        const Man* carded = lit == ListID::Left    ? SelectCrew->Persons[0]
                            : lit == ListID::Right ? Keen
                                                   : nullptr;
        if (carded)
            EXPECT_EQ(GameHarness::Row(22).find(carded->name), 2u) << GameHarness::Row(22);
        else
            EXPECT_EQ(GameHarness::Row(22).find_first_not_of(' '), std::string::npos);
    };
    expectWhite(ListID::Left);
    for (ListID next : {ListID::Right, ListID::Action, ListID::Left}) {
        h.Key(TCODK_TAB);
        EXPECT_EQ(SelectCrew->KeyLock, List(next));
        expectWhite(next);
    }
    h.MouseMove(List(ListID::Action)->Position.x + 3, List(ListID::Action)->Position.y + 2);
    EXPECT_EQ(SelectCrew->KeyLock, List(ListID::Action));
    h.Frame();
    expectWhite(ListID::Action);
}

TEST_F(CrewScreenTest, AChoiceSendsTheSelectionBackToTheTop) {
    h.Key(TCODK_DOWN);
    h.Key(TCODK_DOWN);
    const int chosen = List(ListID::Left)->Selected();
    ASSERT_EQ(chosen, 2);
    Man* P = SelectCrew->Persons[chosen];
    h.Key(TCODK_ENTER);
    EXPECT_EQ(List(ListID::Left)->Selected(), 0);
    EXPECT_EQ(Crew.empty(), !P->Agree({}));
}

TEST_F(CrewScreenTest, AChoiceFarDownTheListLeavesItScrolled) {
    for (int i = 0; i < 30; ++i) NewPerson();
    h.Frame();
    h.Key(TCODK_END);
    const int scroll = List(ListID::Left)->Scroll;
    ASSERT_GT(scroll, 0);
    h.Key(TCODK_ENTER);
    EXPECT_EQ(List(ListID::Left)->Selected(), 0);
    EXPECT_EQ(List(ListID::Left)->Scroll, scroll);
}

TEST_F(CrewScreenTest, APersonIsTakenOnceEvenWhenPickedTwiceInOneFrame) {
    auto& persons = SelectCrew->Persons;
    const int i =
        static_cast<int>(std::find(persons.begin(), persons.end(), Keen) - persons.begin());
    SelectCrew->OnSelItem(ListID::Left, i);
    SelectCrew->OnSelItem(ListID::Left, i);
    EXPECT_EQ(Crew, std::vector<Man*>{Keen});
}

// A key and a click in one frame: the click acts on the row as the key left it, not as the last
// frame drew it.
TEST_F(CrewScreenTest, AClickAfterAKeyInOneFrameActsOnTheListAsTheKeyLeftIt) {
    const auto& persons = SelectCrew->Persons;
    const auto at = [&](Man* P) {
        return static_cast<int>(std::find(persons.begin(), persons.end(), P) - persons.begin());
    };
    // Whichever of the two who join anyone comes first, so a person follows in the list.
    Man* taken = at(Keen) < at(Eager) ? Keen : Eager;
    const int row = at(taken);
    h.MouseMove(3, 7 + row); // highlights the row and gives the list the keys
    std::vector<Man*> left = persons;
    left.erase(left.begin() + row);
    Man* next = left[row];
    FrameBody(MakeKey(TCODK_ENTER), MouseAt(35, (7 + row) * 16 + 8, 3, 7 + row, true));
    ASSERT_TRUE(InCrew(taken));
    EXPECT_TRUE(InCrew(next) || Logged(next->name + " don't like this idea"))
        << next->name << ", on the clicked row once " << taken->name << " left it, was not asked";
}

TEST_F(CrewScreenTest, CancelGoesBackToTheBar) {
    Pick(Keen);
    h.Key(TCODK_TAB);
    h.Key(TCODK_TAB);
    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER);
    EXPECT_FALSE(SelectCrew->visible);
    EXPECT_TRUE(BarUI->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_EQ(SelectCrew->KeyLock, List(ListID::Left));
    EXPECT_EQ(TheMap, nullptr);
}

TEST_F(CrewScreenTest, LaunchLandsTheCrewOnAPlanetOfTheFlightsRisk) {
    Pick(Keen);
    h.Key(TCODK_TAB);
    h.Key(TCODK_TAB);
    h.Key(TCODK_ENTER);
    ASSERT_NE(TheMap, nullptr);
    EXPECT_EQ(TheMap->Risk, flight->Risk);
    EXPECT_EQ(LandedCrew.size(), 2u);
    EXPECT_FALSE(SelectCrew->visible);
    EXPECT_TRUE(PlanetUI->visible);
    EXPECT_EQ(SelectCrew->KeyLock, List(ListID::Left));
}
