// The questions before what cannot be undone, played through the frame body: "Yes" does what the
// key did before, "No" and Escape leave the game exactly as it was.
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "ai.h"
#include "crew.h"
#include "crewui.h"
#include "expedition.h"
#include "flights.h"
#include "gameobjects.h"
#include "gamestate.h"
#include "gameui.h"
#include "historyui.h"
#include "map.h"
#include "ordersui.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "questionui.h"

namespace {

// Everything an answer could change: money, day, people, crew, flights, log, and on a planet
// every object's place and energy and every member's rules.
struct GameSnapshot {
    // Whatever is left out of these fields can change unseen by the tests. People are held as
    // pointers, which tell who they are; what may change about a person is copied beside the
    // pointer.
    int32_t Money = 0;
    Clock Now;
    std::vector<std::tuple<const Man*, bool, bool, std::vector<std::pair<const Man*, int32_t>>>>
        People;
    std::vector<Man*> ChosenCrew;
    std::vector<std::pair<int32_t, Clock>> FlightsListed;
    std::vector<std::string> LogLines;
    std::vector<std::string> History;
    std::vector<std::tuple<int, int, int32_t>> Objects;
    // One list for each landed member, in the order of LandedCrew, with each rule reduced to its
    // Power and the name of its class.
    std::vector<std::vector<std::pair<int32_t, std::string>>> Rules;
    bool Panic = false, Confirmed = false;

    static GameSnapshot Take() {
        GameSnapshot s;
        s.Money = money;
        s.Now = Day;
        for (const Man* P : AllPeople) {
            // A sorted copy, so that the order in which Like is walked does not matter, only who
            // is liked and how much.
            std::vector<std::pair<const Man*, int32_t>> likes(P->Like.begin(), P->Like.end());
            std::sort(likes.begin(), likes.end());
            s.People.emplace_back(P, P->dead, P->Favorited, likes);
        }
        // The buddies list re-sorts the station's people whenever it is shown.
        std::sort(s.People.begin(), s.People.end());
        // Kept in its order, unlike the people: the same crew in another order counts as a change.
        s.ChosenCrew = Crew;
        for (const auto& F : AllFlights) s.FlightsListed.emplace_back(F->uid, F->Liftoff);
        s.LogLines = Messages().Lines;
        for (const LogEntry& entry : Messages().History) s.History.push_back(entry.Shown());
        if (TheMap)
            for (const GameObject* O : TheMap->Objects)
                s.Objects.emplace_back(O->x, O->y, O->Energy);
        // The entry is added before the rules are read, so a member without rules still has an
        // empty list and the others keep their places.
        for (const CrewMember* member : LandedCrew) {
            auto& rules = s.Rules.emplace_back();
            for (const auto& rule : member->Rules)
                rules.emplace_back(rule->Power, typeid(*rule).name());
        }
        s.Panic = AllPanic;
        s.Confirmed = ConfirmReturn;
        return s;
    }
    // The defaulted comparison covers every field, so one added above is compared without further
    // work.
    bool operator==(const GameSnapshot&) const = default;
};

// How each test answers: the key or the click that gives it.
enum class Answer { YesKey, YesByEnter, YesByClick, NoKey, EscapeKey, NoByEnter, NoByClick };

bool SaysYes(Answer answer) {
    return answer == Answer::YesKey || answer == Answer::YesByEnter || answer == Answer::YesByClick;
}

// Gives one answer to the open question and checks that the box closes. A failed ASSERT leaves
// only the function it stands in, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the
// test as well.
void Give(GameHarness& h, Answer answer) {
    ASSERT_TRUE(QuestionUI->visible);
    ASSERT_EQ(Focused, QuestionUI);
    switch (answer) {
    case Answer::YesKey:
        h.Char('y');
        break;
    case Answer::YesByEnter:
        h.Key(TCODK_RIGHT); // from "No" to "Yes"
        h.Key(TCODK_ENTER);
        break;
    case Answer::YesByClick:
        h.Click(QuestionUI->YesBox().x + 1, QuestionUI->YesBox().y);
        break;
    case Answer::NoKey:
        h.Char('n');
        break;
    case Answer::EscapeKey:
        h.Key(TCODK_ESCAPE);
        break;
    case Answer::NoByEnter:
        h.Key(TCODK_ENTER); // it opens on "No"
        break;
    case Answer::NoByClick:
        h.Click(QuestionUI->NoBox().x + 1, QuestionUI->NoBox().y);
        break;
    }
    EXPECT_FALSE(QuestionUI->visible);
}

// A "No" has to leave the state untouched, so a test can give all four in a row in one game and
// still go on to "Yes".
const Answer AllNos[] = {Answer::NoKey, Answer::EscapeKey, Answer::NoByEnter, Answer::NoByClick};

class Questions : public ::testing::Test {
  protected:
    GameHarness h{2424};

