// Widgets drawn into an off-screen console and read back as text and colours: labels, lists, the
// log, the text rule, and how panels hand out input and focus.
#include "harness.h"
#include "logui.h"
#include "main.h"
#include "messages.h"
#include "palette.h"
#include "ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The two colours differ in every channel (200 against 0, 10 against 0, 10 against 90), so Same
// tells ink from paper even if a widget swaps only part of them.
constexpr TCOD_color_t kInk{200, 10, 10};
constexpr TCOD_color_t kPaper{0, 0, 90};

bool Same(TCOD_color_t a, TCOD_color_t b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Every widget draws into MainCon; each test gets a fresh one and the previous one back after.
class WidgetTest : public ::testing::Test {
  protected:
    // Widgets read MainCon when they draw, so it has to be replaced before a test renders
    // anything. Focused is a global as well: a pointer left over from another test would draw this
    // test's events to a widget that is gone.
    void SetUp() override {
        saved = MainCon;
        MainCon = TCOD_console_new(SCREEN_WIDTH, SCREEN_HEIGHT);
        Focused = nullptr;
    }
    // The test console is deleted while MainCon still points at it; restoring first would delete
    // the caller's console and leak this one. Widgets are locals of the test body and already
    // destroyed here, so Focused is cleared rather than left pointing at one of them.
    void TearDown() override {
        TCOD_console_delete(MainCon);
        MainCon = saved;
        Focused = nullptr;
    }
    static std::string Row(int y) { return ConsoleRow(MainCon, y); }
    // Row gives one character per column, so x is both the column and the string index. A run past
    // the right edge comes back shorter than n, and an x beyond the row's end throws.
    static std::string Cells(int x, int y, int n) { return Row(y).substr(x, n); }
    // Covers the whole console with a marker character. After a render, a cell still holding it
    // was not touched, while a blank means the widget cleared it.
    static void Fill(char c) {
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x) TCOD_console_set_char(MainCon, x, y, c);
    }
    TCOD_console_t saved = nullptr;
};

// A list whose activations can be checked: SelectItem only notes the index it is given, so the
// order and number of activations, and an index of -1, stay visible to the test. Items are named
// after their index, which lets a drawn "item6" prove which item landed on a row.
class RecordingList : public UIList {
  public:
    std::vector<int> Activated;
    RecordingList(int ax, int ay, int w, int h, int items, std::string label = "")
        : UIList(ax, ay, w, h, LISTCOLOR, LISTBGCOLOR, SELCOLOR, SELBGCOLOR, std::move(label)) {
        for (int i = 0; i < items; ++i) Elements.push_back("item" + std::to_string(i));
    }
    void SelectItem(int i) override { Activated.push_back(i); }
};

TEST(BoxTest, RightAndBottomEdgesAreExclusive) {
    // The box starts at 2,5 and is 25 by 25, so it covers columns 2 to 26 and rows 5 to 29; 2 + 25
    // = 27 and 5 + 25 = 30 are the first ones outside.
    const Box box{2, 5, 25, 25};
    EXPECT_TRUE(box.inside(2, 5));
    EXPECT_TRUE(box.inside(26, 29));
    EXPECT_FALSE(box.inside(27, 5));
    EXPECT_FALSE(box.inside(2, 30));
    EXPECT_FALSE(box.inside(1, 5));
}

// --- the text rule ---

TEST_F(WidgetTest, DoubledPercentShowsOnceAndNothingElseIsAFormat) {
    EXPECT_STREQ(MytoStringz("Risk: 50%%"), "Risk: 50%");
    // Pairs are taken from the left: the first two signs become one and the third, having no
    // partner, stays, which makes two.
    EXPECT_STREQ(MytoStringz("%%%"), "%%");
    EXPECT_STREQ(MytoStringz("100% sure"), "100% sure");
    // The same rule holds for a drawn label. Only the "%%" shrinks, so 14 characters become 13
    // cells, and "%s", "%n" and "%d" must come out as typed instead of fetching arguments that
    // nobody passed.
    UILabel name(0, 0, 40, 1, "Dr %s %n %d%%x", kInk, kPaper);
    name.LeftAligned = true;
    name.render(0, 0);
    EXPECT_EQ(Cells(1, 0, 13), "Dr %s %n %d%x");
}

TEST_F(WidgetTest, LongTextsAreDrawnWhole) {
    // Ten characters are added at a time until 1200 is reached, so there are 120 words of nine
    // letters, 1080 letters in all. Counting letters rather than comparing rows keeps the test
    // independent of where the lines wrap.
    std::string words;
    while (words.size() < 1200) words += "abcdefghi ";
    EXPECT_EQ(std::string(MytoStringz(words)).size(), words.size());
    UILabel help(0, 0, 79, 40, words, kInk, kPaper);
    help.LeftAligned = true;
    help.render(0, 0);
    int letters = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (char c : Row(y)) letters += c >= 'a' && c <= 'i';
    EXPECT_EQ(letters, 1080);
}

