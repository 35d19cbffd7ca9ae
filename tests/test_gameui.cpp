// The station screens piece by piece: the help file's parsing and loading, the help panel's grip on
// the keyboard, the win screen's drifting colour, the screens' layouts, the pop-up lists' selection
// rules and the quick days spent waiting for a flight.
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "crewui.h"
#include "datafile.h"
#include "elements.h"
#include "expedition.h"
#include "flights.h"
#include "game.h"
#include "gameobjects.h"
#include "gameui.h"
#include "glyph.h"
#include "main.h"
#include "manuals.h"
#include "map.h"
#include "meta.h"
#include "ordersui.h"
#include "people.h"
#include "planetui.h"
#include "profession.h"
#include "ui.h"

namespace {

using namespace std::chrono;

bool Same(TCOD_color_t a, TCOD_color_t b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string Show(TCOD_color_t c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

constexpr TCOD_color_t kGray{128, 128, 128};
constexpr TCOD_color_t kYellow{255, 255, 0};
constexpr TCOD_color_t kCyan{0, 255, 255};
constexpr TCOD_color_t kBlack{0, 0, 0};

// --- the help text ---

TEST(ParseHelpText, RemovesExactlyOneFinalLineBreak) {
    struct Case {
        std::string bytes, text;
    };
    const std::vector<Case> cases = {
        {"keys", "keys"},
        {"keys\n", "keys"},
        {"keys\r\n", "keys"},
        {"keys\n\n", "keys\n"}, // a second break stays: an empty last line
        {"keys\r\n\r\n", "keys\n"},
        {"a\r\nb\n", "a\nb"}, // the label would draw a CR as a glyph
        {"\n", ""},
        {"", ""},
        {"\xEF\xBB\xBFkeys\n", "keys"},
        // Tabs stop every eight columns, counted afresh on each line.
        {"a\tb\n\tc\tdefghijk\tl", "a       b\n        c       defghijk        l"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("input \"" + c.bytes + "\"");
        EXPECT_EQ(ParseHelpText(c.bytes, "help.txt"), c.text);
    }
}

// The page neither scrolls nor widens: a manual past its 79 columns (tabs expanded, "%%" shown
// as one) or its 32 rows is refused with the first line that does not fit.
TEST(ParseHelpText, RefusesAManualThatDoesNotFitItsPage) {
    const std::string full(79, 'x'), rows = [] {
        std::string text;
        for (int i = 0; i < 32; ++i) text += "row\n";
        return text;
    }();
    struct Case {
        std::string bytes, error; // empty: accepted
    };
    const std::vector<Case> cases = {
        {full + "\n" + rows.substr(4), ""},
        {rows + "\n\n", ""}, // empty last lines show nothing
        {"100%% sure" + std::string(70, 'x'), ""},
        {"keys\n" + full + "x",
         "help.txt:2: line too wide for the help page: 80 columns with its tabs expanded, the "
         "page shows 79"},
        {"\t\t\t\t\t\t\t\t\tx", ""}, // 73 columns
        {"\t\t\t\t\t\t\t\t\t\tx", "help.txt:1: line too wide for the help page: 81"},
        {"a\n" + std::string(4 << 20, '\t'), "help.txt:2: line too wide for the help page: "},
        {rows + "one more", "help.txt:33: too many lines for the help page: 33, the page shows 32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 100));
        try {
            ParseHelpText(c.bytes, "help.txt");
            EXPECT_EQ(c.error, "");
        } catch (const DataError& error) {
            EXPECT_FALSE(c.error.empty()) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
}

// The label draws one glyph a byte, so anything but printable ASCII, tabs and line ends is
// refused where it stands.
TEST(ParseHelpText, RefusesWhatTheFontCannotShowNamingLineAndColumn) {
    struct Case {
        std::string bytes, where;
    };
    const std::vector<Case> cases = {
        {"\xFF", "help.txt:1:1: byte 0xFF (not UTF-8)"},
        {"Keys:\n\xFF\xFE broken \xC3\n", "help.txt:2:1: byte 0xFF"},
        {"one\ntwo\nthree \xC3", "help.txt:3:7: byte 0xC3 (not UTF-8)"},
        {"ok\n\xC0\xAF\n", "help.txt:2:1: byte 0xC0"},     // overlong slash
        {"ok\n\xED\xA0\x80\n", "help.txt:2:1: byte 0xED"}, // a surrogate
        {"Caf\xC3\xA9 \xE2\x86\x90\xE2\x86\x92", "help.txt:1:4: character U+00E9"},
        {"keys\xE2\x80\xA8", "help.txt:1:5: character U+2028"},
        {"keys\r", "help.txt:1:5: carriage return without a line feed"},
        {"keys\n\r", "help.txt:2:1: carriage return without a line feed"},
        {"keys\x01", "help.txt:1:5: control character 0x01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("expected " + c.where);
        try {
            ParseHelpText(c.bytes, "help.txt");
            ADD_FAILURE() << "accepted";
        } catch (const DataError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind(c.where, 0), 0u) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// Runs a test in an empty scratch directory, so LoadManuals reads the test's own help.txt.
class HelpFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home = std::filesystem::current_path();
        scratch =
            std::filesystem::temp_directory_path() /
            ("korvalis-help-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        std::filesystem::current_path(scratch);
        if (!MainCon) MainCon = TCOD_console_new(SCREEN_WIDTH, SCREEN_HEIGHT);
        Focused = nullptr;
        WriteFile("stationhelp.txt", "station keys\n");
    }
    void TearDown() override {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(scratch);
        Focused = nullptr;
    }
    static void Write(const std::string& bytes) { WriteFile("help.txt", bytes); }
    static void WriteFile(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string Failure() {
        try {
            LoadManuals();
        } catch (const DataError& error) {
            return error.what();
        }
        return "";
    }
    std::filesystem::path home, scratch;
};

TEST_F(HelpFileTest, MissingFileIsADataErrorNamingIt) {
    const std::string message = Failure();
    EXPECT_EQ(message.rfind("help.txt: ", 0), 0u) << message;
}

TEST_F(HelpFileTest, InvalidUtf8StopsStartUp) {
    Write("Keys:\n\xFF\xFE broken \xC3\n");
    const std::string message = Failure();
    EXPECT_EQ(message.rfind("help.txt:2:1: ", 0), 0u) << message;
}

// The station's manual is read and refused as the planet's is, naming its own file.
TEST_F(HelpFileTest, TheStationManualIsCheckedAsTheHelpIs) {
    Write("planet keys\n");
    std::filesystem::remove("stationhelp.txt");
    EXPECT_EQ(Failure().rfind("stationhelp.txt: ", 0), 0u) << Failure();
    WriteFile("stationhelp.txt", "Bar:\n\xFF\xFE broken \xC3\n");
    EXPECT_EQ(Failure().rfind("stationhelp.txt:2:1: ", 0), 0u) << Failure();
    WriteFile("stationhelp.txt", "bar\tkeys\r\n");
    LoadManuals();
    auto help = InitHelpUI();
    auto* panel = dynamic_cast<HelpPanel*>(help.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->StationText, "bar     keys");
    EXPECT_EQ(panel->PlanetText, "planet keys");
}

TEST_F(HelpFileTest, ScreenShowsTheTextWithoutItsFinalBreakAndStartsHidden) {
    Write("first line\nsecond 100%% sure\r\n");
    LoadManuals();
    auto help = InitHelpUI();
    EXPECT_EQ(HelpUI, help.get());
    EXPECT_FALSE(help->visible);
    ASSERT_EQ(help->Children.size(), 1u);
    auto* label = dynamic_cast<UILabel*>(help->Children[0].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "first line\nsecond 100%% sure");
    EXPECT_TRUE(label->LeftAligned);

    help->visible = true;
    help->render(0, 0);
    EXPECT_EQ(ConsoleRow(MainCon, 0).substr(0, 12), " first line ");
    EXPECT_EQ(ConsoleRow(MainCon, 1).substr(0, 18), " second 100% sure ");
    EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, 1, 0), TCOD_white));
    EXPECT_TRUE(Same(TCOD_console_get_char_background(MainCon, 79, 39), kBlack));
}

// The game's own help file (in the working directory beside the game): ASCII, because the console
// draws bytes; short enough for the text buffer; every line whole on screen above the log. The
// station's manual alike.
void ExpectTheHelpFits(const std::string& file);
TEST(HelpData, FitsTheScreenAboveTheLog) {
    for (const char* file : {"help.txt", "stationhelp.txt"}) {
        SCOPED_TRACE(file);
        ExpectTheHelpFits(file);
    }
}

void ExpectTheHelpFits(const std::string& file) {
    const std::string text = ParseHelpText(ReadWholeFile("./" + file), file);
    EXPECT_LE(text.size(), 999u);
    for (unsigned char c : text) EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << int(c);
    const auto lines = SplitLines(text, false);
    EXPECT_LE(lines.size(), 32u);
    for (const auto& line : lines) EXPECT_LE(line.size(), 79u) << line;

    if (!MainCon) MainCon = TCOD_console_new(SCREEN_WIDTH, SCREEN_HEIGHT);
    LoadManuals();
    auto help = InitHelpUI();
    auto* panel = dynamic_cast<HelpPanel*>(help.get());
    panel->Page->Text = file == "help.txt" ? panel->PlanetText : panel->StationText;
    help->visible = true;
    help->render(0, 0);
    for (size_t y = 0; y < lines.size(); ++y)
        EXPECT_EQ(ConsoleRow(MainCon, static_cast<int>(y)).substr(1, lines[y].size()), lines[y]);
}

// Short enough that a favourite psychologist's line, "*" + name + "(psychologist)", shows whole in
// the buddies list's 25 columns.
TEST(NameData, ManyShortFullNamesOfEachSex) {
    LoadGameData();
    size_t longestProfession = 0;
    for (const Profession* c : Classes)
        longestProfession = std::max(longestProfession, c->name().size());
    for (const char* file : {"./mennames.dat", "./womennames.dat"}) {
        SCOPED_TRACE(file);
        const auto names = ParseNames(ReadWholeFile(file), file);
        EXPECT_GE(names.size(), 60u);
        for (const auto& name : names) {
            EXPECT_NE(name.find(' '), std::string::npos) << "no surname: " << name;
            for (unsigned char c : name) EXPECT_TRUE(c >= 32 && c < 127) << name;
            EXPECT_LE(1 + name.size() + 2 + longestProfession, 25u) << name;
        }
    }
}

// --- help panel and win screen in the built game ---

TEST(HelpPanel, FirstKeyClosesTheHelpAndGoesNoFurther) {
    GameHarness h(11);
    h.Frame();
    auto* menu = dynamic_cast<UIList*>(MenuUI->Children[1].get());
    ASSERT_NE(menu, nullptr);
    HelpUI->visible = true;
    Focused = HelpUI;

    h.Frames(3); // frames without a key leave the help open
    EXPECT_TRUE(HelpUI->visible);
    h.MouseMove(38, 13); // "Quit" of the start menu beneath: the help takes the mouse too
    h.Click(38, 13);
    EXPECT_EQ(menu->Selected(), 0);
    EXPECT_FALSE(QuitFlag);
    EXPECT_TRUE(HelpUI->visible);

    h.Key(TCODK_DOWN);
    EXPECT_FALSE(HelpUI->visible);
    EXPECT_EQ(Focused, nullptr);
    EXPECT_EQ(menu->Selected(), 0) << "the closing key reached the start menu";
    h.Key(TCODK_DOWN);
    EXPECT_EQ(menu->Selected(), 1);
}

TEST(HelpPanel, ConsumesEveryRecordEvenUnpressed) {
    HelpPanel help;
    Focused = &help;
    TCOD_key_t none = NoKey();
    EXPECT_TRUE(help.process_key(none));
    EXPECT_TRUE(help.visible);
    EXPECT_EQ(Focused, &help);
    EXPECT_TRUE(help.process_key(MakeKey(TCODK_CHAR, 'q')));
    EXPECT_FALSE(help.visible);
    EXPECT_EQ(Focused, nullptr);
}

// "?" opens the help on the station's screens too, but never from inside a pop-up list (whose
// keys are its own) nor beneath the win screen's dollars.
TEST(StationHelp, QuestionMarkOpensTheHelpWhereNoPopUpHoldsTheKeys) {
    GameHarness h(12);
    auto help = [&] {
        h.Char('?');
        const bool opened = HelpUI->visible && Focused == HelpUI;
        if (opened) h.Key(TCODK_ESCAPE);
        return opened;
    };
    EXPECT_TRUE(help()) << "start menu";
    EXPECT_TRUE(MenuUI->visible);
    h.Key(TCODK_ENTER); // "New game"
    ASSERT_TRUE(BarUI->visible);
    EXPECT_TRUE(help()) << "bar";
    h.Char('?');
    EXPECT_TRUE(GameHarness::ScreenHas("KORVALIS STATION MANUAL")) << "the station's manual";
    h.Key(TCODK_ESCAPE);
    EXPECT_FALSE(HelpUI->visible);
    EXPECT_TRUE(BarUI->visible);

    for (int i = 0; i < 3; ++i) h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // "Check flights"
    ASSERT_EQ(Focused, Flights);
    EXPECT_FALSE(help()) << "flights list";
    EXPECT_EQ(Focused, Flights);
    h.Key(TCODK_HOME);
    h.Key(TCODK_ENTER); // "<<<back"
    ASSERT_EQ(Focused, nullptr);

    SelectCrew->visible = true;
    BarUI->visible = false;
    EXPECT_TRUE(help()) << "crew selection";
    SelectCrew->visible = false;
    BarUI->visible = true;

    WinUI->visible = true;
    EXPECT_FALSE(help()) << "win screen";
}

// Every symbol the planet's map can show is named in the help's legend: the glyphs are read from
// the game's own objects and tiles, so a new look without a word in the help shows up here.
TEST(HelpData, TheLegendNamesEverySymbolOfTheMap) {
    SeedRandom(12);
    const std::string text = ParseHelpText(ReadWholeFile("./help.txt"), "help.txt");
    const auto lines = SplitLines(text, false);
    auto named = [&](const std::string& symbol, const std::string& word) {
        for (const auto& line : lines) {
            const size_t at = symbol.empty() ? 0 : line.find(symbol);
            if (at != std::string::npos && line.find(word, at + symbol.size()) != std::string::npos)
                return true;
        }
        return false;
    };
    auto glyph = [](unsigned char c) { return std::string(1, static_cast<char>(c)); };
    auto terrain = [&](int kind) {
        Tile tile;
        tile.generate(kind);
        return glyph(tile.Glyph.c);
    };
    struct Case {
        std::string symbol, word;
    };
    const Case cases[] = {
        {glyph(PlayerGlyph.c), "you"},
        {glyph(PlayerGlyph.c), "crew"},
        {"%", "unconscious"},
        {"Z", "zombie"},
        {"A..Y", "monster"},
        {glyph(LootGlyph.c), "treasure"},
        {glyph(NiceLoot::Items[0]), "treasure"},
        {"^", "trap"},
        {glyph(FumesGlyph.c), "fume"},
        {"", "shuttle"},
        {terrain(Ground), "ground"},
        {terrain(Sand), "sand"},
        {terrain(Water), "water"},
        {terrain(Tree), "trees"},
        {"", "peaks"},
        {glyph(VaultFloorGlyph.c), "ruins"},
        {"Phys", "0"},
        {"Psy", "0"},
        {"Will", "0"},
        {"knocked out", "dead"},
        {"", "1 000 000"},
        {"vi keys", "h j k l"},
        {"Home", "PgUp"},
        {"Ctrl+P", "messages"},
    };
    for (const Case& c : cases) EXPECT_TRUE(named(c.symbol, c.word)) << c.symbol << " " << c.word;
}

TEST(WinText, DollarsEverywhereInAColourDriftingWithinRange) {
    const uint32_t seed = 20280927;
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeedRandom(seed);
    if (!MainCon) MainCon = TCOD_console_new(SCREEN_WIDTH, SCREEN_HEIGHT);
    WinText win;
    EXPECT_TRUE(Same(win.Color, TCOD_white));
    TCOD_color_t last = win.Color;
    int changes = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        win.render(0, 0);
        const TCOD_color_t now = win.Color;
        // uint8_t cannot leave 0..255, but a wrap-around would jump: 250 + 30 must not become 24.
        for (auto [was, is] : {std::pair{last.r, now.r}, {last.g, now.g}, {last.b, now.b}})
            ASSERT_LE(std::abs(int(is) - int(was)), 30) << "frame " << frame;
        if (!Same(now, last)) ++changes;
        last = now;
        if (frame % 500 == 0) {
            for (int y = 0; y < SCREEN_HEIGHT; ++y)
                ASSERT_EQ(ConsoleRow(MainCon, y), std::string(80, '$')) << "row " << y;
            EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, 79, 39), now));
            EXPECT_TRUE(Same(TCOD_console_get_char_background(MainCon, 0, 0), kBlack));
        }
    }
    EXPECT_GT(changes, 1900);
}

TEST(WinScreen, StartsHiddenAndTakesNoInput) {
    auto screen = InitWinUI();
    EXPECT_EQ(WinUI, screen.get());
    EXPECT_FALSE(screen->visible);
    screen->visible = true;
    EXPECT_FALSE(screen->process_key(MakeKey(TCODK_ENTER)));
    EXPECT_FALSE(screen->process_mouse(10, 10, MouseEvent::Left));
}

// --- layouts ---

struct Patch {
    const char* what;
    int x0, y0, x1, y1; // corners, inclusive
    TCOD_color_t bg;
};

void ExpectPatches(const std::vector<Patch>& patches) {
    for (const auto& p : patches)
        for (auto [x, y] : {std::pair{p.x0, p.y0}, {p.x1, p.y0}, {p.x0, p.y1}, {p.x1, p.y1}})
            EXPECT_TRUE(Same(GameHarness::Bg(x, y), p.bg))
                << p.what << " at " << x << "," << y << " is " << Show(GameHarness::Bg(x, y));
}

TEST(Layout, StartMenu) {
    GameHarness h(1);
    h.Frame();
    ExpectPatches({{"title", 27, 1, 50, 2, kYellow},
                   {"left of the title", 26, 1, 26, 2, kBlack},
                   {"below the title", 27, 3, 50, 3, kBlack},
                   {"menu", 29, 10, 48, 19, kBlack},
                   {"screen", 0, 0, 79, 31, kBlack}});
    EXPECT_NE(h.Row(1).find("Korvalis"), std::string::npos);
    EXPECT_NE(h.Row(2).substr(27, 24).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(TCOD_console_get_char(MainCon, 29, 10), 218); // the menu's frame corner
    EXPECT_EQ(TCOD_console_get_char(MainCon, 48, 19), 217);
    EXPECT_NE(h.Row(10).find("Start Menu"), std::string::npos);
    EXPECT_EQ(h.Row(12).substr(30, 18), "     New game     ") << "centred between the borders";
    EXPECT_NE(h.Row(13).find("Quit"), std::string::npos);
    EXPECT_TRUE(Same(h.Fg(29 + 10, 1), kBlack));
}

TEST(Layout, BarAndItsPopups) {
    GameHarness h(2);
    h.Key(TCODK_ENTER);
    ExpectPatches({{"date", 1, 2, 27, 4, kGray},
                   {"cash", 1, 6, 27, 8, kGray},
                   {"you", 36, 2, 62, 12, kGray},
                   {"right of the date", 28, 2, 28, 4, kBlack},
                   {"right of the cash", 28, 6, 28, 8, kBlack},
                   {"right of you", 63, 2, 63, 12, kBlack},
                   {"below you", 36, 13, 62, 13, kBlack}});
    // The title sits between the corners of the top border.
    EXPECT_EQ(TCOD_console_get_char(MainCon, 0, 10), 218);
    EXPECT_EQ(TCOD_console_get_char(MainCon, 23, 10), 191);
    EXPECT_EQ(h.Row(10).substr(1, 22), " Welcome to Quorvane! ");
    EXPECT_EQ(h.Row(3).find("Now: 2028-Sep-27 07:00:22"), 2u) << "the date on one row";
    const std::vector<std::string> items = {"Drink in a bar", "Wander aimlessly", "Sleep",
                                            "Check flights",  "Buddies list",     "Quit"};
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_NE(h.Row(12 + int(i)).substr(0, 24).find(items[i]), std::string::npos) << items[i];
    EXPECT_EQ(h.Row(2).substr(36, 7), " You:  ") << "left-aligned from column 37";
    EXPECT_EQ(h.Row(3).substr(37, 9), "Name: You");
    EXPECT_TRUE(Same(h.Fg(4, 3), TCOD_white)) << "the N of Now";

    // The buddy card lies right of the list and below the player's own card, sized to its text;
    // the bar menu, the date and the cash stay in view.
    Buddies->Selected(1);
    Buddies->visible = true;
    h.Frame();
    const Box& list = Buddies->Position;
    const Box& card = Buddies->BuddyInfo->Position;
    EXPECT_EQ(list.x, 25) << "right of the bar menu";
    EXPECT_EQ(std::pair(card.x, card.y), std::pair(list.x + list.width + 1, 13));
    EXPECT_EQ(card.width, TextWidth(Buddies->BuddyInfo->Text) + 2);
    EXPECT_EQ(card.height, TextHeight(Buddies->BuddyInfo->Text));
    EXPECT_LE(card.x + card.width, 80);
    ExpectPatches(
        {{"buddy card", card.x, card.y, card.x + card.width - 1, card.y + card.height - 1, kCyan},
         {"buddies list", list.x + 1, 13, list.x + list.width - 2, 27, kBlack},
         {"cash", 1, 6, 27, 8, kGray}});
    EXPECT_EQ(TCOD_console_get_char(MainCon, list.x, 12), 218);
    EXPECT_EQ(TCOD_console_get_char(MainCon, list.x + list.width - 1, 28), 217);
    EXPECT_EQ(h.Row(14).substr(list.x + 1, 7), "<<<back") << "left-aligned";
    EXPECT_NE(h.Row(10).substr(0, 24).find("Welcome to Quorvane!"), std::string::npos);

    // The actions open below the card, clear of the list, and end above the log.
    BuddyActions->visible = true;
    h.Frame();
    const Box& actions = BuddyActions->Position;
    EXPECT_GT(actions.x, list.x + list.width - 1);
    EXPECT_GT(actions.y, card.y + card.height - 1);
    EXPECT_EQ(actions.x + actions.width, 80);
    EXPECT_EQ(actions.y + actions.height - 1, 31) << "its bottom ends above the log";
    EXPECT_EQ(TCOD_console_get_char(MainCon, actions.x, actions.y), 218);
    EXPECT_NE(h.Row(actions.y + 2).find("Make a favorite"), std::string::npos);
    EXPECT_NE(h.Row(actions.y + 6).find("Cancel"), std::string::npos) << "all five in view";
    BuddyActions->visible = false;
    Buddies->visible = false;

    // The flight card is as wide as its "(in …)" line: it lies left of the flights list, below
    // the bar menu.
    Flights->Selected(1);
    Flights->visible = true;
    h.Frame();
    const Box& flights = Flights->Position;
    const Box& flightCard = Flights->FlightInfo->Position;
    EXPECT_EQ(flightCard.width, TextWidth(AllFlights[0]->FullDesc()) + 2);
    EXPECT_EQ(flightCard.x + flightCard.width, flights.x - 1);
    EXPECT_EQ(flightCard.y, 21);
    ExpectPatches({{"flight card", flightCard.x, flightCard.y, flightCard.x + flightCard.width - 1,
                    flightCard.y + flightCard.height - 1, kCyan},
                   {"flights list", flights.x + 1, 13, flights.x + flights.width - 2, 27, kBlack},
                   {"cash", 1, 6, 27, 8, kGray}});
    EXPECT_EQ(TCOD_console_get_char(MainCon, flights.x + flights.width - 1, 12), 191);
    EXPECT_NE(h.Row(12).find("Available ships:"), std::string::npos);
    EXPECT_NE(h.Row(15).find(Flights->Elements[1]), std::string::npos);
}

// Every menu of the game in the four list colours, written out here: pale yellow text on black,
// the selected item black on cyan. The crew selection's lists colour their text by the keyboard.
TEST(Layout, EveryMenuWearsTheListColours) {
    GameHarness h(3);
    h.Frame();
    const TCOD_color_t paleYellow{255, 255, 150}, black{0, 0, 0}, cyan{0, 255, 255};
    // On screen: the start menu's frame and "Quit", and its selected "New game".
    EXPECT_TRUE(Same(h.Fg(29, 10), paleYellow)) << Show(h.Fg(29, 10));
    EXPECT_TRUE(Same(h.Bg(29, 10), black)) << Show(h.Bg(29, 10));
    const int quit = static_cast<int>(h.Row(13).find("Quit"));
    EXPECT_TRUE(Same(h.Fg(quit, 13), paleYellow)) << Show(h.Fg(quit, 13));
    EXPECT_TRUE(Same(h.Bg(quit, 13), black)) << Show(h.Bg(quit, 13));
    const int newGame = static_cast<int>(h.Row(12).find("New game"));
    EXPECT_TRUE(Same(h.Fg(newGame, 12), black)) << Show(h.Fg(newGame, 12));
    EXPECT_TRUE(Same(h.Bg(newGame, 12), cyan)) << Show(h.Bg(newGame, 12));

    struct Menu {
        const char* what;
        const UIList* list;
    };
    const Menu menus[] = {
        {"start menu", dynamic_cast<UIList*>(MenuUI->Children[1].get())},
        {"bar menu", dynamic_cast<UIList*>(BarUI->Children[1].get())},
        {"buddies", Buddies},
        {"buddy actions", BuddyActions},
        {"flights", Flights},
        {"orders", OrdersUI},
    };
    for (const Menu& m : menus) {
        SCOPED_TRACE(m.what);
        ASSERT_NE(m.list, nullptr);
        EXPECT_TRUE(Same(m.list->Color, paleYellow)) << Show(m.list->Color);
        EXPECT_TRUE(Same(m.list->BGColor, black)) << Show(m.list->BGColor);
        EXPECT_TRUE(Same(m.list->SelColor, black)) << Show(m.list->SelColor);
        EXPECT_TRUE(Same(m.list->SelBGColor, cyan)) << Show(m.list->SelBGColor);
    }
    SelectCrew->render(0, 0);
    // Only the list with the keys wears the full highlight; the others' is dimmed.
    for (const UIList* list : SelectCrew->Lists) {
        const bool keys = list == SelectCrew->KeyLock;
        const TCOD_color_t text = keys ? TCOD_color_t{255, 255, 255} : kGray;
        EXPECT_TRUE(Same(list->Color, text)) << Show(list->Color);
        EXPECT_TRUE(Same(list->BGColor, black)) << Show(list->BGColor);
        EXPECT_EQ(Same(list->SelColor, black), keys) << Show(list->SelColor);
        EXPECT_EQ(Same(list->SelBGColor, cyan), keys) << Show(list->SelBGColor);
    }
}

// --- the pop-up lists ---

class StationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SeedRandom(seed);
        LoadGameData();
        BuildScreens();
        NewGame();
        BarUI->visible = true;
        MenuUI->visible = false;
    }
    void TearDown() override { Focused = nullptr; }
    const uint32_t seed = 4242;
    testing::ScopedTrace trace{__FILE__, __LINE__, "seed " + std::to_string(seed)};
};

TEST_F(StationTest, StaleSelectionsFallBackToNothing) {
    while (AllPeople.size() < 5) NewPerson();
    Buddies->visible = true;
    Buddies->Rebuild();
    Buddies->render(0, 0);
    const int people = static_cast<int>(Buddies->People.size());
    ASSERT_EQ(people, static_cast<int>(AllPeople.size()) - 1);
    struct Case {
        int selected, after;
        bool card;
    };
    for (Case c : {Case{people, people, true}, Case{people + 1, -1, false}, Case{-1, -1, false},
                   Case{0, 0, false}, Case{1, 1, true}}) {
        SCOPED_TRACE("selected " + std::to_string(c.selected));
        Buddies->FSelected = c.selected;
        Buddies->Rebuild();
        Buddies->render(0, 0);
        EXPECT_EQ(Buddies->Selected(), c.after);
        EXPECT_EQ(Buddies->BuddyInfo->Text.empty(), !c.card);
        if (c.card) {
            EXPECT_EQ(Buddies->BuddyInfo->Text, Buddies->People[c.after - 1]->FullDesc());
        }
    }

    // A forgotten person leaves the list when it is rebuilt, and a highlight past the end clears.
    Buddies->Selected(people);
    Buddies->People.back()->dead = true;
    Buddies->Rebuild();
    Buddies->render(0, 0);
    EXPECT_EQ(static_cast<int>(Buddies->People.size()), people - 1);
    EXPECT_EQ(Buddies->Selected(), -1);
    EXPECT_TRUE(Buddies->BuddyInfo->Text.empty());
}

TEST_F(StationTest, BuddyListSkipsTheDeadAndThePlayer) {
    while (AllPeople.size() < 5) NewPerson();
    AllPeople[1]->dead = true;
    Buddies->Rebuild();
    Buddies->render(0, 0);
    ASSERT_EQ(Buddies->Elements.size(), Buddies->People.size() + 1);
    EXPECT_EQ(Buddies->Elements[0], "<<<back");
    for (size_t i = 0; i < Buddies->People.size(); ++i) {
        EXPECT_FALSE(Buddies->People[i]->dead);
        EXPECT_NE(Buddies->People[i], PlayerGuy);
        EXPECT_EQ(Buddies->Elements[i + 1], Buddies->People[i]->desc());
    }
    EXPECT_EQ(Buddies->People.size(), AllPeople.size() - 2);
}

// Each flight's entry tells its departure, in the list's own order.
TEST_F(StationTest, TheFlightsListTellsEachDepartureInItsOrder) {
    while (AllFlights.size() < 4) NewFlight();
    Flights->render(0, 0);
    ASSERT_EQ(Flights->Elements.size(), AllFlights.size() + 1);
    EXPECT_EQ(Flights->Elements[0], "<<<back");
    for (size_t i = 0; i < AllFlights.size(); ++i) {
        const std::string date = DateText(AllFlights[i]->Liftoff);
        EXPECT_EQ(Flights->Elements[i + 1],
                  AllFlights[i]->desc() + "  " + date.substr(5, 6) + " " + date.substr(12, 5));
    }
}

TEST_F(StationTest, ActionsMenuNamesThePronoun) {
    Man* someone = AllPeople[0] == PlayerGuy ? AllPeople[1] : AllPeople[0];
    BuddyActions->Person = someone;
    BuddyActions->render(0, 0);
    const std::string pronoun = someone->Sex == int(TSex::Woman) ? "her" : "him";
    EXPECT_EQ(BuddyActions->Elements,
              (std::vector<std::string>{"Make a favorite", "Go with " + pronoun + " to a bar",
                                        "Ask about other people", "Forget " + pronoun, "Cancel"}));
}

TEST_F(StationTest, ChoosingAFlightPassesQuickDaysUntilLiftoff) {
    struct Case {
        const char* what;
        seconds until;
        int quickDays;
    };
    const std::vector<Case> cases = {
        {"3 days 5 hours", days(3) + hours(5), 2},
        {"later today", hours(5), 0},
        {"to the second", seconds(0), 0},
        {"one day", days(1), 0},
        {"two days", days(2), 1},
        {"nine days", days(9), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same start twice: once through the flights list, once by hand with the expected
        // number of quick days. Every quick day draws from the generator, so a wrong count shows.
        auto start = [&] {
            SeedRandom(seed);
            ResetExpedition();
            NewGame();
            Crew = {AllPeople[1]};
            AllFlights[0]->Liftoff = Day + c.until;
            BarUI->visible = true;
            Flights->visible = true;
            Focused = Flights;
            return AllFlights[0];
        };
        const auto flight = start();
        Flights->SelectItem(1);
        AnswerYes();
        const auto day = Day;
        const size_t flights = AllFlights.size();
        const uint32_t next = Rng()();
        EXPECT_EQ(Day, flight->Liftoff);
        EXPECT_FALSE(BarUI->visible);
        EXPECT_FALSE(Flights->visible);
        EXPECT_EQ(Focused, nullptr);
        ASSERT_NE(SelectCrew, nullptr);
        EXPECT_TRUE(SelectCrew->visible);
        EXPECT_EQ(SelectCrew->MyFlight, flight);
        EXPECT_TRUE(Crew.empty());
        SelectCrew->visible = false;

        const auto again = start();
        for (int i = 0; i < c.quickDays; ++i) OneDay(true);
        Day = again->Liftoff;
        EXPECT_EQ(Day, day);
        EXPECT_EQ(AllFlights.size(), flights);
        EXPECT_EQ(Rng()(), next) << "a different number of quick days passed";
    }
}

// The flights that left while the player waited for the chosen one: cancelling the crew
// selection leaves the player on the station, so they leave without the player as on any day;
// launching takes the player away, so they vanish as on the return, without a word or a cost.
TEST_F(StationTest, FlightsThatLeftDuringTheWaitAreSettledWhenTheCrewSelectionEnds) {
    struct Case {
        const char* what;
        int action; // the action list's item: 0 launches, 1 cancels
        bool told;
    };
    for (const Case c : {Case{"cancel", 1, true}, Case{"launch", 0, false}}) {
        SCOPED_TRACE(c.what);
        SeedRandom(seed);
        ResetExpedition();
        NewGame();
        while (AllFlights.size() < 3) NewFlight();
        const auto early = AllFlights[0];
        const auto chosen = AllFlights[1];
        const auto later = AllFlights[2];
        early->Liftoff = Day + days(2);
        chosen->Liftoff = Day + days(5);
        later->Liftoff = Day + days(8);
        const int32_t will = PlayerGuy->MaxHealth[Will];
        Messages().Lines.clear();
        Flights->visible = true;
        Focused = Flights;
        Flights->SelectItem(2);
        AnswerYes();
        ASSERT_EQ(Day, chosen->Liftoff);
        ASSERT_TRUE(SelectCrew->visible);
        EXPECT_TRUE(Messages().Lines.empty()) << "nothing leaves while the crew is chosen";
        EXPECT_EQ(PlayerGuy->MaxHealth[Will], will);

        // Whatever flights the quick days added, those already gone are settled now.
        std::vector<std::string> gone;
        for (const auto& flight : AllFlights)
            if (flight->Liftoff < Day)
                gone.push_back(flight->desc() + " was launched (without you)");
        ASSERT_FALSE(gone.empty());
        SelectCrew->OnSelItem(ListID::Action, c.action);
        EXPECT_EQ(std::count_if(AllFlights.begin(), AllFlights.end(),
                                [](const auto& flight) { return flight->Liftoff < Day; }),
                  0)
            << "a departed flight must not stay on offer to turn the calendar back";
        EXPECT_EQ(std::count(AllFlights.begin(), AllFlights.end(), chosen), 1);
        EXPECT_EQ(std::count(AllFlights.begin(), AllFlights.end(), later), 1);
        if (c.told) {
            EXPECT_EQ(Messages().Lines, gone);
            EXPECT_EQ(PlayerGuy->MaxHealth[Will], will - static_cast<int32_t>(gone.size()));
        } else {
            EXPECT_TRUE(Messages().Lines.empty()) << Messages().Lines.front();
            EXPECT_EQ(PlayerGuy->MaxHealth[Will], will);
        }
        SelectCrew->visible = false;
        PlanetUI->visible = false;
    }
}

// One drink in three meets somebody new. The calendar is held at the morning, so that no day's
// step runs between the drinks.
TEST_F(StationTest, AboutOneDrinkInThreeMeetsANewBuddy) {
    auto* bar = dynamic_cast<UIList*>(BarUI->Children[1].get());
    ASSERT_NE(bar, nullptr);
    money = 1000000000;
    const auto morning = Day;
    const int drinks = 1500;
    int met = 0;
    for (int i = 0; i < drinks; ++i) {
        Day = morning;
        const size_t before = AllPeople.size();
        bar->SelectItem(0);
        met += static_cast<int>(AllPeople.size() - before);
    }
    EXPECT_NEAR(met, drinks / 3, 70);
}

TEST_F(StationTest, BackOrNothingClosesAList) {
    for (UIList* list : {static_cast<UIList*>(Flights), static_cast<UIList*>(Buddies)}) {
        for (int i : {-1, 0}) {
            list->visible = true;
            Focused = list;
            list->SelectItem(i);
            EXPECT_FALSE(list->visible);
            EXPECT_EQ(Focused, nullptr);
        }
    }
    EXPECT_TRUE(BarUI->visible);
}

} // namespace
