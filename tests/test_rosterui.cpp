// The crew at a glance and in hand: the roster's entries and keys, the words for what a member is
// doing, orders to the whole crew, the player's character drawn on top, Escape in every pick, and
// the look card.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ai.h"
#include "crew.h"
#include "crewstatus.h"
#include "damage.h"
#include "effects.h"
#include "expedition.h"
#include "game.h"
#include "gameobjects.h"
#include "gameui.h"
#include "glyph.h"
#include "harness.h"
#include "map.h"
#include "mapui.h"
#include "ordersui.h"
#include "palette.h"
#include "people.h"
#include "planet_view.h"
#include "planetui.h"
#include "player.h"
#include "profession.h"
#include "rosterui.h"
#include "trap.h"

namespace {

// A seeded game on a 60 × 40 plain of ground, the player's character at (20, 20), the shuttle
// beside it, the planet screen shown, and companions landed where a test wants them.
// The look card's own cells, row by row; empty while no card is shown. A text elsewhere on the
// screen (the log, a label) is not the card's.
std::string CardShown() {
    for (const auto& child : PlanetUI->Children)
        if (const auto* hint = dynamic_cast<const UIHintLabel*>(child.get()))
            if (const auto box = hint->BoxShown()) {
                std::string text;
                for (int y = box->y; y < box->y + box->height; ++y)
                    text += GameHarness::Row(y).substr(box->x, box->width) + "\n";
                return text;
            }
    return "";
}

class CrewAtHand : public testing::Test {
  protected:
    void SetUp() override {
        h.Frame();
        NewGame();
        AdoptMap(std::make_unique<Map>(60, 40));
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 40; ++y)
                PlaceNewTile(TheMap, x, y, false, true, FloorGlyph, Ground);
        Shuttle = Spawn<CustomGameObject>(TheMap, 21, 20, ShuttleGlyph, "This is your shuttle");
        ThePlayer = Spawn<Player>(TheMap, 20, 20);
        LandedCrew = {ThePlayer};
        TheMap->process_all();
        MenuUI->visible = false;
        PlanetUI->visible = true;
        h.Frame();
    }
    void TearDown() override { ResetExpedition(); }

    CrewMember* Land(int x, int y) {
        Man* person = NewPerson();
        for (int32_t& ceiling : person->MaxHealth) ceiling = 80;
        Crew.push_back(person);
        CrewMember* member = Spawn<CrewMember>(TheMap, x, y, person);
        LandedCrew.push_back(member);
        return member;
    }
    static int32_t Power(CrewMember* member, const std::type_info& kind) {
        return member->FindRule(kind)->Power;
    }

    GameHarness h{4242};
};

TEST(RosterPlaces, DistanceAndCompassPoint) {
    struct Case {
        int dx, dy;
        const char* text;
    } cases[] = {{0, 0, "here"},    {3, 0, "3 E"},    {0, -5, "5 N"},   {-2, 0, "2 W"},
                 {0, 7, "7 S"},     {4, -4, "4 NE"},  {-6, -5, "6 NW"}, {-1, 1, "1 SW"},
                 {12, 10, "12 SE"}, {10, -2, "10 E"}, {2, 9, "9 S"}};
    for (const Case& c : cases) EXPECT_EQ(PlaceFrom(c.dx, c.dy), c.text) << c.dx << "," << c.dy;
}