TEST_F(WidgetTest, ControlBytesShowAsTheirGlyphsAndSetNoColour) {
    // libtcod's printing would read byte 6 and the three after it as a colour: "AB\x06CDEFG"
    // showed as "ABFG" in the colour "CDE".
    UILabel name(0, 0, 20, 1,
                 std::string("AB\x06"
                             "CDEFG\x01\x08%%"),
                 kInk, kPaper);
    name.LeftAligned = true;
    name.render(0, 0);
    // The literal is split after \x06 because C, D, E and F are hex digits and would otherwise be
    // read as part of the escape. The text fills eleven cells: eight up to G, the two control
    // bytes, and one for the doubled percent sign.
    const std::string expected = std::string("AB\x06"
                                             "CDEFG\x01\x08%");
    EXPECT_EQ(Cells(1, 0, 11), expected);
    for (int x = 1; x < 11; ++x) {
        EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, x, 0), kInk)) << "column " << x;
        EXPECT_TRUE(Same(TCOD_console_get_char_background(MainCon, x, 0), kPaper))
            << "column " << x;
    }
    // Nothing of it stays in force for the next text.
    UILabel next(0, 1, 20, 1, "next", kPaper, kInk);
    next.render(0, 0);
    // Centred in 20 columns, the four letters start at column 10 - 4 / 2 = 8. This label has its
    // colours swapped, so its foreground must be kPaper; a colour leaking from the label above
    // would show here.
    EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, 8, 1), kPaper));
}

// --- the layout check ---

TEST_F(WidgetTest, LayoutCheckCountsEachTextThatDoesNotFitItsBox) {
    // One label per case, drawn in a w by h box. A left-aligned text gives up its first column, so
    // ten letters need a width of 11, while a centred text may use all ten columns.
    struct Case {
        const char* what;
        int w, h;
        bool left;
        Wrapping wrapping;
        std::string text;
        bool fits;
    };
    // Each "does not fit" has its own cause. "abcde fghij" in six columns breaks at the space into
    // two rows of five, fine for height 2 but one row too many for height 1. "abcdefghij" in six
    // columns has no space to break at, so it counts as an overflow although two rows would hold
    // its 6 + 4 letters. Blank rows that fall off the bottom carry no text and do not count.
    const std::vector<Case> cases = {
        {"exactly as wide, left", 11, 1, true, Wrapping::Forbidden, "abcdefghij", true},
        {"one too wide, left: spills past the box", 10, 1, true, Wrapping::Forbidden, "abcdefghij",
         false},
        {"exactly as wide, centred", 10, 1, false, Wrapping::Forbidden, "abcdefghij", true},
        {"odd text in an even box", 10, 1, false, Wrapping::Forbidden, "abcdefghi", true},
        {"a %% pair counts as one cell", 10, 1, false, Wrapping::Forbidden, "abcdefghi%%", true},
        {"a wrap where none may be", 10, 3, false, Wrapping::Forbidden, "abcde fghij", false},
        {"a wrap that fits the height", 6, 2, false, Wrapping::Allowed, "abcde fghij", true},
        {"a wrap past the height", 6, 1, false, Wrapping::Allowed, "abcde fghij", false},
        {"a word broken in two", 6, 2, false, Wrapping::Allowed, "abcdefghij", false},
        {"blank rows past the bottom lose nothing", 6, 1, false, Wrapping::Allowed, "ab\n\n", true},
        {"lines past the bottom", 6, 2, true, Wrapping::Allowed, "a\nb\nc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters are shared by all widgets and add up over renders, so they are cleared for
        // each case; otherwise one misfit would also fail the cases after it.
        LayoutCheck::Reset();
        Fill('x');
        UILabel label(10, 10, c.w, c.h, c.text, kInk, kPaper);
        label.Name = "probe";
        label.LeftAligned = c.left;
        label.TextWrapping = c.wrapping;
        label.render(0, 0);
        // A misfit counts once per render, however many cells are lost, and is filed under the
        // widget's Name. A label that fits must leave no entry under its name at all.
        EXPECT_EQ(LayoutCheck::Overflows(), c.fits ? 0 : 1);
        EXPECT_EQ(LayoutCheck::OverflowsByWidget().count("probe"), c.fits ? 0u : 1u);
        // Rows 9 to 10 + h run from just above the box to just below it, and columns 9 and 10 + w
        // are its neighbours on each side. They must keep their marker even for texts that are too
        // long: the overflow is counted and cut, not drawn.
        for (int y = 9; y <= 10 + c.h; ++y) {
            EXPECT_EQ(Cells(9, y, 1), "x") << "left of the box, row " << y;
            EXPECT_EQ(Cells(10 + c.w, y, 1), "x") << "right of the box, row " << y;
        }
        EXPECT_EQ(Cells(10, 10 + c.h, c.w), std::string(c.w, 'x')) << "below the box";
    }
}

TEST_F(WidgetTest, LayoutCheckCountsCutListItemsAndTitles) {
    LayoutCheck::Reset();
    // A width of 14 leaves 12 columns between the borders. "twelve chars" fills them exactly and
    // "thirteen char" needs 13. The title is drawn with a space on each side, so the ten letters
    // of "Title fits" also take exactly 12.
    RecordingList list(0, 0, 14, 6, 0, "Title fits");
    list.Name = "list";
    list.Elements = {"twelve chars", "thirteen char"};
    list.render(0, 0);
    EXPECT_EQ(Cells(1, 0, 12), " Title fits ");
    EXPECT_EQ(LayoutCheck::Overflows(), 1) << "the second item is one too wide";
    EXPECT_EQ(TCOD_console_get_char(MainCon, 13, 3), 0x2502) << "the right border stays";

    // Reset again, so that the single overflow below can only come from the title: 14 characters
    // and two spaces make 16, four more than there is room for between the corners.
    LayoutCheck::Reset();
    list.Label = "Title too long";
    list.Elements = {};
    list.render(0, 0);
    EXPECT_EQ(LayoutCheck::Overflows(), 1);
    EXPECT_EQ(TCOD_console_get_char(MainCon, 0, 0), 0xDA) << "the corners stay";
    EXPECT_EQ(TCOD_console_get_char(MainCon, 13, 0), 0xBF);
}

TEST_F(WidgetTest, LayoutCheckNamesWidgetsDrawnOverAnotherWidgetsText) {
    LayoutCheck::Reset();
    LayoutCheck::BeginFrame();
    // Centred in its ten columns, "under" occupies columns 3 to 7. The box of "over" starts at
    // column 4 and clears everything from there to 13, while "beside" starts at column 20 and
    // touches neither.
    UILabel under(0, 0, 10, 1, "under", kInk, kPaper), over(4, 0, 10, 1, "over", kInk, kPaper),
        beside(20, 0, 10, 1, "beside", kInk, kPaper);
    under.Name = "under";
    over.Name = "over";
    beside.Name = "beside";
    under.render(0, 0);
    beside.render(0, 0);
    over.render(0, 0);
    // This is a reference to the live record, so the check after the second frame sees whatever
    // was added since. The key gives the covered widget first and the one drawn over it second;
    // the value counts cells that held text, not the six columns by which the boxes overlap.
    const auto& covered = LayoutCheck::Covered();
    ASSERT_EQ(covered.size(), 1u);
    EXPECT_EQ(covered.begin()->first, (std::pair<std::string, std::string>{"under", "over"}));
    EXPECT_EQ(covered.begin()->second, 4) << "\"nder\" of \"under\", columns 4 to 7";
    // BeginFrame forgets who owns which cell but keeps the counts. Without that, redrawing "under"
    // over columns 0 to 9 would be reported as covering the first three letters of "over", left at
    // columns 7 to 10 by the frame before.
    LayoutCheck::BeginFrame();
    under.render(0, 0);
    EXPECT_EQ(covered.begin()->second, 4) << "a new frame starts with nobody's cells";
}

// --- labels ---

TEST_F(WidgetTest, CentredLabelsStartOnTheirRowByHeight) {
    // A one-line text starts at 3 + height / 2: row 3 for height 1, 4 for height 3, 21 for height
    // 36. The two-line text fills its box of height 2 and so starts on the top row.
    struct Case {
        int height;
        std::string text;
        int firstRow;
    };
    for (const Case& c :
         {Case{1, "abc", 3}, Case{2, "abc\ndef", 3}, Case{3, "abc", 4}, Case{36, "abc", 21}}) {
        Fill('x');
        UILabel label(10, 3, 20, c.height, c.text, kInk, kPaper);
        label.render(0, 0);
        SCOPED_TRACE("height " + std::to_string(c.height));
        // Centred on column 10 + 20 / 2 = 20.
        EXPECT_EQ(Cells(19, c.firstRow, 3), "abc");
        EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, 19, c.firstRow), kInk));
        if (c.height == 2) {
            EXPECT_EQ(Cells(19, 4, 3), "def");
        }
        // The last row of the box lost its marker even where no text is drawn, and column 29 = 10
        // + 20 - 1, the last one, has the paper colour: the whole box is painted, not just the
        // letters.
        EXPECT_EQ(Cells(10, 3 + c.height - 1, 1), " ") << "box cleared";
        EXPECT_TRUE(Same(TCOD_console_get_char_background(MainCon, 29, 3 + c.height - 1), kPaper));
        EXPECT_EQ(Cells(9, 3, 1), "x") << "nothing left of the box";
    }
}