    void StartGame() {
        h.Key(TCODK_ENTER); // "New game"
        ASSERT_TRUE(BarUI->visible);
    }
    // HOME goes straight to the bar's list, Children[1], so the count starts at the first row
    // whatever was highlighted before. Each DOWN moves one row, so the values of BarItem have to
    // follow the order of the rows: a value of 3 takes three steps.
    void BarChoose(BarItem item) {
        BarUI->Children[1]->process_key(MakeKey(TCODK_HOME));
        for (int i = 0; i < static_cast<int>(item); ++i) h.Key(TCODK_DOWN);
        h.Key(TCODK_ENTER);
    }
    // Lands with `companions` persons of the station, who are then put far from the shuttle.
    void LandWithStragglers(size_t companions) {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        // One place is for the player, who is not put in Crew: two companions need a MaxCommand of
        // 3.
        AllFlights[0]->MaxCommand = static_cast<int32_t>(companions) + 1;
        // Row 1 is AllFlights[0]. A flight a day or more away asks first, and that question has to
        // be answered before the crew window can open.
        Flights->SelectItem(1);
        AnswerYes();
        ASSERT_TRUE(SelectCrew->visible);
        while (AllPeople.size() < companions + 1) NewPerson();
        for (Man* P : AllPeople)
            if (P != PlayerGuy && Crew.size() < companions) Crew.push_back(P);
        SelectCrew->OnSelItem(ListID::Action, 0);
        ASSERT_TRUE(PlanetUI->visible);
        h.Frame();
        // Index 0 stays where it is. The companions are the members from 1 on, and the tests below
        // count on that numbering.
        for (size_t i = 1; i < LandedCrew.size(); ++i) SendFarAway(LandedCrew[i]);
    }
    // Searches away from the shuttle towards the roomier side of the map, from 40 to 89 columns
    // off and up to 29 rows along. With the shuttle in the left half, the first cell tried is 40
    // to the right in the same row.
    static void SendFarAway(CrewMember* member) {
        const int sx = Shuttle->x < MAP_WIDTH / 2 ? 1 : -1;
        const int sy = Shuttle->y < MAP_HEIGHT / 2 ? 1 : -1;
        for (int r = 40; r < 90; ++r)
            for (int d = 0; d < 30; ++d) {
                const int x = Shuttle->x + sx * r, y = Shuttle->y + sy * d;
                // The ground must not block and no object may be listed there, so a straggler is
                // not put on top of something else.
                if (!TheMap->blocked(x, y) && TheMap->Cache[x][y].empty()) {
                    member->Relocate(x, y);
                    return;
                }
            }
        FAIL() << "no free cell far from the shuttle";
    }
};

TEST_F(Questions, TheBoxOpensOnNoAndTakesNoGameTime) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    BarChoose(BarItem::Quit);
    ASSERT_TRUE(QuestionUI->visible);
    EXPECT_FALSE(QuestionUI->YesHighlighted);
    EXPECT_EQ(QuestionShown(), "Quit? Nothing is saved.");
    // Taken while the question is open and compared again after it has closed, so it covers both
    // the stray keys and the answer.
    const GameSnapshot before = GameSnapshot::Take();
    // Keys that mean something elsewhere do nothing here; arrows move the highlight both ways.
    for (TCOD_keycode_t key : {TCODK_F2, TCODK_PAGEDOWN, TCODK_HOME, TCODK_BACKSPACE}) h.Key(key);
    for (char c : {'?', '<', 'q', 'x'}) h.Char(c);
    h.Frames(20);
    EXPECT_TRUE(QuestionUI->visible);
    EXPECT_FALSE(HelpUI->visible);
    EXPECT_FALSE(QuestionUI->YesHighlighted);
    h.Key(TCODK_LEFT);
    EXPECT_TRUE(QuestionUI->YesHighlighted);
    h.Key(TCODK_TAB);
    EXPECT_FALSE(QuestionUI->YesHighlighted);
    h.MouseMove(QuestionUI->YesBox().x, QuestionUI->YesBox().y);
    EXPECT_TRUE(QuestionUI->YesHighlighted) << "the mouse highlights what it rests on";
    // A click outside the box chooses nothing, and nothing beneath it.
    h.Click(2, 12);
    EXPECT_TRUE(QuestionUI->visible);
    // The history opens over the question and gives it the keyboard back.
    TCOD_key_t ctrlP = MakeKey(TCODK_CHAR, 'p');
    ctrlP.lctrl = true;
    h.Frame(ctrlP);
    EXPECT_TRUE(HistoryUI->visible);
    // This Escape closes the history alone. The next one reaches the question and means "No",
    // though the highlight was last put on "Yes".
    h.Key(TCODK_ESCAPE);
    EXPECT_EQ(Focused, QuestionUI);
    EXPECT_FALSE(QuitFlag);
    EXPECT_TRUE(GameSnapshot::Take() == before);
    h.Key(TCODK_ESCAPE);
    EXPECT_FALSE(QuestionUI->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_FALSE(QuitFlag);
    EXPECT_TRUE(GameSnapshot::Take() == before);
    // The stray keys, the click outside and the Escape spent on the history count as no answer:
    // one question, one "No".
    EXPECT_EQ(QuestionUI->Asked, 1);
    EXPECT_EQ(QuestionUI->AnsweredNo, 1);
}

TEST_F(Questions, QuitFromTheBar) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    for (Answer no : AllNos) {
        // Taken before the bar is used, so it covers the asking as well as the refusal.
        const GameSnapshot before = GameSnapshot::Take();
        BarChoose(BarItem::Quit);
        ASSERT_NO_FATAL_FAILURE(Give(h, no));
        EXPECT_FALSE(QuitFlag);
        EXPECT_TRUE(GameSnapshot::Take() == before);
    }
    BarChoose(BarItem::Quit);
    ASSERT_NO_FATAL_FAILURE(Give(h, Answer::YesByEnter));
    EXPECT_TRUE(QuitFlag);
}