// Four companions as a new player meets them: who is F3, who is hurt worst, who lies where.
TEST_F(CrewAtHand, EntriesFollowTheOrdersKeysAndTellTheWorldsState) {
    CrewMember* scout = Land(25, 20);
    CrewMember* hurt = Land(20, 12);
    CrewMember* fallen = Land(14, 26);
    CrewMember* buddy = Land(20, 20);
    hurt->Health[Phys] = 20; // under 30 % of 80
    scout->Health[Psy] = 24; // exactly 30 %: not yet a worry
    buddy->Who->MaxHealth[Will] = 100;
    buddy->Health[Will] = 29; // a point under
    hurt->Effects = {FindEffect<Wounded>(), FindEffect<Blind>()};
    FindEffect<Unconsciousness>()->apply(fallen);

    std::vector<RosterEntry> entries = RosterEntries();
    ASSERT_EQ(entries.size(), 4u);
    struct Expected {
        CrewMember* member;
        const char* key;
        const char* where;
        std::vector<std::string> effects;
        bool care, alarm;
    } expected[] = {{scout, "F2", "5 E", {}, false, false},
                    {hurt, "F3", "8 N", {"Wounded", "Blind"}, true, false},
                    {fallen, "F4", "6 SW", {"Unconsciousness"}, false, true},
                    {buddy, "F5", "here", {}, true, false}};
    for (size_t i = 0; i < entries.size(); ++i) {
        const RosterEntry& e = entries[i];
        const Expected& x = expected[i];
        SCOPED_TRACE(x.key);
        EXPECT_EQ(e.Member, x.member);
        EXPECT_EQ(e.Key, x.key);
        EXPECT_EQ(e.Name, x.member->Who->name);
        EXPECT_EQ(e.Profession, x.member->Who->Class->name());
        EXPECT_EQ(e.Where, x.where);
        EXPECT_EQ(e.Effects, x.effects);
        EXPECT_EQ(e.NeedsCare, x.care);
        EXPECT_EQ(e.Alarm, x.alarm);
        for (int kind = Phys; kind <= Will; ++kind)
            EXPECT_EQ(e.Health[kind], x.member->Health[kind]);
    }
    EXPECT_EQ(entries[1].Health[Phys], 20);
    EXPECT_EQ(entries[2].Doing, "unconscious");

    // On the page: each entry under its key, the fallen one marked, the hurt one in the warning
    // colour.
    h.Char('c');
    ASSERT_TRUE(RosterUI->visible);
    for (int entry = 1; entry <= 4; ++entry) {
        const std::string row = GameHarness::Row(RosterPanel::EntryRow(entry));
        EXPECT_NE(row.find(entries[entry - 1].Key), std::string::npos) << row;
        EXPECT_NE(row.find(entries[entry - 1].Name), std::string::npos) << row;
        EXPECT_NE(row.find(entries[entry - 1].Where), std::string::npos) << row;
    }
    EXPECT_EQ(GameHarness::Row(RosterPanel::EntryRow(3))[5], '!');
    EXPECT_NE(GameHarness::Row(RosterPanel::EntryRow(2) + 2).find("Wounded, Blind"),
              std::string::npos);
    const TCOD_color_t ink = GameHarness::Fg(1, RosterPanel::EntryRow(2));
    EXPECT_EQ(ink.r, Yellow.r);
    EXPECT_EQ(ink.b, Yellow.b);

    // A member who dies leaves; the last one takes its key, as the orders keys do.
    hurt->die();
    entries = RosterEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].Member, buddy);
    EXPECT_EQ(entries[1].Key, "F3");
}

TEST_F(CrewAtHand, DoingWordsForEachRuleAndState) {
    CrewMember* member = Land(22, 20);
    CrewMember* patient = Land(23, 20);
    DemoUnit* monster = Spawn<DemoUnit>(TheMap, 30, 30);
    const std::string patientName = patient->Who->name;
    struct Case {
        AI* rule;
        GameObject* target;
        std::string words;
    } cases[] = {
        {nullptr, nullptr, "resting"},
        {member->FindRule<ExploreAI>(), nullptr, "exploring"},
        {member->FindRule<GotoAI>(), nullptr, "going to a point"},
        {member->FindRule<LeaderAI>(), ThePlayer, "following you"},
        {AddRule<PanicAI>(member, PanicPower), Shuttle, "panicking"},
        {member->FindRule<SkillAI>(), patient, "using a skill on " + patientName},
        {member->FindRule<SkillAI>(), monster, "using a skill on a monster"},
        {member->FindRule<TreasuresAI>(), nullptr, "picking up treasure"},
        {member->FindRule<CarryAI>(), patient, "going for " + patientName},
        {AddRule<ZombieAI>(member, 2000), patient, "hunting " + patientName},
    };
    for (const Case& c : cases) {
        member->CurRule = c.rule;
        member->SetTarget(c.target);
        EXPECT_EQ(DoingText(*member), c.words);
    }
    member->CurRule = member->FindRule<CarryAI>();
    member->Carried = {patient};
    EXPECT_EQ(DoingText(*member), "carrying " + patient->Who->name);
    member->Carried.push_back(ThePlayer);
    EXPECT_EQ(DoingText(*member), "carrying " + patient->Who->name + " and 1 more");
    member->Carried.clear();

    member->LieDown();
    EXPECT_EQ(DoingText(*member), "unconscious");
    member->die();
    EXPECT_EQ(DoingText(*member), "dead");
}