TEST_F(WidgetTest, FullScreenLabelStartsAtItsMiddleRow) {
    UILabel label(0, 0, 80, 40, "middle", kInk, kPaper);
    label.render(0, 0);
    // Row 40 / 2 = 20, column 40 - 6 / 2 = 37.
    EXPECT_EQ(Cells(37, 20, 6), "middle");
    EXPECT_EQ(Row(19), std::string(80, ' '));
}

TEST_F(WidgetTest, LeftAlignedLabelStartsOneColumnIn) {
    UILabel label(5, 2, 10, 2, "left", kInk, kPaper);
    label.LeftAligned = true;
    // The arguments are the parent's offset and are added to the label's own place: column 5 + 1 =
    // 6, row 2 + 1 = 3. The blank at column 6 is the one-column indent.
    label.render(1, 1);
    EXPECT_EQ(Cells(6, 3, 6), " left ");
}

TEST_F(WidgetTest, HidingLabelWithEmptyTextLeavesTheCells) {
    std::string text;
    // The text comes from a function that is asked at each render, so changing the captured string
    // is enough to change the label. While it is empty the box is not even cleared. "shown" then
    // starts at column 5 - 5 / 2 = 3, and the x at column 10 lies just outside.
    UICustomHidingLabel label(
        0, 0, 10, 1, [&] { return text; }, kInk, kPaper);
    Fill('x');
    label.render(0, 0);
    EXPECT_EQ(Row(0), std::string(80, 'x'));
    text = "shown";
    label.render(0, 0);
    EXPECT_EQ(Cells(0, 0, 11), "   shown  x");
}

// --- lists ---