TEST_F(Questions, ForgettingABuddy) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    BarChoose(BarItem::BuddiesList);
    ASSERT_TRUE(Buddies->visible);
    // Held by pointer because showing the list sorts it again. Row 1 is People[0], and the name in
    // the question proves that it is still the same buddy.
    Man* buddy = Buddies->People.at(0);
    auto askToForget = [&] {
        Buddies->SelectItem(1);
        ASSERT_TRUE(BuddyActions->visible);
        BuddyActions->SelectItem(static_cast<int>(BuddyAction::Forget));
        ASSERT_TRUE(QuestionUI->visible);
        h.Frame();
        EXPECT_EQ(QuestionShown(), "Forget " + buddy->name + " for good?");
    };
    for (Answer no : AllNos) {
        const GameSnapshot before = GameSnapshot::Take();
        ASSERT_NO_FATAL_FAILURE(askToForget());
        ASSERT_NO_FATAL_FAILURE(Give(h, no));
        EXPECT_FALSE(buddy->dead);
        EXPECT_EQ(Focused, Buddies) << "back to the list the actions opened from";
        EXPECT_TRUE(GameSnapshot::Take() == before);
    }
    ASSERT_NO_FATAL_FAILURE(askToForget());
    ASSERT_NO_FATAL_FAILURE(Give(h, Answer::YesByClick));
    EXPECT_TRUE(buddy->dead);
    EXPECT_EQ(Focused, Buddies);
    // Forgetting does more than mark the person dead: the list, open again, must no longer hold
    // them.
    EXPECT_EQ(std::count(Buddies->People.begin(), Buddies->People.end(), buddy), 0);
}

