// Every screen the player can reach, drawn through the frame body and read back from the console:
// no text cut, wrapped or spilling out of its box, no widget drawn over another's text unless it
// is meant to lie on top, and the texts that change at run time shown whole on their rows.
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "costline.h"
#include "crew.h"
#include "crewcard.h"
#include "crewui.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "flights.h"
#include "gameobjects.h"
#include "gamerecord.h"
#include "gameui.h"
#include "harm.h"
#include "hints.h"
#include "logui.h"
#include "map.h"
#include "ordersui.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "profession.h"
#include "rosterui.h"
#include "station.h"
#include "storyui.h"
#include "trap.h"

namespace {

using Cover = std::pair<std::string, std::string>;

// Widgets meant to lie over others' text: the orders over the hint, the help over the planet
// screen, and the pages and the question over any screen. No card or pop-up of the station
// covers another's text.
bool MeantToCover(const Cover& cover) {
    static const std::set<Cover> meant = {{"hint", "orders menu"}};
    return cover.second == "help" || cover.second == "message history" ||
           cover.second == "question" || cover.second == "crew roster" ||
           cover.second == "trip report" || cover.second == "game summary" ||
           meant.count(cover) > 0;
}

// Every visible list with an entry highlighted in view, with the console cell where that
// entry's row starts, depth first.
void HighlightedLists(const UIElement& widget, int basex, int basey,
                      std::vector<std::pair<const UIList*, std::pair<int, int>>>& found) {
    if (!widget.visible) return;
    const int x = basex + widget.Position.x, y = basey + widget.Position.y;
    if (auto* list = dynamic_cast<const UIList*>(&widget)) {
        const int row = list->Selected() - list->Scroll;
        if (list->Selected() >= 0 && row >= 0 && row < list->VisItems())
            found.push_back({list, {x, y + 2 + row}});
    }
    if (auto* panel = dynamic_cast<const UIPanel*>(&widget))
        for (const auto& child : panel->Children) HighlightedLists(*child, x, y, found);
}

// Whatever lies on top, no highlighted entry is drawn over: the player reads what the keys act
// on. Only what is meant to cover a whole screen may.
void ExpectNoHighlightCovered() {
    std::vector<std::pair<const UIList*, std::pair<int, int>>> lists;
    HighlightedLists(*CurUI, 0, 0, lists);
    for (const auto& [list, start] : lists)
        for (const auto& [cover, cells] : LayoutCheck::CoveredCells()) {
            if (cover.first != list->Name || MeantToCover(cover)) continue;
            for (const auto& [cx, cy] : cells)
                EXPECT_FALSE(cy == start.second && cx > start.first &&
                             cx < start.first + list->Position.width - 1)
                    << cover.second << " covers the highlighted entry of " << list->Name;
        }
}

std::string Listed(const std::map<std::string, int64_t>& counts) {
    std::ostringstream text;
    for (const auto& [name, count] : counts) text << " " << name << " (" << count << ")";
    return text.str();
}

// The frame just drawn: nothing overflowed, nothing covered by surprise, and each line of each
// text shown whole on one row of the screen.
void ExpectFits(const std::string& state, const std::vector<std::string>& texts) {
    SCOPED_TRACE(state);
    EXPECT_EQ(LayoutCheck::Overflows(), 0) << Listed(LayoutCheck::OverflowsByWidget()) << "\n"
                                           << GameHarness::Screen();
    for (const auto& [cover, cells] : LayoutCheck::Covered())
        EXPECT_TRUE(MeantToCover(cover))
            << cover.second << " drawn over " << cells << " cells of " << cover.first;
    ExpectNoHighlightCovered();
    const std::string screen = GameHarness::Screen();
    for (const std::string& text : texts) {
        std::istringstream lines(ShownText(text));
        for (std::string line; std::getline(lines, line);) {
            line.erase(line.find_last_not_of(' ') + 1);
            if (!line.empty())
                EXPECT_NE(screen.find(line), std::string::npos) << "\"" << line << "\" not whole";
        }
    }
}

// The screen drawn as a frame draws it, with a fresh count, but without a frame's input: no game
// time passes (a panicked crew at the shuttle would fly home), then the check.
void DrawAndCheck(GameHarness&, const std::string& state,
                  const std::vector<std::string>& texts = {}) {
    LayoutCheck::Reset();
    LayoutCheck::BeginFrame();
    CurUI->render(0, 0);
    ExpectFits(state, texts);
}

std::string LongestName(int sex) {
    const auto& names = AllNames[sex];
    return *std::max_element(names.begin(), names.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

Profession* LongestProfession() {
    return *std::max_element(Classes.begin(), Classes.end(),
                             [](auto* a, auto* b) { return a->name().size() < b->name().size(); });
}

// A person with the longest shipped name and profession, a favourite, liking the player as given.
Man* LongestPerson(int sex, int liking) {
    Man* person = NewPerson();
    person->Sex = sex;
    person->name = LongestName(sex);
    person->Class = LongestProfession();
    person->Favorited = true;
    person->Like[PlayerGuy] = liking;
    PlayerGuy->Resort();
    return person;
}

class ScreensFit : public ::testing::Test {
  protected:
    GameHarness h{1313};

    static void HideTheBuddies() {
        for (UIElement* popup :
             {static_cast<UIElement*>(Buddies), static_cast<UIElement*>(BuddyActions)})
            popup->visible = false;
        Focused = nullptr;
    }

    void StartGame() {
        h.Frame();
        h.Key(TCODK_ENTER);
        ASSERT_TRUE(BarUI->visible);
    }
    // Both refusing (listed with "(NO) ") and willing, with the longest names there are.
    void MeetTheLongestNames() {
        for (int sex : {0, 1}) {
            refusing.push_back(LongestPerson(sex, 0));
            willing.push_back(LongestPerson(sex, 100));
        }
    }
    std::vector<Man*> refusing, willing;
    void ExpectTheLongestCards();
    BarMenu* BarList() {
        for (const auto& child : BarUI->Children)
            if (auto menu = dynamic_cast<BarMenu*>(child.get())) return menu;
        return nullptr;
    }
};

TEST_F(ScreensFit, StartMenuAndTheBar) {
    DrawAndCheck(h, "start menu", {"Korvalis", "Start Menu", "New game", "Quit"});
    StartGame();
    DrawAndCheck(h, "bar",
                 {"Now: " + DateText(Day), "Remaining cash: 3700$", "Welcome to Quorvane!",
                  PlayerGuy->FullDesc()});
    money = 2147483647;
    PlayerGuy->MaxHealth[Phys] = 1000;
    DrawAndCheck(h, "bar with the largest cash", {"Remaining cash: 2147483647$"});
    // The game is lost below the floor, long before the money could come near its type's limit.
    money = MONEY_FLOOR * 1000;
    DrawAndCheck(h, "bar with far too little cash", {CashLine(money)});
    // Each item's line, the longest with a midnight's charge on the way.
    Day = std::chrono::floor<std::chrono::days>(Day) + std::chrono::hours(23);
    for (int item = 0; item <= static_cast<int>(BarItem::Quit); ++item) {
        BarList()->Selected(item);
        DrawAndCheck(h, "cost line " + std::to_string(item),
                     {BarItemLine(static_cast<BarItem>(item))});
    }
}

TEST_F(ScreensFit, BuddiesWithACardAndTheirActions) {
    StartGame();
    MeetTheLongestNames();
    Man* longest = refusing[0];
    longest->Like[PlayerGuy] = -1000;
    h.Key(TCODK_UP);
    h.Key(TCODK_UP);
    h.Key(TCODK_ENTER); // "Buddies list"
    ASSERT_TRUE(Buddies->visible);
    DrawAndCheck(h, "buddies, nothing highlighted", {"Your buddies:", "<<<back"});
    std::vector<std::string> items;
    for (const Man* P : Buddies->People) items.push_back(P->desc());
    const int row =
        static_cast<int>(std::find(Buddies->People.begin(), Buddies->People.end(), longest) -
                         Buddies->People.begin());
    Buddies->Selected(row + 1);
    items.push_back(longest->FullDesc());
    DrawAndCheck(h, "buddies with the longest card", items);

    Buddies->SelectItem(row + 1);
    ASSERT_TRUE(BuddyActions->visible);
    DrawAndCheck(h, "buddy actions",
                 {"Make a favorite", "Go with " + longest->himher() + " to a bar",
                  "Ask about other people", "Cancel"});
    Day = std::chrono::floor<std::chrono::days>(Day) + std::chrono::hours(23);
    for (int action = 0; action <= static_cast<int>(BuddyAction::Cancel); ++action) {
        BuddyActions->Selected(action);
        DrawAndCheck(h, "buddy action cost line " + std::to_string(action),
                     {BuddyActionLine(static_cast<BuddyAction>(action))});
    }
}

TEST_F(ScreensFit, FlightsWithEachCard) {
    StartGame();
    for (int i = 0; i < 3; ++i) h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // "Check flights"
    ASSERT_TRUE(Flights->visible);
    DrawAndCheck(h, "flights, nothing highlighted", {"Available ships:", "<<<back"});
    for (size_t i = 0; i < AllFlights.size(); ++i) {
        Flights->Selected(static_cast<int>(i) + 1);
        DrawAndCheck(h, "flight card " + std::to_string(i),
                     {AllFlights[i]->desc(), AllFlights[i]->FullDesc()});
    }
}

// The departure lines run longest a few hours after a nine-day flight appears; time passes in
// whole hours, so "1 week, 1 day, and 23 hours" is the widest there is.
TEST_F(ScreensFit, FlightCardWithTheLongestDurations) {
    StartGame();
    for (int i = 0; i < 3; ++i) h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // "Check flights"
    ASSERT_TRUE(Flights->visible);
    ASSERT_FALSE(AllFlights.empty());
    Flight& flight = *AllFlights[0];
    using std::chrono::days, std::chrono::hours, std::chrono::seconds;
    for (seconds wait : {seconds(days(8) + hours(23)), seconds(days(8) + hours(17)),
                         seconds(days(9)), seconds(0)}) {
        flight.Liftoff = Day + wait;
        Flights->Selected(1);
        DrawAndCheck(h, "departure in " + DurationText(wait),
                     {"Available ships:", flight.desc(), "<<<back", flight.FullDesc()});
    }
}

TEST_F(ScreensFit, CrewSelectionWithTheLongestNames) {
    StartGame();
    MeetTheLongestNames();
    Flights->SelectItem(1);
    AnswerYes();
    ASSERT_TRUE(SelectCrew->visible);
    std::vector<std::string> items = {"Possible members", "Crew", "Start alone", "Cancel"};
    for (Man* P : refusing) items.push_back("(NO) " + P->desc());
    for (Man* P : willing) items.push_back(P->desc());
    DrawAndCheck(h, "crew selection, empty crew", items);
    Crew.push_back(willing[0]);
    SelectCrew->Rebuild();
    DrawAndCheck(h, "crew selection, one aboard", {"Launch", willing[0]->desc()});
}

// The name files may hold names of up to MAX_NAME_LENGTH characters: those must fit as well.
TEST_F(ScreensFit, CrewSelectionWithNamesOfTheLongestAllowedLength) {
    for (auto& names : AllNames) names.push_back(std::string(MAX_NAME_LENGTH - 6, 'W') + " Wwwww");
    BuildScreens();
    StartGame();
    MeetTheLongestNames();
    Flights->SelectItem(1);
    AnswerYes();
    ASSERT_TRUE(SelectCrew->visible);
    std::vector<std::string> items = {"Start alone", "Cancel"};
    for (Man* P : refusing) items.push_back("(NO) " + P->desc());
    for (Man* P : willing) items.push_back(P->desc());
    DrawAndCheck(h, "crew selection, the longest names allowed", items);
    Crew.push_back(willing[0]);
    SelectCrew->Rebuild();
    DrawAndCheck(h, "crew selection, one of them aboard", {"Launch", willing[0]->desc()});
    ExpectTheLongestCards();
}

// The header of a ten-seat flight, and the cards of a refusing person and of a crew member
// beside a crew of nine with the longest names, all of them liked and hated alike.
void ScreensFit::ExpectTheLongestCards() {
    SelectCrew->MyFlight->MaxCommand = 10;
    SelectCrew->MyFlight->RiskRate = "100%%";
    Crew.clear();
    for (int i = 0; i < 9; ++i) Crew.push_back(LongestPerson(i % 2, 100));
    Man* refuser = refusing[0];
    for (Man* member : Crew) {
        refuser->Like[member] = 0;
        Crew[0]->Like[member] = 0;
    }
    refuser->Like[PlayerGuy] = -1000;
    refuser->MaxHealth[Phys] = refuser->MaxHealth[Psy] = refuser->MaxHealth[Will] = 1000;
    // A station full of candidates, half of them liked and half hated: both rows run long.
    for (int i = 0; i < 24; ++i) refuser->Like[LongestPerson(i % 2, 50)] = i % 4 < 2 ? 100 : 0;
    h.Frame();
    const CrewList* left = SelectCrew->Lists[static_cast<int>(ListID::Left)];
    const auto& persons = SelectCrew->Persons;
    SelectCrew->KeyLock = SelectCrew->Lists[static_cast<int>(ListID::Left)];
    SelectCrew->KeyLock->Selected(
        static_cast<int>(std::find(persons.begin(), persons.end(), refuser) - persons.begin()));
    (void)left;
    // The lists of names may wrap inside the card; its first line and the reason may not.
    const std::string card = PersonCard(refuser, false);
    DrawAndCheck(h, "crew header and a refusing person's card",
                 {FlightHeader(*SelectCrew->MyFlight, Crew.size()), card.substr(0, card.find('\n')),
                  card.substr(card.rfind('\n') + 1)});
    SelectCrew->Lists[static_cast<int>(ListID::Right)]->Selected(0);
    DrawAndCheck(h, "a crew member's card");
    Crew.clear();
}

class PlanetScreensFit : public ScreensFit {
  protected:
    void SetUp() override {
        StartGame();
        MeetTheLongestNames();
        // The first flight that takes a companion, or the first of all.
        auto flight = std::find_if(AllFlights.begin(), AllFlights.end(),
                                   [](const auto& F) { return F->MaxCommand > 1; });
        Flights->SelectItem(flight == AllFlights.end() ? 1 : int(flight - AllFlights.begin()) + 1);
        AnswerYes();
        ASSERT_TRUE(SelectCrew->visible);
        if (SelectCrew->MyFlight->MaxCommand > 1) Crew.push_back(willing[0]);
        SelectCrew->OnSelItem(ListID::Action, 0);
        ASSERT_TRUE(PlanetUI->visible);
        h.Frame();
    }
    GameObject* Place(GameObject* object) {
        TheMap->Selected = object;
        return object;
    }
};

std::string Status() {
    return "Phys: " + std::to_string(ThePlayer->Health[Phys]) + "%," +
           "Psy: " + std::to_string(ThePlayer->Health[Psy]) + "%," +
           "Will: " + std::to_string(ThePlayer->Health[Will]) + "%";
}

TEST_F(PlanetScreensFit, EachBannerAndTheStatusLine) {
    DrawAndCheck(h, "planet", {"Loot: 0$", Status()});
    const std::pair<TTargetMode, const char*> banners[] = {{TTargetMode::Look, "Looking"},
                                                           {TTargetMode::Skill, "Targetting"},
                                                           {TTargetMode::Go, "Select target"}};
    for (const auto& [mode, text] : banners) {
        TheMap->TargetMode = mode;
        DrawAndCheck(h, text, {text});
    }
    TheMap->TargetMode = TTargetMode::None;
    AllPanic = true;
    Loot = 123456789;
    for (int32_t& health : ThePlayer->Health) health = 999;
    DrawAndCheck(h, "panic, rich and hale", {"PANIC MODE", "Loot: 123456789$", Status()});
}

// The lines of the walks and of a value running low, with the longest name, in the log window;
// the status line shows a low value, and only that, in the warning colour, the log its warning.
TEST_F(PlanetScreensFit, TheWalksLinesAndALowValue) {
    const std::string name = std::string(MAX_NAME_LENGTH, 'W');
    const std::vector<std::string> lines = {
        "Your way is blocked by a monster.",
        "There is no way to the shuttle from here.",
        "Nothing left to explore within reach.",
        "You stop: you lost 999 Phys.",
        "You stop: you are Confused.",
        "You stop: a monster comes into view.",
        "You stop: " + name + " fell unconscious.",
        "You stop: " + name + " is left behind.",
    };
    for (const std::string& line : lines) Log(line);
    DrawAndCheck(h, "walk lines", {lines.end() - 5, lines.end()});
    ThePlayer->Who->MaxHealth[Psy] = 9999;
    ThePlayer->Health[Psy] = -999;
    h.Frame();
    ASSERT_EQ(Messages().History.back().Line, "Your Psy is low: -999 of 9999.");
    DrawAndCheck(h, "a low value", {"Your Psy is low: -999 of 9999.", Status()});
    const std::string status = GameHarness::Row(0);
    const auto colourOf = [&](const std::string& text) {
        const int at = static_cast<int>(status.find(text));
        EXPECT_GE(at, 0) << text;
        const TCOD_color_t fg = GameHarness::Fg(at, 0);
        return std::vector<int>{fg.r, fg.g, fg.b};
    };
    const std::vector<int> white = {255, 255, 255}, warning = {255, 255, 0};
    EXPECT_EQ(colourOf("Phys"), white);
    EXPECT_EQ(colourOf("-999%"), warning);
    EXPECT_EQ(colourOf(std::to_string(ThePlayer->Health[Will]) + "%"), white);
    int warningRow = -1;
    for (int y = 33; y < 40; ++y)
        if (GameHarness::Row(y).find("Your Psy is low") != std::string::npos) warningRow = y;
    ASSERT_GE(warningRow, 0);
    EXPECT_EQ(GameHarness::Fg(2, warningRow).g, 255);
    EXPECT_EQ(GameHarness::Fg(2, warningRow).b, 0);
}

TEST_F(PlanetScreensFit, TheHintOnEachKindOfObject) {
    const int x = ThePlayer->x, y = ThePlayer->y;
    // The player's character with every effect there is: the tallest description.
    std::vector<Effect*> effects = ThePlayer->Effects;
    for (auto& [type, effect] : AllEffects) ThePlayer->Effects.push_back(effect.get());
    FumesTrap* trap = Spawn<FumesTrap>(TheMap, x + 1, y);
    trap->elem = std::max_element(AllElements.begin(), AllElements.end(), [](auto& a, auto& b) {
                     return a->name.size() < b->name.size();
                 })->get();
    std::vector<GameObject*> objects = {ThePlayer,
                                        Shuttle,
                                        Spawn<NormalLoot>(TheMap, x, y + 1),
                                        Spawn<NiceLoot>(TheMap, x + 1, y + 1),
                                        trap,
                                        Spawn<Fumes>(trap),
                                        Spawn<DemoUnit>(TheMap, x - 1, y)};
    for (const auto& member : LandedCrew) objects.push_back(member);
    for (GameObject* object : objects) {
        Place(object);
        DrawAndCheck(h, "hint: " + object->Description().substr(0, 20), {object->Description()});
    }
    // The tallest card on the most crowded cell: the player's character with every effect, a
    // crew of eleven with the longest names, the shuttle, treasure and a vent.
    Shuttle->Relocate(x, y);
    Spawn<NiceLoot>(TheMap, x, y);
    Spawn<FumesTrap>(TheMap, x, y)->elem = trap->elem;
    while (LandedCrew.size() < 12)
        LandedCrew.push_back(Spawn<CrewMember>(
            TheMap, x, y, LongestPerson(static_cast<int>(LandedCrew.size() % 2), 50)));
    Place(ThePlayer);
    DrawAndCheck(h, "hint on a crowded cell", {"Also here:"});
    ThePlayer->Effects = effects;
}

TEST_F(PlanetScreensFit, OrdersMenuAndHelp) {
    if (LandedCrew.size() > 1) {
        h.Key(TCODK_F2);
        ASSERT_TRUE(OrdersUI->visible);
        DrawAndCheck(h, "orders menu",
                     {LandedCrew[1]->Who->name, "Explore territory", "Go to point", "Follow me",
                      "PANIC", "Cancel"});
        h.Key(TCODK_ESCAPE);
    }
    Place(Shuttle);
    h.Char('?');
    ASSERT_TRUE(HelpUI->visible);
    DrawAndCheck(h, "help", {"FIELD MANUAL"});
}

// The roster at its fullest: eleven members with the longest names and professions, every effect
// a landed member can carry, the longest words for what they do, and health from low to high.
TEST_F(PlanetScreensFit, TheRosterWithElevenMembers) {
    const std::vector<Effect*> lasting = {FindEffect<Unconsciousness>(), FindEffect<Confused>(),
                                          FindEffect<Blind>(),           FindEffect<Mutated>(),
                                          FindEffect<Doomed>(),          FindEffect<Wounded>()};
    // As far off as the map allows: the longest distance.
    const int farX = ThePlayer->x < MAP_WIDTH / 2 ? MAP_WIDTH - 1 : 0;
    const int farY = ThePlayer->y < MAP_HEIGHT / 2 ? MAP_HEIGHT - 1 : 0;
    std::vector<CrewMember*> members;
    while (LandedCrew.size() < 12) {
        Man* person = LongestPerson(static_cast<int>(LandedCrew.size() % 2), 50);
        CrewMember* member = Spawn<CrewMember>(TheMap, farX, farY, person);
        LandedCrew.push_back(member);
        members.push_back(member);
    }
    const int32_t healths[] = {-99, 0, 7, 29, 30, 100, 999};
    for (size_t i = 0; i < members.size(); ++i) {
        CrewMember* member = members[i];
        member->Effects = lasting;
        for (int kind = Phys; kind <= Will; ++kind)
            member->Health[kind] = healths[(i + kind) % std::size(healths)];
        if (i % 2 == 0) {
            member->CurRule = member->FindRule<SkillAI>();
            member->SetTarget(members[(i + 1) % members.size()]);
        } else {
            member->CurRule = member->FindRule<CarryAI>();
            member->Carried = members;
        }
    }
    AddRule<PanicAI>(members[0], PanicPower);
    h.Char('c');
    ASSERT_TRUE(RosterUI->visible);
    std::vector<std::string> texts = {"Crew roster", "Whole crew"};
    for (const RosterEntry& entry : RosterEntries()) {
        texts.push_back(entry.Name + ", " + entry.Profession);
        texts.push_back(entry.Doing);
        texts.push_back(entry.Where);
    }
    DrawAndCheck(h, "crew roster, eleven members", texts);
    for (const RosterEntry& entry : RosterEntries()) {
        std::string effects;
        for (const std::string& name : entry.Effects)
            effects += (effects.empty() ? "" : ", ") + name;
        EXPECT_TRUE(GameHarness::ScreenHas(effects)) << effects;
    }
    for (CrewMember* member : members) member->Carried.clear();
}

// The way back to the shuttle from far off, straight and slanting, with a hint open or not, and
// the message history with a line longer than its page is wide.
TEST_F(PlanetScreensFit, TheShuttleMarkerAndTheMessageHistory) {
    const int x = ThePlayer->x, y = ThePlayer->y;
    const int farX = x < 100 ? MAP_WIDTH - 1 : 0, farY = y < 100 ? MAP_HEIGHT - 1 : 0;
    const std::pair<int, int> spots[] = {{farX, farY}, {x, farY}, {farX, y}};
    for (const auto& [sx, sy] : spots) {
        Shuttle->Relocate(sx, sy);
        const std::string distance = std::to_string(std::max(std::abs(sx - x), std::abs(sy - y)));
        TheMap->Selected = nullptr;
        DrawAndCheck(h, "shuttle marker at " + distance, {distance});
        Place(ThePlayer);
        DrawAndCheck(h, "shuttle marker and the hint");
    }
    std::string longLine = "A line longer than the page:";
    while (longLine.size() < 200) longLine += " and more";
    Log(longLine);
    for (int i = 0; i < 40; ++i) Log("Target is too far");
    TCOD_key_t ctrlP = MakeKey(TCODK_CHAR, 'p');
    ctrlP.lctrl = true;
    h.Frame(ctrlP);
    DrawAndCheck(h, "message history", {"Target is too far (x40)"});
}

// Each question with its longest text: the longest names, eleven of them cut to three and a
// count, and the longest wait with more flights leaving than are named.
TEST_F(ScreensFit, EachQuestionWithItsLongestText) {
    for (auto& names : AllNames) names.push_back(std::string(MAX_NAME_LENGTH, 'W'));
    BuildScreens();
    StartGame();
    auto expectAsked = [&](const std::string& state, const std::string& question) {
        ASSERT_TRUE(QuestionUI->visible) << state;
        DrawAndCheck(h, state);
        EXPECT_EQ(QuestionShown(), question);
        QuestionUI->Answer(false);
    };
    BarUI->Children[1]->process_key(MakeKey(TCODK_END));
    BarUI->Children[1]->process_key(MakeKey(TCODK_ENTER));
    expectAsked("quit", "Quit? Nothing is saved.");

    std::vector<Man*> crew;
    for (int i = 0; i < 11; ++i) {
        crew.push_back(LongestPerson(i % 2, 100));
        crew.back()->name = std::string(MAX_NAME_LENGTH, 'W');
    }
    const std::string longest = crew[0]->name;
    Buddies->visible = true;
    Focused = Buddies;
    BuddyActions->Person = crew[0];
    BuddyActions->SelectItem(static_cast<int>(BuddyAction::Forget));
    expectAsked("forget", "Forget " + longest + " for good?");
    HideTheBuddies();

    // Ten flights leave before the chosen one, the longest wait there is from a whole hour.
    while (AllFlights.size() < 11) NewFlight();
    for (size_t i = 0; i < AllFlights.size(); ++i) {
        AllFlights[i]->uid = 2147483647 - static_cast<int32_t>(i);
        AllFlights[i]->Liftoff = Day + std::chrono::days(2);
    }
    auto& chosen = *AllFlights.back();
    chosen.Liftoff = Day + std::chrono::days(8) + std::chrono::hours(23);
    chosen.MaxCommand = 12;
    Flights->visible = true;
    Focused = Flights;
    Flights->SelectItem(static_cast<int>(AllFlights.size()));
    expectAsked("wait", "Wait 1 week, 1 day, and 23 hours for flight " +
                            std::to_string(chosen.uid) + "? " + AllFlights[0]->desc() + ", " +
                            AllFlights[1]->desc() + ", " + AllFlights[2]->desc() +
                            " and 7 more leave without you meanwhile.");
    Flights->SelectItem(static_cast<int>(AllFlights.size()));
    QuestionUI->Answer(true);
    ASSERT_TRUE(SelectCrew->visible);
    Crew = crew;
    SelectCrew->OnSelItem(ListID::Action, 0);
    ASSERT_TRUE(PlanetUI->visible);
    ASSERT_EQ(LandedCrew.size(), 12u);

    OrdersUI->Whom = Ref<CrewMember>(LandedCrew[1]);
    OrdersUI->SelectItem(static_cast<int>(OrderItem::Panic));
    expectAsked("panic", longest +
                             " will run for the shuttle and obey no other order on this planet. "
                             "Order panic?");

    // The crew stays on the landing cell; the shuttle and the character step two and one away.
    const int x = ThePlayer->x, y = ThePlayer->y, dx = x < MAP_WIDTH / 2 ? 1 : -1;
    Shuttle->Relocate(x + 2 * dx, y);
    ThePlayer->Relocate(x + dx, y);
    AllPanic = true;
    h.Char('<');
    expectAsked("leave eleven behind", "Leave " + longest + ", " + longest + ", " + longest +
                                           " and 8 more behind for ever?");
}

// The longest cause the world can give: an element of the longest name the files allow, in an
// exploding trap.
std::string LongestCause() {
    return HarmText({HarmKind::TrapBlast, std::string(MAX_ELEMENT_NAME_LENGTH, 'w')});
}

// The question before ruin at the largest sum and with the longest of its verbs.
TEST_F(ScreensFit, TheQuestionBeforeRuin) {
    StartGame();
    // The most a round can cost, from the lowest money that still plays: two midnights' charge.
    money = MONEY_FLOOR;
    Day = std::chrono::floor<std::chrono::days>(Day) + std::chrono::hours(23);
    Buddies->visible = true;
    Focused = Buddies;
    BuddyActions->Person = LongestPerson(0, 0);
    BuddyActions->SelectItem(static_cast<int>(BuddyAction::GoToBar));
    ASSERT_TRUE(QuestionUI->visible);
    DrawAndCheck(h, "ruin", {});
    EXPECT_EQ(QuestionShown(), RuinQuestion(StationAction::BarWithBuddy));
    QuestionUI->Answer(false);
}

// The line of each skill while it is aimed, at the foot of the map: two rows at the most.
TEST_F(PlanetScreensFit, EachSkillsLine) {
    Profession* const own = ThePlayer->Who->Class;
    for (Profession* job : Classes) {
        if (!job->HasSkill()) continue;
        ThePlayer->Who->Class = job;
        TheMap->TargetMode = TTargetMode::Skill;
        DrawAndCheck(h, "skill line of the " + job->name(), {});
        EXPECT_TRUE(GameHarness::ScreenHas(job->Skill().Text.substr(0, 40)));
    }
    TheMap->TargetMode = TTargetMode::None;
    ThePlayer->Who->Class = own;
}

// Every first-time hint, the longest cause line and the line naming one who cannot reach the
// shuttle, each in the log window.
TEST_F(PlanetScreensFit, TheLogsHintsAndCauses) {
    const std::string name = LongestName(0);
    std::vector<std::string> lines = {name + ": knocked out by " + LongestCause() + ".",
                                      name + " cannot reach the shuttle."};
    for (size_t kind = 0; kind < HintKinds; ++kind)
        lines.push_back(HintText(static_cast<HintKind>(kind)));
    for (const std::string& line : lines) {
        Log(line);
        h.Frame();
        DrawAndCheck(h, "log: " + line.substr(0, 30), {});
    }
}

// Every line of a page, each whole on its row.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Eleven members with the longest names, professions and fates, the largest figures and a long
// list of flights gone; then the summary of a won game with figures as large.
TEST_F(ScreensFit, TheReportWithElevenMembersAndTheSummary) {
    StartGame();
    ReturnOutcome outcome;
    outcome.Flight = "Flight 2147483647";
    outcome.DaysAway = 2147483647;
    outcome.Loot = outcome.Share = outcome.Money = -2147483647;
    const MemberFate fates[] = {MemberFate::TurnedZombie, MemberFate::Back,
                                MemberFate::DiedOnFlightHome, MemberFate::DiedOnPlanet};
    outcome.Members.push_back({PlayerGuy, MemberFate::Back, {9999, 9999, 9999}, ""});
    for (int i = 0; i < 10; ++i)
        outcome.Members.push_back(
            {LongestPerson(i % 2, 0), fates[i % 4], {9999, 9999, 9999}, LongestCause()});
    for (int i = 0; i < 60; ++i) outcome.FlightsGone.push_back("Flight 2147483647");
    for (int i = 0; i < 60; ++i) outcome.NewFlights.push_back({"Flight 2147483647", Day});
    ShowReport(outcome);
    h.Frame();
    ASSERT_TRUE(ReportUI->visible);
    DrawAndCheck(h, "report of eleven", LinesOf(ReportText(outcome)));
    h.Key(TCODK_ESCAPE);

    money = 2147483647;
    for (int i = 0; i < 3; ++i) RecordReturn(2147483647, 1);
    ShowSummary();
    h.Frame();
    DrawAndCheck(h, "the summary of a won game", LinesOf(SummaryUI->ShownPage()));
}

TEST_F(ScreensFit, WinScreenAndTheStartMenuAfterAGameOver) {
    StartGame();
    WinUI->visible = true;
    LOG->visible = false;
    DrawAndCheck(h, "win screen");
    WinUI->visible = false;
    LOG->visible = true;

    // Five of the longest lines the log may hold come before the end.
    for (int i = 0; i < 5; ++i)
        Log(std::string(MAX_NAME_LENGTH, 'W') + ": knocked out by " + LongestCause() + ".");
    Day += std::chrono::days(99999);
    // Ten digits of debt, the widest money the summary can show, without an int's overflow.
    SpendMoney(2147480000);
    h.Frame();
    ASSERT_TRUE(MenuUI->visible);
    ASSERT_TRUE(SummaryUI->visible);
    // The messages it quotes wrap as the log's own do; every other line is whole on its row.
    std::vector<std::string> lines = LinesOf(SummaryUI->ShownPage());
    std::erase_if(lines, [](const std::string& line) { return line.rfind("  ", 0) == 0; });
    DrawAndCheck(h, "the summary of a lost game", lines);
    h.PassTheSummary();
    DrawAndCheck(h, "start menu after a game over",
                 {"You are out of money", "GAME OVER!", "Start Menu"});
}

} // namespace