TCOD_key_t Key(TCOD_keycode_t vk) { return MakeKey(vk); }

TEST_F(WidgetTest, EndShowsTheLastItemsOfATallList) {
    RecordingList list(2, 5, 25, 17, 20, "Buddies");
    // Three of the 17 rows hold no items: the two borders and the empty row under the title. With
    // 14 rows for 20 items, the last full view starts at item 6, on row 5 + 2 = 7, and ends with
    // item 19 on row 20.
    EXPECT_EQ(list.VisItems(), 14);
    EXPECT_TRUE(list.process_key(Key(TCODK_END)));
    EXPECT_EQ(list.Selected(), 19);
    EXPECT_EQ(list.Scroll, 6);
    list.render(0, 0);
    EXPECT_NE(Row(5).find(" Buddies "), std::string::npos);
    EXPECT_EQ(Cells(3, 6, 23), std::string(23, ' ')) << "row under the border stays empty";
    // Items centred between the borders (columns 3 to 25), on column 3 + 23 / 2 = 14.
    EXPECT_EQ(Cells(12, 7, 5), "item6");
    EXPECT_EQ(Cells(11, 20, 6), "item19");
    EXPECT_EQ(TCOD_console_get_char(MainCon, 2, 21), 0xC0) << "bottom-left corner";
    // Column 3 lies left of the centred text, so this shows that the selection bar spans the full
    // inner width. The row above must keep the normal colours.
    EXPECT_TRUE(Same(TCOD_console_get_char_background(MainCon, 3, 20), SELBGCOLOR));
    EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, 11, 20), SELCOLOR));
    EXPECT_TRUE(Same(TCOD_console_get_char_background(MainCon, 3, 19), LISTBGCOLOR));
    EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, 12, 19), LISTCOLOR));
}

TEST_F(WidgetTest, ListKeysMoveTheSelectionAndScrollItIntoView) {
    struct Step {
        TCOD_keycode_t key;
        int selected, scroll;
    };
    RecordingList list(0, 0, 25, 17, 20);
    // The steps build on each other, so their order matters. Paging moves by the 14 visible rows
    // and stops at the ends: 0, 14, then 28 cut to 19. Single steps wrap: Down from 19 gives 0, Up
    // from 0 gives 19. The scroll moves only as far as needed; selecting 14 needs 14 - 14 + 1 = 1,
    // and 13 is then still in view. Keypad digits act like the keys they share.
    const Step steps[] = {
        {TCODK_PAGEDOWN, 14, 1}, {TCODK_PAGEDOWN, 19, 6}, {TCODK_DOWN, 0, 0}, {TCODK_UP, 19, 6},
        {TCODK_PAGEUP, 5, 5},    {TCODK_KP9, 0, 0},       {TCODK_KP3, 14, 1}, {TCODK_KP8, 13, 1},
        {TCODK_KP2, 14, 1},      {TCODK_KP7, 0, 0},       {TCODK_KP1, 19, 6}, {TCODK_HOME, 0, 0},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(list.process_key(Key(s.key)));
        EXPECT_EQ(list.Selected(), s.selected) << "key " << s.key;
        EXPECT_EQ(list.Scroll, s.scroll) << "key " << s.key;
    }
    EXPECT_TRUE(list.Activated.empty());
}

TEST_F(WidgetTest, ListActivatesOnEnterAndSpaceOnly) {
    RecordingList list(0, 0, 25, 17, 20);
    list.Selected(4);
    EXPECT_TRUE(list.process_key(Key(TCODK_ENTER)));
    EXPECT_TRUE(list.process_key(Key(TCODK_SPACE)));
    EXPECT_FALSE(list.process_key(Key(TCODK_KPENTER)));
    EXPECT_FALSE(list.process_key(MakeKey(TCODK_CHAR, 'a')));
    // The same key that moves the selection on a press must be ignored when it is let go, or each
    // stroke would count twice.
    TCOD_key_t released = Key(TCODK_DOWN);
    released.pressed = false;
    EXPECT_FALSE(list.process_key(released));
    EXPECT_FALSE(list.process_key(NoKey()));
    EXPECT_EQ(list.Activated, (std::vector<int>{4, 4}));
    EXPECT_EQ(list.Selected(), 4);
}

TEST_F(WidgetTest, HoveringTheFirstRowScrollsUpOneItemPerEvent) {
    RecordingList list(2, 5, 25, 17, 20);
    // Selecting 16 scrolls until it is the last row shown, 16 - 14 + 1 = 3. Row 7 is the first
    // item row: hovering there selects the item under the pointer and moves the view up by one,
    // taking the selection along, until the top is reached.
    list.Selected(16);
    ASSERT_EQ(list.Scroll, 3);
    for (int expected : {2, 1, 0, 0}) {
        EXPECT_TRUE(list.process_mouse(10, 7, MouseEvent::Over));
        EXPECT_EQ(list.Scroll, expected);
        EXPECT_EQ(list.Selected(), expected);
    }
    EXPECT_TRUE(list.Activated.empty()) << "hovering never activates";
}

TEST_F(WidgetTest, HoveringTheBottomBorderScrollsDownOne) {
    RecordingList list(2, 5, 25, 17, 20);
    // Row 21 is the bottom border and maps to item 21 - 7 = 14, one past the visible 0 to 13. It
    // becomes the selection, and bringing it into view scrolls to 1.
    EXPECT_TRUE(list.process_mouse(10, 5 + 16, MouseEvent::Over));
    EXPECT_EQ(list.Selected(), 14);
    EXPECT_EQ(list.Scroll, 1);
    EXPECT_FALSE(list.process_mouse(10, 5 + 17, MouseEvent::Over)) << "below the box";
}

