// Headless play-throughs of the station: the start menu, a day in the bar with its hours and costs,
// the daily step at midnight, the flights and buddies pop-ups with every buddy action, taking a
// flight, and running out of money back to the start menu.
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crewui.h"
#include "elements.h"
#include "expedition.h"
#include "flights.h"
#include "gameui.h"
#include "main.h"
#include "people.h"
#include "profession.h"
#include "ui.h"

namespace {

constexpr TCOD_color_t kHighlight{0, 255, 255};

bool Same(TCOD_color_t a, TCOD_color_t b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// What a box of the screen reads, its rows trimmed and joined by blanks (a label may wrap).
std::string BoxText(int x, int y, int w, int h) {
    std::string text;
    for (int row = y; row < y + h; ++row) {
        const std::string part = Trim(GameHarness::Row(row).substr(x, w));
        if (part.empty()) continue;
        if (!text.empty()) text += " ";
        text += part;
    }
    return text;
}

// The words of a text as the screen shows them: "%%" as "%", any run of blanks or breaks as one.
std::string Words(const std::string& text) {
    std::string shown = MytoStringz(text), words;
    for (char c : shown) {
        const bool blank = c == ' ' || c == '\n';
        if (blank && (words.empty() || words.back() == ' ')) continue;
        words += blank ? ' ' : c;
    }
    return Trim(words);
}

std::string DateShown() { return BoxText(1, 2, 27, 3); }
// A card's box as it was drawn last, its top row on its own.
std::string CardText(const UILabel& card) {
    const Box& b = card.Position;
    return BoxText(b.x, b.y, b.width, b.height);
}
std::string CardFirstRow(const UILabel& card) {
    const Box& b = card.Position;
    return Trim(GameHarness::Row(b.y).substr(b.x, b.width));
}
// A card's cyan anywhere outside the lists, whose highlighted items are cyan too.
bool AnyCardCyan() {
    std::vector<Box> lists = {{0, 10, 24, 10}};
    for (const UIList* list :
         {static_cast<const UIList*>(Buddies), static_cast<const UIList*>(Flights),
          static_cast<const UIList*>(BuddyActions)})
        if (list->visible) lists.push_back(list->Position);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (std::none_of(lists.begin(), lists.end(),
                             [&](const Box& b) { return b.inside(x, y); }) &&
                Same(GameHarness::Bg(x, y), kHighlight))
                return true;
    return false;
}
std::string CashShown() { return BoxText(1, 6, 27, 3); }

bool Logged(const std::string& line) {
    const auto lines = GameHarness::LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool LoggedStartingWith(const std::string& start) {
    for (const auto& line : GameHarness::LogLines())
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// Screen cells of the pop-up lists: their items start two rows below the top border.
int ColumnOf(const UIList* list) { return list->Position.x + 3; }
int BuddiesColumn() { return ColumnOf(Buddies); }
int FlightsColumn() { return ColumnOf(Flights); }
int ActionsColumn() { return ColumnOf(BuddyActions); }
constexpr int kBackRow = 14;
int ActionRow(int item) { return BuddyActions->Position.y + 2 + item; }
// The text of a list's row inside its frame.
std::string ListRow(const UIList* list, int row) {
    return Trim(GameHarness::Row(row).substr(list->Position.x + 1, list->Position.width - 2));
}

int RowOf(const Man* person) {
    const auto& people = Buddies->People;
    const auto found = std::find(people.begin(), people.end(), person);
    EXPECT_NE(found, people.end()) << person->name << " is not listed";
    return kBackRow + 1 + static_cast<int>(found - people.begin());
}

class StationPlay : public ::testing::Test {
  protected:
    GameHarness h{20280927};

    void StartGame() {
        h.Frame();
        ASSERT_TRUE(GameHarness::ScreenHas("Start Menu"));
        h.Key(TCODK_ENTER);
        ASSERT_TRUE(BarUI->visible);
        ASSERT_FALSE(MenuUI->visible);
    }
    void OpenBuddyActions(Man* person) {
        h.Click(BuddiesColumn(), RowOf(person));
        ASSERT_TRUE(BuddyActions->visible);
        ASSERT_EQ(Focused, BuddyActions);
        ASSERT_EQ(BuddyActions->Person, person);
        h.Frame();
    }
    void ChooseAction(int item) {
        h.Click(ActionsColumn(), ActionRow(item));
        EXPECT_FALSE(BuddyActions->visible);
        // Forgetting asks first.
        EXPECT_EQ(Focused, item == static_cast<int>(BuddyAction::Forget)
                               ? static_cast<UIElement*>(QuestionUI)
                               : Buddies);
        h.Frame();
    }
};

TEST_F(StationPlay, ADayInTheBar) {
    StartGame();
    EXPECT_TRUE(GameHarness::ScreenHas("Welcome to Quorvane!"));
    EXPECT_EQ(DateShown(), "Now: 2028-Sep-27 07:00:22");
    EXPECT_EQ(CashShown(), "Remaining cash: 3700$");
    EXPECT_TRUE(GameHarness::ScreenHas("Name: You"));
    EXPECT_TRUE(Logged("You arrived to Quorvane station"));

    const int phys = PlayerGuy->MaxHealth[Phys];
    const int psy = PlayerGuy->MaxHealth[Psy];
    h.Key(TCODK_DOWN);
    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // Sleep
    EXPECT_EQ(DateShown(), "Now: 2028-Sep-27 15:00:22");
    EXPECT_EQ(CashShown(), "Remaining cash: 3700$");
    EXPECT_EQ(PlayerGuy->MaxHealth[Phys], phys + 1);
    EXPECT_TRUE(GameHarness::ScreenHas("Phys.health: " + std::to_string(phys + 1) + "% "));

    const size_t people = AllPeople.size();
    h.Key(TCODK_UP);
    h.Key(TCODK_UP);
    h.Key(TCODK_ENTER); // Drink in a bar
    EXPECT_EQ(DateShown(), "Now: 2028-Sep-27 18:00:22");
    EXPECT_EQ(CashShown(), "Remaining cash: 3500$");
    ASSERT_LE(AllPeople.size(), people + 1);
    if (AllPeople.size() > people)
        EXPECT_TRUE(LoggedStartingWith("You found new buddy: "));
    else
        EXPECT_FALSE(LoggedStartingWith("You found new buddy: "));

    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // Wander aimlessly
    EXPECT_EQ(DateShown(), "Now: 2028-Sep-27 21:00:22");
    EXPECT_EQ(CashShown(), "Remaining cash: 3400$");
    EXPECT_EQ(PlayerGuy->MaxHealth[Psy], psy + 1);

    const int physBeforeNight = PlayerGuy->MaxHealth[Phys];
    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // Sleep through midnight: the day's cost and everybody's recovery
    EXPECT_EQ(DateShown(), "Now: 2028-Sep-28 05:00:22");
    EXPECT_EQ(CashShown(), "Remaining cash: 3200$");
    EXPECT_TRUE(Logged("Today: 2028-Sep-28 00:00:22"));
    EXPECT_TRUE(GameHarness::ScreenHas("Today: 2028-Sep-28 00:00:22"));
    EXPECT_EQ(PlayerGuy->MaxHealth[Phys], physBeforeNight + 2);
}

TEST_F(StationPlay, FlightsList) {
    StartGame();
    ASSERT_FALSE(AllFlights.empty());
    h.Click(11, 15); // Check flights
    ASSERT_TRUE(Flights->visible);
    EXPECT_EQ(Focused, Flights);
    EXPECT_EQ(Flights->Selected(), -1);
    EXPECT_TRUE(GameHarness::ScreenHas("Available ships:"));
    EXPECT_EQ(ListRow(Flights, kBackRow), "<<<back");
    for (size_t i = 0; i < AllFlights.size(); ++i) {
        const int row = kBackRow + 1 + static_cast<int>(i);
        EXPECT_EQ(ListRow(Flights, row).rfind(AllFlights[i]->desc() + "  ", 0), 0u)
            << ListRow(Flights, row);
        EXPECT_FALSE(Same(GameHarness::Bg(FlightsColumn(), row), kHighlight)) << "row " << row;
    }
    EXPECT_FALSE(AnyCardCyan()) << "no card until a flight is highlighted";
    EXPECT_EQ(CashShown(), "Remaining cash: 3700$");

    h.MouseMove(FlightsColumn(), kBackRow + 1);
    EXPECT_TRUE(Same(GameHarness::Bg(FlightsColumn(), kBackRow + 1), kHighlight));
    const Flight& first = *AllFlights[0];
    const UILabel& card = *Flights->FlightInfo;
    EXPECT_EQ(CardFirstRow(card), "Flight number " + std::to_string(first.uid));
    EXPECT_EQ(Words(CardText(card)), Words(first.FullDesc()));
    EXPECT_EQ(CashShown(), "Remaining cash: 3700$") << "the card leaves the cash in view";
    EXPECT_EQ(GameHarness::Screen().find("%%"), std::string::npos);

    h.MouseMove(FlightsColumn(), kBackRow); // "<<<back" highlighted: no card
    EXPECT_FALSE(AnyCardCyan());
    h.Click(FlightsColumn(), kBackRow);
    EXPECT_FALSE(Flights->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_TRUE(BarUI->visible);

    // Enter straight after opening chooses nothing, which closes the list too.
    h.Key(TCODK_ENTER); // the bar menu still has "Check flights"
    ASSERT_TRUE(Flights->visible);
    h.Key(TCODK_ENTER);
    EXPECT_FALSE(Flights->visible);
    EXPECT_EQ(Focused, nullptr);
}

TEST_F(StationPlay, TakingAFlightWaitsForItsLiftoff) {
    StartGame();
    h.Click(11, 15);
    const auto flight = AllFlights[0];
    h.Click(FlightsColumn(), kBackRow + 1);
    ASSERT_TRUE(QuestionUI->visible) << "a wait of days asks first";
    const Box yes = QuestionUI->YesBox();
    h.Click(yes.x + 1, yes.y);
    EXPECT_EQ(Day, flight->Liftoff);
    EXPECT_FALSE(BarUI->visible);
    EXPECT_FALSE(Flights->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_TRUE(SelectCrew->visible);
    EXPECT_EQ(SelectCrew->MyFlight, flight);
    EXPECT_TRUE(Crew.empty());
    // The days of waiting pass quickly: no daily cost, no daily news.
    EXPECT_FALSE(LoggedStartingWith("Today: "));
    EXPECT_EQ(money, 3700);
}

TEST_F(StationPlay, BuddiesAndEveryAction) {
    StartGame();
    h.Click(11, 16); // Buddies list
    ASSERT_TRUE(Buddies->visible);
    EXPECT_EQ(Focused, Buddies);
    EXPECT_EQ(Buddies->Selected(), -1);
    EXPECT_TRUE(GameHarness::ScreenHas("Your buddies:"));
    EXPECT_FALSE(AnyCardCyan());
    EXPECT_EQ(CashShown(), "Remaining cash: 3700$");
    ASSERT_GE(Buddies->People.size(), 2u);
    for (size_t i = 0; i < Buddies->People.size(); ++i)
        EXPECT_EQ(ListRow(Buddies, kBackRow + 1 + int(i)), Buddies->People[i]->desc());

    Man* pal = Buddies->People[0];
    h.MouseMove(BuddiesColumn(), RowOf(pal));
    const UILabel& card = *Buddies->BuddyInfo;
    EXPECT_EQ(CardFirstRow(card), "Name: " + pal->name);
    EXPECT_EQ(Words(CardText(card)), Words(pal->FullDesc()));
    EXPECT_TRUE(GameHarness::ScreenHas(
        "Relation to you: " + std::to_string(pal->LikeOf(PlayerGuy)) + "% "));

    OpenBuddyActions(pal);
    const std::string pronoun = pal->himher();
    EXPECT_TRUE(GameHarness::ScreenHas("Go with " + pronoun + " to a bar"));
    EXPECT_TRUE(GameHarness::ScreenHas("Forget " + pronoun + " "));

    ChooseAction(0); // Make a favorite
    EXPECT_TRUE(pal->Favorited);
    EXPECT_EQ(Buddies->People[0], pal) << "a favourite leads the list";
    EXPECT_EQ(ListRow(Buddies, RowOf(pal)), "*" + pal->name + "(" + pal->Class->name() + ")");
    OpenBuddyActions(pal);
    ChooseAction(0);
    EXPECT_TRUE(Logged(pal->name + " is already favorited"));

    const int liking = pal->LikeOf(PlayerGuy);
    const int cash = money;
    const auto day = Day;
    OpenBuddyActions(pal);
    ChooseAction(1); // Go with him/her to a bar
    EXPECT_EQ(money, cash - 200);
    EXPECT_EQ(Day, day + std::chrono::hours(3));
    EXPECT_GE(pal->LikeOf(PlayerGuy), liking - 5);
    EXPECT_LE(pal->LikeOf(PlayerGuy), liking + 9);

    OpenBuddyActions(pal);
    ChooseAction(2); // Ask about other people
    EXPECT_TRUE(Logged(pal->name + " likes: " + pal->Liked()));
    EXPECT_TRUE(Logged(pal->name + " hates: " + pal->Hated()));

    Man* other = Buddies->People[1];
    const bool otherFavorited = other->Favorited;
    OpenBuddyActions(other);
    h.Key(TCODK_END);
    h.Key(TCODK_ENTER); // Cancel, by keys
    EXPECT_FALSE(BuddyActions->visible);
    EXPECT_EQ(Focused, Buddies);
    EXPECT_FALSE(other->dead);
    EXPECT_EQ(other->Favorited, otherFavorited);

    const size_t listed = Buddies->People.size();
    OpenBuddyActions(pal);
    ChooseAction(3); // Forget him/her
    EXPECT_TRUE(GameHarness::ScreenHas("Forget " + pal->name + " for good?"));
    EXPECT_FALSE(pal->dead) << "forgetting asks first";
    h.Char('y');
    EXPECT_EQ(Focused, Buddies);
    EXPECT_TRUE(pal->dead);
    EXPECT_EQ(Buddies->People.size(), listed - 1);
    EXPECT_EQ(std::find(Buddies->People.begin(), Buddies->People.end(), pal),
              Buddies->People.end());

    h.Click(BuddiesColumn(), kBackRow);
    EXPECT_FALSE(Buddies->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_TRUE(BarUI->visible);
}

TEST_F(StationPlay, RunningOutOfMoneyEndsAtTheStartMenu) {
    StartGame();
    int drinks = 0;
    while (BarUI->visible && drinks < 40) {
        h.Key(TCODK_ENTER);                   // Drink in a bar, again and again
        if (QuestionUI->visible) h.Char('y'); // the drink that ends the game asks first
        ++drinks;
    }
    ASSERT_FALSE(BarUI->visible) << "still in the bar after " << drinks << " drinks";
    EXPECT_LT(money, -1000);
    EXPECT_TRUE(MenuUI->visible);
    EXPECT_TRUE(Logged("You are out of money"));
    h.PassTheSummary();
    EXPECT_TRUE(GameHarness::ScreenHas("Start Menu"));
    // The log window ends on why, then GAME OVER!.
    const auto rows = GameHarness::LogWindowRows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2].rfind("You are out of money", 0), 0u) << rows[rows.size() - 2];
    EXPECT_EQ(rows.back(), "GAME OVER!");
    h.Key(TCODK_ENTER);
    EXPECT_TRUE(MenuUI->visible) << "Enter on a start menu with nothing highlighted";
    EXPECT_FALSE(QuitFlag);
    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // New game: a fresh purse
    EXPECT_TRUE(BarUI->visible);
    EXPECT_EQ(CashShown(), "Remaining cash: 3700$");
}

// A drink with a buddy that empties the purse ends the game inside the buddy actions; the start
// menu must then have the keyboard.
TEST_F(StationPlay, GameOverDuringABuddyDrinkLeavesTheStartMenuInCharge) {
    StartGame();
    money = -900;
    h.Click(11, 16);
    Man* pal = Buddies->People[0];
    OpenBuddyActions(pal);
    h.Click(ActionsColumn(), ActionRow(1));
    ASSERT_TRUE(QuestionUI->visible) << "the round that ends the game asks first";
    h.Char('y');
    ASSERT_TRUE(MenuUI->visible);
    EXPECT_FALSE(BarUI->visible);
    EXPECT_FALSE(BuddyActions->visible);
    EXPECT_EQ(Focused, SummaryUI);
    EXPECT_TRUE(Logged("GAME OVER!"));
    h.PassTheSummary();
    EXPECT_EQ(Focused, nullptr);

    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER);
    EXPECT_TRUE(BarUI->visible) << "the start menu did not get the keys";
}

TEST_F(StationPlay, QuitFromTheBar) {
    StartGame();
    h.Key(TCODK_UP); // wraps to "Quit"
    EXPECT_FALSE(QuitFlag);
    h.Key(TCODK_ENTER);
    EXPECT_FALSE(QuitFlag) << "quitting a running game asks first";
    EXPECT_TRUE(GameHarness::ScreenHas("Quit? Nothing is saved."));
    h.Key(TCODK_ESCAPE);
    EXPECT_FALSE(QuitFlag);
    EXPECT_FALSE(QuestionUI->visible);
    h.Key(TCODK_ENTER);
    h.Char('y');
    EXPECT_TRUE(QuitFlag);
}

} // namespace