// The drink that would take the money below the floor asks; "No" changes nothing at all, "Yes"
// drinks and the game ends as it always did; the round with a buddy asks the same.
TEST_F(Questions, ARuinousDrink) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // At -900 the game still goes on. The drink costs 200 and would leave -1100, below the floor,
    // which is what brings up the question.
    money = -900;
    // Noon of the current day, so the test does not hang on the hour at which the game starts.
    Day = std::chrono::floor<std::chrono::days>(Day) + std::chrono::hours(12);
    for (Answer no : AllNos) {
        const GameSnapshot before = GameSnapshot::Take();
        BarChoose(BarItem::Drink);
        h.Frame();
        EXPECT_EQ(QuestionShown(),
                  "This ends the game: your money would fall to -1100$. Drink anyway?");
        ASSERT_NO_FATAL_FAILURE(Give(h, no));
        EXPECT_TRUE(GameSnapshot::Take() == before);
        EXPECT_FALSE(GameIsLost());
    }
    // The round with a buddy asks by way of another menu, and "No" leads back to the buddies list.
    // Escape then closes that list, so that the bar takes the keys again.
    BarChoose(BarItem::BuddiesList);
    Buddies->SelectItem(1);
    BuddyActions->SelectItem(static_cast<int>(BuddyAction::GoToBar));
    h.Frame();
    EXPECT_EQ(QuestionShown(),
              "This ends the game: your money would fall to -1100$. Go to the bar anyway?");
    ASSERT_NO_FATAL_FAILURE(Give(h, Answer::NoKey));
    EXPECT_EQ(Focused, Buddies);
    h.Key(TCODK_ESCAPE);

    BarChoose(BarItem::Drink);
    ASSERT_NO_FATAL_FAILURE(Give(h, Answer::YesKey));
    EXPECT_TRUE(GameIsLost());
    EXPECT_EQ(LostBecause(), GameOverCause::OutOfMoney);
    EXPECT_EQ(money, -1100);
    EXPECT_TRUE(MenuUI->visible);
}

TEST_F(Questions, WaitingDaysForAFlight) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    while (AllFlights.size() < 3) NewFlight();
    const auto soon = AllFlights[0], chosen = AllFlights[1], later = AllFlights[2];
    // Only the flight that leaves during the wait may be named: 30 hours falls within 3 days and 5
    // hours, 5 days does not.
    soon->Liftoff = Day + std::chrono::hours(30);
    chosen->Liftoff = Day + std::chrono::days(3) + std::chrono::hours(5);
    later->Liftoff = Day + std::chrono::days(5);
    BarChoose(BarItem::CheckFlights);
    ASSERT_TRUE(Flights->visible);
    auto askToWait = [&] {
        // The row is looked up each time, so the test does not rely on the flight keeping its
        // place in the list.
        const auto at = std::find(AllFlights.begin(), AllFlights.end(), chosen);
        Flights->SelectItem(static_cast<int>(at - AllFlights.begin()) + 1);
        ASSERT_TRUE(QuestionUI->visible);
        h.Frame();
        EXPECT_EQ(QuestionShown(), "Wait 3 days and 5 hours for flight " +
                                       std::to_string(chosen->uid) + "? " + soon->desc() +
                                       " leaves without you meanwhile.");
    };
    for (Answer no : AllNos) {
        const GameSnapshot before = GameSnapshot::Take();
        ASSERT_NO_FATAL_FAILURE(askToWait());
        ASSERT_NO_FATAL_FAILURE(Give(h, no));
        EXPECT_TRUE(Flights->visible);
        EXPECT_EQ(Focused, Flights);
        EXPECT_FALSE(SelectCrew->visible);
        EXPECT_TRUE(GameSnapshot::Take() == before);
    }
    ASSERT_NO_FATAL_FAILURE(askToWait());
    ASSERT_NO_FATAL_FAILURE(Give(h, Answer::YesKey));
    EXPECT_EQ(Day, chosen->Liftoff);
    EXPECT_TRUE(SelectCrew->visible);
    EXPECT_EQ(SelectCrew->MyFlight, chosen);
    EXPECT_FALSE(Flights->visible);
    EXPECT_EQ(Focused, nullptr);
}