// The row just below the box (one past the bottom border) is no item, but resting there scrolls
// down one item per event, while the view's first item is below count - V - 2.
TEST_F(WidgetTest, TheRowBelowTheBoxScrollsDownTwoShortOfTheEnd) {
    RecordingList list(2, 5, 25, 17, 20);
    const int below = 5 + 17;
    // With 20 items and 14 rows the limit is 20 - 14 - 2 = 4, so the fifth event changes nothing.
    // Each event also returns false although the first four moved the view, so the return value
    // does not tell whether a list has scrolled.
    for (int expected : {1, 2, 3, 4, 4}) {
        EXPECT_FALSE(list.process_mouse(10, below, MouseEvent::Over));
        EXPECT_EQ(list.Scroll, expected);
    }
    EXPECT_EQ(list.Selected(), 0) << "nothing there to select";
    EXPECT_TRUE(list.Activated.empty());
    // With fewer items than rows the row below the last item scrolls nothing.
    RecordingList few(2, 5, 25, 17, 3);
    EXPECT_FALSE(few.process_mouse(10, 5 + 2 + 3, MouseEvent::Over));
    EXPECT_EQ(few.Scroll, 0);
}

// The scroll correction, step by step: first no blank rows past the last item, then the
// selection brought into view from above and from below, never above the top.
TEST_F(WidgetTest, ScrollCorrectionKeepsTheViewFullAndTheSelectionInIt) {
    struct Case {
        int items, scroll, selected, expected;
    };
    const Case cases[] = {
        {20, 10, 12, 6}, // past the end: pulled back to the last full view
        {20, 10, 3, 3},  // then up to the selection
        {20, 0, 19, 6},  // down until the selection is the last row shown
        {20, 0, 14, 1},  //
        {20, 0, 13, 0},  // already the last row shown
        {20, 5, 10, 5},  // in view: left alone
        {20, 3, -1, 0},  // nothing selected: back to the top
        {5, 2, 4, 0},    // a short list never scrolls
        {0, 1, -1, 0},   // nor an empty one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items, scroll " + std::to_string(c.scroll) +
                     ", selected " + std::to_string(c.selected));
        RecordingList list(0, 0, 25, 17, c.items);
        // Scroll and FSelected are set directly because Selected(i) corrects the scroll itself, so
        // states such as a view past the end could not be built through it. For 20 items, scroll
        // 10 and selection 3, the view is first pulled back to 20 - 14 = 6 and then up to 3.
        list.Scroll = c.scroll;
        list.FSelected = c.selected;
        list.CheckScroll();
        EXPECT_EQ(list.Scroll, c.expected);
    }
}

TEST_F(WidgetTest, ClicksSelectAndOnlyLeftActivates) {
    RecordingList list(2, 5, 25, 17, 3);
    // Items start at row 7, so row 8 is item 1 and row 9 is item 2. Column 25 is the last one
    // inside the right border at 26.
    EXPECT_TRUE(list.process_mouse(3, 8, MouseEvent::Right));
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_TRUE(list.Activated.empty());
    EXPECT_TRUE(list.process_mouse(25, 9, MouseEvent::Left));
    EXPECT_EQ(list.Activated, std::vector<int>{2});
    // Frame columns, the empty row under the title, and rows without an item are not taken.
    for (auto [x, y] : {std::pair{2, 8}, std::pair{26, 8}, std::pair{10, 6}, std::pair{10, 10},
                        std::pair{10, 15}}) {
        EXPECT_FALSE(list.process_mouse(x, y, MouseEvent::Left)) << x << "," << y;
    }
    EXPECT_EQ(list.Activated, std::vector<int>{2});
}

TEST_F(WidgetTest, EmptyListAndNothingSelectedStayInRange) {
    RecordingList empty(0, 0, 20, 10, 0, "");
    empty.render(0, 0);
    EXPECT_EQ(TCOD_console_get_char(MainCon, 0, 0), 0xDA) << "top-left corner";
    EXPECT_EQ(TCOD_console_get_char(MainCon, 10, 0), 0x2500) << "no title in the border";
    EXPECT_FALSE(empty.process_mouse(5, 2, MouseEvent::Left));
    // Down comes twice because the first press may leave the selection at either allowed value,
    // and the second has to cope with that too. With no items, 0 is the highest value a key may
    // leave behind, and the view must not move.
    for (TCOD_keycode_t key : {TCODK_DOWN, TCODK_DOWN, TCODK_UP, TCODK_PAGEDOWN, TCODK_END}) {
        empty.process_key(Key(key));
        EXPECT_GE(empty.Selected(), -1);
        EXPECT_LE(empty.Selected(), 0);
        EXPECT_EQ(empty.Scroll, 0);
    }

    RecordingList list(0, 0, 25, 17, 20);
    list.process_key(Key(TCODK_END));
    list.Selected(-1);
    EXPECT_EQ(list.Scroll, 0) << "nothing selected returns to the top";
    list.render(0, 0);
    EXPECT_TRUE(Same(TCOD_console_get_char_background(MainCon, 1, 2), LISTBGCOLOR));
    // Enter passes the selection on unchecked, so SelectItem is called with -1 when nothing is
    // selected; an override must be ready for that before it uses the index.
    list.process_key(Key(TCODK_ENTER));
    EXPECT_EQ(list.Activated, std::vector<int>{-1});
    list.process_key(Key(TCODK_UP));
    EXPECT_EQ(list.Selected(), 19) << "Up from nothing wraps to the last item";
    list.Selected(-1);
    list.process_key(Key(TCODK_DOWN));
    EXPECT_EQ(list.Selected(), 0);
}