// Called back, a member is returning to the shuttle, shown as calmly as any other; one who panics
// is marked; neither is among those who can take orders. Each shows its skill in a word.
TEST_F(CrewAtHand, TheRecallsRunnersAreReturningAndPanicIsMarked) {
    CrewMember* called = Land(25, 20);
    CrewMember* afraid = Land(27, 20);
    CrewMember* free = Land(29, 20);
    for (CrewMember* member : {called, afraid, free}) member->Who->Class = Classes[0];
    h.Char('<');
    ASSERT_TRUE(AllPanic);
    free->Rules.erase(std::remove_if(free->Rules.begin(), free->Rules.end(),
                                     [](const auto& rule) {
                                         return dynamic_cast<PanicAI*>(rule.get()) != nullptr;
                                     }),
                      free->Rules.end());
    AddRule<PanicAI>(afraid, PanicPower); // the panic of fear, on top of the call back
    for (CrewMember* member : {called, afraid}) member->CurRule = member->FindRule<PanicAI>();
    free->CurRule = nullptr;
    const std::vector<RosterEntry> entries = RosterEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Doing, "returning to the shuttle");
    EXPECT_FALSE(entries[0].Alarm);
    EXPECT_EQ(entries[1].Doing, "panicking");
    EXPECT_TRUE(entries[1].Alarm);
    EXPECT_EQ(entries[2].Skill, Classes[0]->Skill().Word);
    h.Char('c');
    ASSERT_TRUE(RosterUI->visible);
    EXPECT_TRUE(GameHarness::ScreenHas("1 of 3 can take orders"));
    EXPECT_NE(GameHarness::Row(RosterPanel::EntryRow(1) + 1).find(Classes[0]->Skill().Word),
              std::string::npos);
    h.Key(TCODK_ESCAPE);
}