// A wait of a whole day is the shortest that asks; a second less asks nothing.
TEST_F(Questions, AFlightLessThanADayAwayAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // The list is opened by hand, as only the limit matters here. Escape leaves Day as it was, so
    // both liftoffs are measured from the same moment.
    Flights->visible = true;
    Focused = Flights;
    AllFlights[0]->Liftoff = Day + std::chrono::days(1);
    Flights->SelectItem(1);
    ASSERT_NO_FATAL_FAILURE(Give(h, Answer::EscapeKey));
    EXPECT_FALSE(SelectCrew->visible);
    AllFlights[0]->Liftoff = Day + std::chrono::days(1) - std::chrono::seconds(1);
    Flights->SelectItem(1);
    EXPECT_FALSE(QuestionUI->visible);
    EXPECT_TRUE(SelectCrew->visible);
}

TEST_F(Questions, PanicOrder) {
    ASSERT_NO_FATAL_FAILURE(LandWithStragglers(2));
    CrewMember* member = LandedCrew[1];
    // F2 stands for LandedCrew[1]. Choosing the panic order closes the orders before the question
    // opens, so after a "No" nothing has the focus.
    auto askToPanic = [&] {
        h.Key(TCODK_F2);
        ASSERT_TRUE(OrdersUI->visible);
        h.Key(TCODK_HOME);
        for (int i = 0; i < static_cast<int>(OrderItem::Panic); ++i) h.Key(TCODK_DOWN);
        h.Key(TCODK_ENTER);
        EXPECT_FALSE(OrdersUI->visible);
        ASSERT_TRUE(QuestionUI->visible);
        EXPECT_EQ(QuestionShown(), member->Who->name +
                                       " will run for the shuttle and obey no other order on "
                                       "this planet. Order panic?");
    };
    for (Answer no : AllNos) {
        ASSERT_NO_FATAL_FAILURE(askToPanic());
        // Taken only once the question is open, so it measures the frame of the answer and not the
        // frames that led to it.
        const GameSnapshot before = GameSnapshot::Take();
        ASSERT_NO_FATAL_FAILURE(Give(h, no));
        EXPECT_EQ(Focused, nullptr);
        EXPECT_EQ(member->FindRule<PanicAI>(), nullptr);
        EXPECT_TRUE(GameSnapshot::Take() == before) << "the answer's frame ran no tick";
    }
    const size_t rules = member->Rules.size();
    ASSERT_NO_FATAL_FAILURE(askToPanic());
    ASSERT_NO_FATAL_FAILURE(Give(h, Answer::YesKey));
    // The order adds one rule at the end of the list and replaces none.
    ASSERT_EQ(member->Rules.size(), rules + 1);
    EXPECT_NE(dynamic_cast<PanicAI*>(member->Rules.back().get()), nullptr);
}