// --- the log ---

TEST_F(WidgetTest, LogKeepsTheSixNewestMessages) {
    // Messages() is shared by all tests, so each log test empties it first. The window object only
    // draws; the lines live in the shared log.
    Messages().Clear();
    UILog log(0, 32, 79, 8, kInk, kPaper);
    EXPECT_EQ(LOG, &log);
    // The doubled percent sign is stored as it was added and becomes a single one only when the
    // line is drawn. Seven messages for six places push out the first.
    for (int i = 1; i <= 7; ++i) Messages().Add("message " + std::to_string(i) + " at 5%%");
    ASSERT_EQ(Messages().Lines.size(), 6u);
    EXPECT_EQ(Messages().Lines.front(), "message 2 at 5%%");
    log.render(0, 0);
    EXPECT_NE(Row(32).find(" Log window "), std::string::npos);
    EXPECT_EQ(Cells(1, 33, 15), "message 2 at 5%");
    EXPECT_EQ(Cells(1, 38, 15), "message 7 at 5%");
    EXPECT_EQ(TCOD_console_get_char(MainCon, 0, 39), 0xC0);
}

TEST_F(WidgetTest, LogShowsTheNewestMessageWholeWhenOlderOnesAreLong) {
    Messages().Clear();
    UILog log(0, 32, 79, 8, kInk, kPaper);
    LayoutCheck::Reset();
    // Each message comes to 130 characters: ten to start, 19 times " words" to pass 120, and six
    // for the ending. That is more than the 77 columns between the borders and less than twice as
    // many, so it takes two rows. The ending proves that the second row was drawn.
    auto message = [](int i) {
        std::string text = "message " + std::to_string(i) + ":";
        while (text.size() < 120) text += " words";
        return text + " end " + std::to_string(i);
    };
    for (int i = 1; i <= 6; ++i) Messages().Add(message(i));
    log.render(0, 0);
    // Each takes two rows: the three newest fill the six, oldest first, the newest at the bottom.
    EXPECT_EQ(Cells(1, 33, 10), "message 4:");
    EXPECT_EQ(Cells(1, 37, 10), "message 6:");
    EXPECT_NE(Row(38).find("end 6"), std::string::npos);
    EXPECT_EQ(LayoutCheck::Overflows(), 0);

    // The short line needs one row and messages 5 and 6 need four. Message 4 would bring that to
    // seven, so it is left out whole instead of losing its first row, and the last row stays
    // empty.
    Messages().Add("short 7");
    log.render(0, 0);
    EXPECT_EQ(Cells(1, 33, 10), "message 5:") << "an older message gives way whole";
    EXPECT_EQ(Cells(1, 37, 7), "short 7");

    // At least 77 * 7 characters cannot fit into six rows of 77, so even the newest message alone
    // has to be cut at the bottom.
    std::string huge;
    while (huge.size() < 77 * 7) huge += "huge ";
    Messages().Add(huge);
    log.render(0, 0);
    EXPECT_EQ(Cells(1, 33, 5), "huge ") << "the newest alone, from the top";
    EXPECT_EQ(LayoutCheck::Overflows(), 1) << "and counted, for it is cut";
}

TEST_F(WidgetTest, PinnedMessagesStayInViewAndInTheLog) {
    Messages().Clear();
    UILog log(0, 32, 79, 8, kInk, kPaper);
    Messages().Add("older");
    Messages().Add("You are dead!");
    Messages().Add("GAME OVER!");
    // Pin counts back from the newest line, so it has to be called before anything else is added.
    // The long lines below are 103 characters and take two rows each: after the two pinned rows,
    // four are left, enough for the last two of them.
    Messages().Pin(2);
    std::string longLine;
    while (longLine.size() < 100) longLine += "after ";
    for (int i = 0; i < 10; ++i) Messages().Add(longLine + std::to_string(i));
    ASSERT_EQ(Messages().Lines.size(), 6u);
    EXPECT_EQ(Messages().Lines[0], longLine + "4") << "the kept messages scroll as ever";
    log.render(0, 0);
    EXPECT_EQ(Cells(1, 33, 13), "You are dead!");
    EXPECT_EQ(Cells(1, 34, 10), "GAME OVER!");
    EXPECT_NE(Row(36).find("after 8"), std::string::npos);
    EXPECT_NE(Row(38).find("after 9"), std::string::npos) << "the newest is whole below them";

    Messages().Unpin();
    log.render(0, 0);
    EXPECT_EQ(Row(33).find("You are dead!"), std::string::npos) << "unpinned, they give way";
}