// F1 orders everyone who can take an order; the unconscious, and the player's character, are
// left as they were.
TEST_F(CrewAtHand, OrdersToTheWholeCrewSkipThoseWhoCannotTakeThem) {
    CrewMember* first = Land(22, 20);
    CrewMember* second = Land(24, 22);
    CrewMember* fallen = Land(18, 20);
    fallen->LieDown();
    for (CrewMember* member : {first, second, fallen}) member->Who->Like[PlayerGuy] = 30;
    const int32_t fallenExplore = Power(fallen, typeid(ExploreAI));
    const int32_t playerExplore = Power(ThePlayer, typeid(ExploreAI));

    h.Key(TCODK_F1);
    ASSERT_TRUE(OrdersUI->visible);
    EXPECT_EQ(Focused, OrdersUI);
    EXPECT_TRUE(GameHarness::ScreenHas(" Whole crew "));
    EXPECT_EQ(OrdersUI->Elements,
              (std::vector<std::string>{"Explore territory", "Go to point", "Follow me", "Cancel"}))
        << "PANIC is for one member at a time";
    // It opens on its first order, each order with a blank column inside the frame.
    EXPECT_EQ(OrdersUI->Selected(), 0);
    const Box& box = OrdersUI->Position;
    for (size_t i = 0; i < OrdersUI->Elements.size(); ++i) {
        const std::string row = GameHarness::Row(box.y + 2 + static_cast<int>(i));
        EXPECT_NE(row.substr(box.x + 2, box.width - 4).find(OrdersUI->Elements[i]),
                  std::string::npos)
            << row;
    }
    // Each order the whole crew can take, as each of them takes it from its own key.
    const std::tuple<OrderItem, const std::type_info*, const char*> orders[] = {
        {OrderItem::Explore, &typeid(ExploreAI), "explore"},
        {OrderItem::FollowMe, &typeid(LeaderAI), "follow"}};
    for (const auto& [item, rule, name] : orders) {
        SCOPED_TRACE(name);
        if (!OrdersUI->visible) h.Key(TCODK_F1);
        OrdersUI->SelectItem(OrdersUI->IndexOf(item));
        EXPECT_FALSE(OrdersUI->visible);
        for (CrewMember* member : {first, second}) {
            EXPECT_EQ(Power(member, *rule), 40);
            for (const std::type_info* other : {&typeid(ExploreAI), &typeid(LeaderAI)})
                if (other != rule) {
                    EXPECT_EQ(Power(member, *other), 0);
                }
        }
        EXPECT_EQ(Power(fallen, typeid(ExploreAI)), fallenExplore);
        EXPECT_EQ(Power(fallen, typeid(LeaderAI)), 0);
        EXPECT_EQ(Power(ThePlayer, typeid(ExploreAI)), playerExplore);
    }

    // Go to point left with Escape: nobody goes anywhere, and the crew keeps following.
    h.Key(TCODK_F1);
    OrdersUI->SelectItem(OrdersUI->IndexOf(OrderItem::GoToPoint));
    ASSERT_EQ(TheMap->TargetMode, TTargetMode::Go);
    h.Key(TCODK_RIGHT);
    h.Key(TCODK_ESCAPE);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
    for (CrewMember* member : {first, second}) {
        EXPECT_EQ(Power(member, typeid(LeaderAI)), 40);
        EXPECT_EQ(Power(member, typeid(GotoAI)), 0);
    }

    // Go to point: one pick sends them all there.
    h.Key(TCODK_F1);
    OrdersUI->SelectItem(OrdersUI->IndexOf(OrderItem::GoToPoint));
    ASSERT_EQ(TheMap->TargetMode, TTargetMode::Go);
    EXPECT_EQ(TheMap->SelX, ThePlayer->x);
    h.Key(TCODK_RIGHT);
    h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
    for (CrewMember* member : {first, second}) {
        EXPECT_EQ(Power(member, typeid(GotoAI)), 40);
        EXPECT_EQ(member->FindRule<GotoAI>()->Target->x, 21);
        EXPECT_EQ(member->FindRule<GotoAI>()->Target->y, 21);
    }
    EXPECT_EQ(Power(fallen, typeid(GotoAI)), 0);

    // The same line heads the roster, and Enter there opens the same menu.
    h.Char('c');
    ASSERT_TRUE(RosterUI->visible);
    EXPECT_NE(GameHarness::Row(RosterPanel::EntryRow(0)).find("Whole crew"), std::string::npos);
    h.Key(TCODK_ENTER);
    EXPECT_FALSE(RosterUI->visible);
    EXPECT_TRUE(OrdersUI->visible);
    EXPECT_TRUE(OrdersUI->WholeCrew);
}

TEST_F(CrewAtHand, AloneF1OrdersNobody) {
    h.Key(TCODK_F1);
    EXPECT_FALSE(OrdersUI->visible);
    EXPECT_EQ(Focused, nullptr);
}