// The first "<" calls the crew back and sets AllPanic. After that "<" means leaving, and asks
// first if anybody would stay behind.
TEST_F(Questions, LeavingCrewBehind) {
    ASSERT_NO_FATAL_FAILURE(LandWithStragglers(2));
    h.Char('<'); // the call back: nobody is lost by it, and it asks nothing
    EXPECT_FALSE(QuestionUI->visible);
    ASSERT_TRUE(AllPanic);
    ASSERT_TRUE(PlanetUI->visible);
    // One straggler alone is asked about too, and named alone.
    SendFarAway(LandedCrew[1]);
    // At the shuttle's own cell this member is not left behind, so the question names only the
    // other.
    LandedCrew[2]->Relocate(Shuttle->x, Shuttle->y);
    const GameSnapshot beforeOne = GameSnapshot::Take();
    h.Char('<');
    ASSERT_TRUE(QuestionUI->visible);
    EXPECT_EQ(QuestionShown(), "Leave " + LandedCrew[1]->Who->name + " behind for ever?");
    ASSERT_NO_FATAL_FAILURE(Give(h, Answer::NoKey));
    EXPECT_TRUE(GameSnapshot::Take() == beforeOne);
    SendFarAway(LandedCrew[2]);
    // The names come in the order of LandedCrew. Built once for all rounds, since a "No" may
    // change neither who is missing nor the wording.
    const std::string question = "Leave " + LandedCrew[1]->Who->name + " and " +
                                 LandedCrew[2]->Who->name + " behind for ever?";
    for (Answer no : AllNos) {
        const GameSnapshot before = GameSnapshot::Take();
        h.Char('<');
        ASSERT_TRUE(QuestionUI->visible);
        EXPECT_EQ(QuestionShown(), question);
        ASSERT_NO_FATAL_FAILURE(Give(h, no));
        EXPECT_TRUE(PlanetUI->visible);
        EXPECT_TRUE(GameSnapshot::Take() == before);
    }
    // Noted before leaving, because the fate of the stragglers is read from the persons and not
    // from the landed members.
    const std::vector<Man*> stragglers = {LandedCrew[1]->Who, LandedCrew[2]->Who};
    const Clock day = Day;
    h.Char('<');
    ASSERT_NO_FATAL_FAILURE(Give(h, Answer::YesKey));
    EXPECT_TRUE(BarUI->visible);
    EXPECT_EQ(Day, day + std::chrono::days(99));
    for (Man* P : stragglers) EXPECT_TRUE(P->dead);
}

// Gathered at the shuttle, alone or with the crew, the second "<" flies home as it always did.
TEST_F(Questions, NothingIsAskedWhenNobodyWouldBeLeft) {
    ASSERT_NO_FATAL_FAILURE(LandWithStragglers(1));
    LandedCrew[1]->Relocate(Shuttle->x, Shuttle->y);
    h.Char('<');
    EXPECT_FALSE(QuestionUI->visible);
    // The first "<" may fly home at once or only call the crew back, and the test allows both. In
    // the second case the companion may have moved, so they are put back at the shuttle before the
    // next "<".
    if (PlanetUI->visible) {
        LandedCrew[1]->Relocate(Shuttle->x, Shuttle->y);
        h.Char('<');
    }
    EXPECT_FALSE(QuestionUI->visible);
    EXPECT_TRUE(BarUI->visible);
}

TEST(NamesInWords, ThreeNamesThenACount) {
    const std::vector<std::string> names = {"Ann", "Bo", "Cy", "Di", "Ed"};
    // Up to three names are written out; beyond that the rest becomes a number, the count minus
    // three, so five names end in "2 more". No names give an empty text.
    const std::pair<size_t, const char*> cases[] = {{0, ""},
                                                    {1, "Ann"},
                                                    {2, "Ann and Bo"},
                                                    {3, "Ann, Bo and Cy"},
                                                    {4, "Ann, Bo, Cy and 1 more"},
                                                    {5, "Ann, Bo, Cy and 2 more"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(NamesInWords({names.begin(), names.begin() + count}), text) << count;
}

} // namespace