// A line equal to one of the four newest entries folds into it and moves to the newest place,
// so a pair taking turns counts up instead of flooding; every single line is still there, as it
// was added, for whoever counts them.
TEST_F(WidgetTest, LogFoldsARepeatOfTheNewestEntries) {
    struct Case {
        const char* name;
        std::vector<std::string> added;
        std::vector<std::string> shown; // the history's entries, oldest first
    };
    // In "a pair taking turns" the third line finds "Applying!" two entries back, counts it up and
    // moves it to the end; the fourth does the same for the other, and so on to 2 and 3. With four
    // different lines after it, "a" is the fifth newest entry and out of reach, so it starts a new
    // one.
    const Case cases[] = {
        {"one line", {"Applying!"}, {"Applying!"}},
        {"twelve identical lines",
         std::vector<std::string>(12, "Target is too far"),
         {"Target is too far (x12)"}},
        {"a pair taking turns",
         {"Applying!", "Target is too far", "Applying!", "Target is too far", "Applying!"},
         {"Target is too far (x2)", "Applying! (x3)"}},
        {"a run after another run", {"a", "a", "b", "b", "b", "a"}, {"b (x3)", "a (x3)"}},
        {"the fourth newest still folds", {"a", "b", "c", "d", "a"}, {"b", "c", "d", "a (x2)"}},
        {"the fifth newest does not",
         {"a", "b", "c", "d", "e", "a"},
         {"a", "b", "c", "d", "e", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        UILog log(0, 32, 79, 8, kInk, kPaper);
        for (const auto& line : c.added) Messages().Add(line);
        std::vector<std::string> shown;
        for (const LogEntry& entry : Messages().History) shown.push_back(entry.Shown());
        EXPECT_EQ(shown, c.shown);
        // Lines holds the unfolded lines, at most the six newest: twelve repeats make one entry in
        // History but still six equal strings here.
        const size_t kept = std::min<size_t>(c.added.size(), 6);
        EXPECT_EQ(Messages().Lines, std::vector<std::string>(c.added.end() - kept, c.added.end()));
    }
}

// A new game's first line is marked and folds into nothing of the game before.
TEST_F(WidgetTest, LogKeepsAGameApartFromTheOneBefore) {
    Messages().Clear();
    Messages().Add("You have died.");
    Messages().Add("GAME OVER!");
    // The mark goes to the next line that is added. It also stops folding: without it the second
    // "GAME OVER!" would have joined the entry just before it.
    Messages().MarkGameStart();
    Messages().Add("GAME OVER!");
    Messages().Add("You have died.");
    const auto& history = Messages().History;
    ASSERT_EQ(history.size(), 4u);
    EXPECT_FALSE(history[1].StartsGame);
    EXPECT_TRUE(history[2].StartsGame);
    EXPECT_EQ(history[2].Count, 1);
    EXPECT_EQ(history[3].Count, 1);
    // The game's first line folding forward leaves the mark where the game began.
    Messages().Add("GAME OVER!");
    // Folding took the entry that carried the mark and moved it to the end, so the mark passes to
    // the line now first in the new game. The equal line of the old game, within reach by
    // distance, is left alone.
    EXPECT_EQ(history[2].Shown(), "You have died.");
    EXPECT_TRUE(history[2].StartsGame);
    EXPECT_EQ(history[3].Shown(), "GAME OVER! (x2)");
    EXPECT_FALSE(history[3].StartsGame);
}

// The window shows the six newest entries, so a folded run keeps older lines in sight.
TEST_F(WidgetTest, LogWindowShowsTheNewestEntriesWithTheirCounts) {
    Messages().Clear();
    UILog log(0, 32, 79, 8, kInk, kPaper);
    Messages().Add("Ann lost consciousness");
    // Only the six newest lines are kept unfolded, and after this loop they are all the same.
    // Ann's line can still be shown only because the window draws the folded entries, of which
    // there are two.
    for (int i = 0; i < 30; ++i) Messages().Add("Target is too far");
    log.render(0, 0);
    EXPECT_EQ(Cells(1, 33, 22), "Ann lost consciousness");
    EXPECT_EQ(Cells(1, 34, 23), "Target is too far (x30)");
    EXPECT_EQ(Cells(1, 35, 5), "     ");
}

// A hint line stands out in its own colour; the lines around it keep the log's.
TEST_F(WidgetTest, LogWindowDrawsHintsInTheHintColour) {
    Messages().Clear();
    UILog log(0, 32, 79, 8, kInk, kPaper);
    Messages().Add("Ann lost consciousness");
    // The hint has 95 characters and so takes rows 34 and 35; both must have the hint colour, and
    // the next message on row 36 must be back to the log's own.
    Messages().AddHint("A hint that is long enough to fold onto a second row of the log window, "
                       "as the longest hints do");
    Messages().Add("Bob picked up vessari treasure worth 40$");
    log.render(0, 0);
    EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, 1, 33), kInk));
    EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, 1, 34), HintLineColor));
    EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, 1, 35), HintLineColor));
    EXPECT_EQ(Cells(1, 36, 3), "Bob");
    EXPECT_TRUE(Same(TCOD_console_get_char_foreground(MainCon, 1, 36), kInk));
}