// The roster's keys: c opens it, the list keys and the mouse pick, Enter or a click opens the
// picked member's orders exactly as its orders key does, c or Escape closes, and no time passes.
TEST_F(CrewAtHand, TheRosterPicksAndOpensOrdersWhileTimeStandsStill) {
    CrewMember* first = Land(22, 20);
    CrewMember* second = Land(24, 22);
    ThePlayer->Health[Will] = 10; // recovers one a frame, on every frame time may pass
    h.Char('c');
    ASSERT_TRUE(RosterUI->visible);
    EXPECT_EQ(Focused, RosterUI);
    const int32_t will = ThePlayer->Health[Will];
    const auto firstAt = std::make_pair(first->x, first->y);
    for (TCOD_keycode_t key : {TCODK_KP5, TCODK_RIGHT, TCODK_TAB}) h.Key(key);
    h.Char('x');
    h.Frames(5);
    EXPECT_EQ(ThePlayer->Health[Will], will);
    EXPECT_EQ(std::make_pair(first->x, first->y), firstAt);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);

    struct Case {
        std::vector<TCOD_key_t> keys;
        CrewMember* whom;
    } cases[] = {
        {{MakeKey(TCODK_DOWN), MakeKey(TCODK_ENTER)}, first},
        {{MakeKey(TCODK_DOWN), MakeKey(TCODK_DOWN), MakeKey(TCODK_SPACE)}, second},
        {{MakeKey(TCODK_CHAR, 'j'), MakeKey(TCODK_CHAR, 'j'), MakeKey(TCODK_CHAR, 'k'),
          MakeKey(TCODK_ENTER)},
         first},
        {{MakeKey(TCODK_UP), MakeKey(TCODK_ENTER)}, second},
        {{MakeKey(TCODK_F3)}, second},
    };
    for (const Case& c : cases) {
        OrdersUI->visible = false;
        Focused = nullptr;
        RosterUI->Picked = 0;
        h.Char('c');
        ASSERT_TRUE(RosterUI->visible);
        for (const TCOD_key_t& key : c.keys) h.Frame(key);
        EXPECT_FALSE(RosterUI->visible);
        ASSERT_TRUE(OrdersUI->visible);
        EXPECT_FALSE(OrdersUI->WholeCrew);
        EXPECT_EQ(OrdersUI->Whom.get(), c.whom);
        EXPECT_EQ(Focused, OrdersUI);
        EXPECT_EQ(OrdersUI->Selected(), -1);
    }
    OrdersUI->visible = false;
    Focused = nullptr;

    // The mouse: hovering picks, a click orders.
    h.Char('c');
    h.MouseMove(30, RosterPanel::EntryRow(2) + 1);
    EXPECT_EQ(RosterUI->Picked, 2);
    h.Click(40, RosterPanel::EntryRow(1));
    EXPECT_EQ(OrdersUI->Whom.get(), first);
    OrdersUI->visible = false;
    Focused = nullptr;

    for (TCOD_key_t close : {MakeKey(TCODK_ESCAPE), MakeKey(TCODK_CHAR, 'c')}) {
        h.Char('c');
        ASSERT_TRUE(RosterUI->visible);
        h.Frame(close);
        EXPECT_FALSE(RosterUI->visible);
        EXPECT_EQ(Focused, nullptr);
    }
    // Without the planet screen there is no roster.
    h.Char('c');
    PlanetUI->visible = false;
    h.Frame();
    EXPECT_FALSE(RosterUI->visible);
    EXPECT_EQ(Focused, nullptr);
}

// The gauges count to one scale of 100, whatever each member's ceiling: Phys 38 fills fewer
// cells than Phys 73, and each ceiling is marked where it falls.
TEST_F(CrewAtHand, TheRosterGaugesShareOneScaleWithTheCeilingMarked) {
    const struct {
        int32_t health, ceiling;
        int filled, mark;
    } cases[] = {
        {38, 40, 4, 3}, {73, 80, 7, 7}, {100, 100, 10, 9}, {0, 3, 0, 0}, {150, 150, 10, 9}};
    for (const auto& c : cases) {
        CrewMember* member = Land(22, 20);
        member->Health[Phys] = c.health;
        member->Who->MaxHealth[Phys] = c.ceiling;
    }
    h.Char('c');
    ASSERT_TRUE(RosterUI->visible);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE("Phys " + std::to_string(c.health) + " of " + std::to_string(c.ceiling));
        const int y = RosterPanel::EntryRow(static_cast<int>(i) + 1) + 1;
        const size_t label = GameHarness::Row(y).find("Phys");
        ASSERT_NE(label, std::string::npos) << GameHarness::Row(y);
        const int gauge = static_cast<int>(label) + 10;
        int filled = 0;
        for (int cell = 0; cell < 10; ++cell) {
            const TCOD_color_t bg = GameHarness::Bg(gauge + cell, y);
            filled += bg.b == Cyan.b && bg.g == Cyan.g && bg.r == Cyan.r;
        }
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(GameHarness::Row(y).substr(gauge, 10).find('|'), static_cast<size_t>(c.mark))
            << GameHarness::Row(y);
    }
}