TEST(LogTest, HistoryKeepsTheLastThousandEntries) {
    Messages().Clear();
    UILog log(0, 32, 79, 8, kInk, kPaper);
    const int added = static_cast<int>(MessageLog::HistoryLimit) + 5;
    for (int i = 1; i <= added; ++i) Messages().Add("line " + std::to_string(i));
    ASSERT_EQ(Messages().History.size(), MessageLog::HistoryLimit);
    EXPECT_EQ(Messages().History.front().Line, "line 6");
    EXPECT_EQ(Messages().History.back().Line, "line " + std::to_string(added));
    // A repeat of the newest adds no entry, also at the bound.
    Messages().Add("line " + std::to_string(added));
    EXPECT_EQ(Messages().History.size(), MessageLog::HistoryLimit);
    EXPECT_EQ(Messages().History.front().Line, "line 6");
    EXPECT_EQ(Messages().History.back().Count, 2);
}

TEST(LogTest, DestroyedLogUnregisters) {
    // LOG only borrows the window that registered itself on construction. The destructor has to
    // clear it, or later users of LOG would reach into freed memory.
    auto log = std::make_unique<UILog>(0, 0, 10, 4, kInk, kPaper);
    EXPECT_EQ(LOG, log.get());
    log.reset();
    EXPECT_EQ(LOG, nullptr);
}

// --- panels and focus ---

struct CountingLabel : UILabel {
    int mouse = 0, keys = 0, draws = 0;
    // What both handlers return: true ends the search for a taker, false lets the event go on to
    // the next child. Either way the call is counted first.
    bool consume;
    CountingLabel(int x, int y, bool aConsume)
        : UILabel(x, y, 5, 5, "", kInk, kPaper), consume(aConsume) {}
    void render(int, int) override { ++draws; }
    bool process_mouse(int, int, MouseEvent) override { return ++mouse, consume; }
    bool process_key(TCOD_key_t) override { return ++keys, consume; }
};

TEST_F(WidgetTest, FocusedListTakesEveryEventWithScreenCoordinates) {
    UIPanel root(0, 0, 80, 40);
    // Add takes ownership and hands back a plain pointer, which stays valid as long as the panel
    // keeps the child.
    auto* screen = root.Add(std::make_unique<UIPanel>(0, 0, 80, 40));
    auto* other = screen->Add(std::make_unique<CountingLabel>(40, 20, true));
    auto* popup = screen->Add(std::make_unique<RecordingList>(2, 5, 25, 17, 5));
    Focused = popup;
    // The click lies on the other label, yet only the focused list is asked; it refuses, and the
    // event is not offered to anyone else.
    EXPECT_FALSE(root.process_mouse(42, 22, MouseEvent::Left)) << "outside the list";
    EXPECT_TRUE(root.process_mouse(10, 8, MouseEvent::Left));
    EXPECT_EQ(popup->Activated, std::vector<int>{1});
    EXPECT_TRUE(root.process_key(Key(TCODK_DOWN)));
    EXPECT_EQ(popup->Selected(), 2);
    EXPECT_EQ(other->mouse + other->keys, 0);

    // Hiding does not clear the focus at once. The next event finds the focused widget hidden,
    // drops the focus and then takes the normal way through the panels, so the label gets that
    // same click.
    popup->visible = false;
    root.process_mouse(42, 22, MouseEvent::Left);
    EXPECT_EQ(Focused, nullptr) << "a hidden widget loses the focus";
    EXPECT_EQ(other->mouse, 1);
}

TEST_F(WidgetTest, InvisiblePanelHidesItsChildren) {
    UIPanel root(0, 0, 80, 40);
    auto* screen = root.Add(std::make_unique<UIPanel>(0, 0, 80, 40));
    auto* child = screen->Add(std::make_unique<CountingLabel>(1, 1, true));
    screen->visible = false;
    root.render(0, 0);
    EXPECT_FALSE(root.process_mouse(2, 2, MouseEvent::Over));
    EXPECT_FALSE(root.process_key(Key(TCODK_ENTER)));
    EXPECT_EQ(child->draws + child->mouse + child->keys, 0);
    screen->visible = true;
    root.render(0, 0);
    EXPECT_TRUE(root.process_key(Key(TCODK_ENTER)));
    EXPECT_EQ(child->draws, 1);
}

TEST_F(WidgetTest, EarlierChildGetsTheEventFirstAndPanelsShiftCoordinates) {
    UIPanel root(0, 0, 80, 40);
    // The two labels cover the same cells, 10 to 14 in both directions on the screen, so only the
    // order of adding decides who is asked first. The list's first item is on screen row 10 + 6 +
    // 2 = 18, past the border and the empty row.
    auto* screen = root.Add(std::make_unique<UIPanel>(10, 10, 30, 20));
    auto* first = screen->Add(std::make_unique<CountingLabel>(0, 0, true));
    auto* second = screen->Add(std::make_unique<CountingLabel>(0, 0, true));
    auto* list = screen->Add(std::make_unique<RecordingList>(0, 6, 20, 10, 3));
    EXPECT_TRUE(root.process_mouse(11, 11, MouseEvent::Left));
    EXPECT_EQ(first->mouse, 1);
    EXPECT_EQ(second->mouse, 0);
    first->consume = false;
    second->consume = false;
    EXPECT_TRUE(root.process_mouse(13, 18, MouseEvent::Left)) << "list row 0 at screen row 18";
    EXPECT_EQ(list->Activated, std::vector<int>{0});
    EXPECT_FALSE(root.process_mouse(45, 5, MouseEvent::Left)) << "outside the screen panel";
    root.render(0, 0);
    EXPECT_EQ(TCOD_console_get_char(MainCon, 10, 16), 0xDA) << "list drawn at its absolute cell";
}

} // namespace