// Crew members and the shuttle sharing the player's cell are drawn beneath it, and on bright
// ground its glyph turns dark.
TEST_F(CrewAtHand, ThePlayerIsDrawnAboveWhateverSharesItsCell) {
    Shuttle->Relocate(20, 20);
    Land(20, 20);
    Land(20, 20);
    const int sx = ScreenX(20), sy = ScreenY(20);
    h.Frame();
    EXPECT_EQ(ShownAt(20, 20), '@');
    EXPECT_TRUE(GameHarness::Fg(sx, sy).g == 255 && GameHarness::Fg(sx, sy).r == 255)
        << "white, not a comrade's green";

    for (int x = 18; x <= 22; ++x)
        for (int y = 18; y <= 22; ++y)
            TheMap->Tiles[x][y].Glyph.BGColor = TCOD_color_t{250, 240, 120};
    h.Frame();
    EXPECT_EQ(ShownAt(20, 20), '@');
    const TCOD_color_t ink = GameHarness::Fg(sx, sy);
    EXPECT_LT(ink.r + ink.g + ink.b, 100) << "dark ink on bright sand";
    EXPECT_EQ(GameHarness::Bg(sx, sy).r, 250) << "the ground keeps its own colour";

    const TCOD_color_t any = ReadableOn(White, TCOD_color_t{10, 10, 40});
    EXPECT_EQ(any.r, 255) << "white stays white on dark ground";
}

// Escape leaves every pick without acting and without time passing; a Go to point left so
// leaves the order the member had before the menu.
TEST_F(CrewAtHand, EscapeLeavesEveryPickWithoutActing) {
    CrewMember* mate = Land(22, 20);
    mate->Who->Like[PlayerGuy] = 30;
    mate->Order<LeaderAI>();
    auto* rock = Spawn<CustomGameObject>(TheMap, 20, 21, EmptyGlyph, "A rock");

    for (char key : {'x', 'a'}) {
        SCOPED_TRACE(key);
        TheMap->Selected = nullptr;
        h.Char(key);
        ASSERT_NE(TheMap->TargetMode, TTargetMode::None);
        const int32_t energy = ThePlayer->Energy;
        h.Key(TCODK_DOWN);
        h.Key(TCODK_ESCAPE);
        EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
        EXPECT_EQ(TheMap->Selected, nullptr) << "nothing looked at";
        EXPECT_EQ(ThePlayer->exhausted, 0) << "no skill used";
        EXPECT_EQ(ThePlayer->Energy, energy);
        EXPECT_EQ(ThePlayer->x, 20);
        EXPECT_EQ(ThePlayer->y, 20);
    }
    (void)rock;

    h.Key(TCODK_F2);
    OrdersUI->SelectItem(OrdersUI->IndexOf(OrderItem::GoToPoint));
    ASSERT_EQ(TheMap->TargetMode, TTargetMode::Go);
    EXPECT_EQ(Power(mate, typeid(GotoAI)), 40);
    h.Key(TCODK_ESCAPE);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
    EXPECT_EQ(Power(mate, typeid(GotoAI)), 0);
    EXPECT_EQ(Power(mate, typeid(LeaderAI)), 40);
    EXPECT_EQ(Power(mate, typeid(ExploreAI)), 0);
}

// The look card: Escape closes it, a click on it closes it without a step, and a look at bare
// ground says what the ground is.
// A look at a cell several objects share names each of them, whichever the look picked.
TEST_F(CrewAtHand, TheLookCardNamesEveryObjectOnASharedCell) {
    CrewMember* member = Land(21, 20); // on the shuttle's cell
    Spawn<NormalLoot>(TheMap, 21, 20);
    TheMap->Risk = 20;
    Spawn<DemoTrap>(TheMap, 21, 20); // hidden: never named
    h.Char('x');
    h.Key(TCODK_RIGHT);
    h.Key(TCODK_ENTER);
    ASSERT_NE(TheMap->Selected, nullptr);
    h.Frame();
    for (const std::string& name :
         {std::string("This is your shuttle"), member->Who->name, std::string("vessari devices")})
        EXPECT_TRUE(GameHarness::ScreenHas(name)) << name << "\n" << GameHarness::Screen();
    EXPECT_TRUE(GameHarness::ScreenHas("Also here:"));
    // Alone on its cell, an object's card is its description alone.
    CloseCard();
    auto* rock = Spawn<CustomGameObject>(TheMap, 25, 25, EmptyGlyph, "A rock");
    TheMap->Selected = rock;
    h.Frame();
    EXPECT_TRUE(GameHarness::ScreenHas("A rock"));
    EXPECT_FALSE(GameHarness::ScreenHas("Also here:"));
}

TEST_F(CrewAtHand, TheLookCardClosesOnEscapeOrAClickAndNeverWalks) {
    auto* rock = Spawn<CustomGameObject>(TheMap, 21, 21, EmptyGlyph, "A rock");
    TheMap->Selected = rock;
    h.Frame();
    ASSERT_NE(CardShown().find("A rock"), std::string::npos) << CardShown();
    h.Key(TCODK_ESCAPE);
    EXPECT_EQ(TheMap->Selected, nullptr);
    h.Frame();
    EXPECT_FALSE(GameHarness::ScreenHas("A rock"));

    // The card's cells lie over map cells the player could walk to.
    TheMap->Selected = rock;
    h.Frame();
    h.Click(5, 7);
    EXPECT_EQ(TheMap->Selected, nullptr);
    EXPECT_EQ(ThePlayer->Target(), nullptr);
    h.Frames(3);
    EXPECT_EQ(ThePlayer->x, 20);
    EXPECT_EQ(ThePlayer->y, 20);

    // Bare ground the crew has seen, and ruins.
    h.Char('x');
    h.Key(TCODK_UP);
    h.Key(TCODK_ENTER);
    EXPECT_EQ(TheMap->Selected, nullptr);
    h.Frame();
    EXPECT_NE(CardShown().find("Ground"), std::string::npos) << CardShown();
    h.Click(5, 7);
    h.Frame();
    EXPECT_FALSE(GameHarness::ScreenHas("Ground"));
    PlaceNewTile(TheMap, 20, 19, true, false, VaultWallGlyph, Peak);
    TheMap->Tiles[20][19].vaulted = true;
    TheMap->Tiles[20][19].explored = true;
    h.Char('x');
    h.Key(TCODK_UP);
    h.Key(TCODK_ENTER);
    h.Frame();
    EXPECT_NE(CardShown().find("Ruin wall"), std::string::npos) << CardShown();
    // A hidden trap is no object to a look: its cell reads as bare ground.
    h.Click(5, 7);
    TheMap->Risk = 20;
    Spawn<DemoTrap>(TheMap, 19, 20);
    h.Char('x');
    h.Key(TCODK_LEFT);
    h.Key(TCODK_ENTER);
    h.Frame();
    EXPECT_NE(CardShown().find("Ground"), std::string::npos) << CardShown();
    // With a pick pending, a click under the card is the pick.
    h.Char('x');
    h.Click(5, 7);
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
    EXPECT_EQ(TheMap->SelX, 2);
    CloseCard();

    // A look at a cell nobody has seen tells nothing.
    ASSERT_FALSE(TheMap->Tiles[40][20].explored);
    h.Char('x');
    h.Click(ScreenX(40), ScreenY(20));
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
    h.Frame();
    EXPECT_FALSE(GameHarness::ScreenHas("Ruin wall"));
    EXPECT_FALSE(GameHarness::ScreenHas("Ground"));
}

// The field manual on the planet names the crew keys and Escape.
TEST_F(CrewAtHand, TheHelpListsTheCrewKeysAndEscape) {
    h.Char('?');
    ASSERT_TRUE(HelpUI->visible);
    for (const char* text : {"c crew roster", "F1 orders all", "F2..F12", "Escape"})
        EXPECT_TRUE(GameHarness::ScreenHas(text)) << text;
}

} // namespace
