// The widget toolkit: the widget tree with focus, the safe text rule, labels, lists and the log.
#include "ui.h"

#include "main.h"

#include <algorithm>

// While this is set, UIPanel hands mouse and key events to that one widget instead of asking its
// children in turn; null restores the walk through the children.
UIElement* Focused = nullptr;
// Set by the UILog constructor and cleared by its destructor, so it is null whenever no log has
// been built yet.
UILog* LOG = nullptr;

constexpr TCOD_color_t LISTCOLOR{255, 255, 150};
constexpr TCOD_color_t LISTBGCOLOR{0, 0, 0};
constexpr TCOD_color_t SELCOLOR{0, 0, 0};
constexpr TCOD_color_t SELBGCOLOR{0, 255, 255};

// The right and bottom edges are exclusive: x 2 with width 3 covers columns 2, 3 and 4, and a box
// of zero width or height contains nothing.
bool Box::inside(int ax, int ay) const {
    return x <= ax && ax < x + width && y <= ay && ay < y + height;
}

UIElement::UIElement(int ax, int ay, int w, int h) : Position{ax, ay, w, h} {}

// False means the event was not used, so a panel goes on to its next child.
bool UIElement::process_mouse(int, int, MouseEvent) { return false; }

bool UIElement::process_key(TCOD_key_t) { return false; }

// --- panels and focus ---

UIPanel::UIPanel(int ax, int ay, int w, int h) : UIElement(ax, ay, w, h) {}

// Positions are relative to the parent, so the offsets add up on the way down the tree. Later
// children draw over earlier ones, and a hidden child hides its whole subtree.
void UIPanel::render(int basex, int basey) {
    for (auto& child : Children)
        if (child->visible) child->render(basex + Position.x, basey + Position.y);
}

bool UIPanel::process_mouse(int x, int y, MouseEvent Event) {
    // A focused widget that has been hidden would otherwise go on receiving every event in place
    // of the visible children.
    if (Focused && !Focused->visible) Focused = nullptr;
    // Every widget that takes the focus sits in a screen whose origin is the screen's, so the
    // coordinates need no translation.
    if (Focused && Focused != this) return Focused->process_mouse(x, y, Event);
    if (!Position.inside(x, y)) return false;
    // Children get coordinates relative to this panel's corner, the same frame their own Position
    // is in. The first to return true ends the search.
    for (auto& child : Children)
        if (child->visible && child->process_mouse(x - Position.x, y - Position.y, Event))
            return true;
    return false;
}

bool UIPanel::process_key(TCOD_key_t key) {
    // Without the comparison with this, a focused panel would call itself without end.
    if (Focused && Focused != this) return Focused->process_key(key);
    for (auto& child : Children)
        if (child->visible && child->process_key(key)) return true;
    return false;
}

// --- the text rule ---

const char* MytoStringz(const std::string& s) {
    // Reused from call to call, so drawing allocates only when a longer text than ever comes.
    static std::vector<char> ZZZ;
    ZZZ.clear();
    // A doubled percent sign becomes a single one and a lone one stays: "50%%" and "50%" both give
    // "50%".
    for (size_t i = 0; i < s.size(); ++i) {
        ZZZ.push_back(s[i]);
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%') ++i;
    }
    ZZZ.push_back('\0');
    // The pointer is good only until the next call, which overwrites the buffer, so two results
    // cannot be used side by side.
    return ZZZ.data();
}

int DrawText(TCOD_console_t con, int x, int y, int w, int h, TCOD_alignment_t align,
             const std::string& text) {
    // The text goes in as an argument to "%s", so percent signs left in it are not read as
    // conversions.
    return TCOD_console_print_rect_ex(con, x, y, w, h, TCOD_BKGND_SET, align, "%s",
                                      MytoStringz(text));
}

void DrawFrame(TCOD_console_t con, int x, int y, int w, int h, const std::string& title) {
    // An empty title through "%s" would still show as two swapped blanks in the border.
    if (title.empty())
        TCOD_console_print_frame(con, x, y, w, h, true, TCOD_BKGND_SET, nullptr);
    else
        TCOD_console_print_frame(con, x, y, w, h, true, TCOD_BKGND_SET, "%s", MytoStringz(title));
}

namespace {
// These are the console's defaults and outlast the call, so a widget sets its own before it draws.
void SetColors(TCOD_color_t foreground, TCOD_color_t background) {
    TCOD_console_set_default_foreground(MainCon, foreground);
    TCOD_console_set_default_background(MainCon, background);
}
} // namespace

// --- labels ---

UILabel::UILabel(int ax, int ay, int w, int h, std::string aText, TCOD_color_t aColor,
                 TCOD_color_t aBGColor)
    : UIElement(ax, ay, w, h), Text(std::move(aText)), Color(aColor), BGColor(aBGColor) {}

void UILabel::render(int basex, int basey) {
    const int X = basex + Position.x, Y = basey + Position.y;
    const int W = Position.width, H = Position.height;
    SetColors(Color, BGColor);
    // Clearing the whole area first keeps a shorter text from leaving remains of a longer one.
    TCOD_console_rect(MainCon, X, Y, W, H, true, TCOD_BKGND_SET);
    if (LeftAligned) {
        DrawText(MainCon, X + 1, Y, W, H, TCOD_LEFT, Text);
    } else {
        // A two-row label fills both rows; any other height starts at its middle row.
        const int top = H == 2 ? Y : Y + H / 2;
        // For centred text libtcod takes x as the middle column, not the left edge.
        DrawText(MainCon, X + W / 2, top, W, H, TCOD_CENTER, Text);
    }
}

UICustomLabel::UICustomLabel(int ax, int ay, int w, int h, std::function<std::string()> aGetText,
                             TCOD_color_t aColor, TCOD_color_t aBGColor)
    : UILabel(ax, ay, w, h, "", aColor, aBGColor), GetText(std::move(aGetText)) {}

void UICustomLabel::render(int basex, int basey) {
    Text = GetText();
    UILabel::render(basex, basey);
}

void UICustomHidingLabel::render(int basex, int basey) {
    // A shown label asks GetText twice per frame, here and in the base render, so the function
    // should have no side effects. An empty text leaves even the background undrawn.
    if (GetText().empty()) return;
    UICustomLabel::render(basex, basey);
}

// --- lists ---

UIList::UIList(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor,
               TCOD_color_t aSelColor, TCOD_color_t aSelBGColor, std::string aLabel)
    : UIElement(ax, ay, w, h) {
    Color = aColor;
    Selected(0);
    Scroll = 0;
    BGColor = aBGColor;
    SelColor = aSelColor;
    SelBGColor = aSelBGColor;
    Label = std::move(aLabel);
}

// Two border rows and the empty row under the top one are taken off: height 10 shows 7 items.
int UIList::VisItems() const { return Position.height - 3; }

int UIList::Selected() const { return FSelected; }

// The value is stored unchecked, and -1 stands for nothing selected; only the scroll position is
// adjusted to it.
void UIList::Selected(int value) {
    FSelected = value;
    CheckScroll();
}

// The order matters: first no blank rows at the end, then the selection in view, and last the
// floor of 0, which repairs the negative values a short list or a selection of -1 produces. With
// 20 items, 7 visible and item 12 selected, a Scroll of 0 becomes 6, showing items 6 to 12.
void UIList::CheckScroll() {
    const int count = static_cast<int>(Elements.size());
    const int V = VisItems();
    if (Scroll > count - V) Scroll = count - V;
    if (Scroll > Selected()) Scroll = Selected();
    if (Scroll < Selected() - V + 1) Scroll = Selected() - V + 1;
    if (Scroll < 0) Scroll = 0;
}

void UIList::render(int basex, int basey) {
    const int X = basex + Position.x, Y = basey + Position.y;
    const int W = Position.width, H = Position.height;
    SetColors(Color, BGColor);
    DrawFrame(MainCon, X, Y, W, H, Label);
    const int last = std::min(static_cast<int>(Elements.size()), Scroll + VisItems());
    for (int i = std::max(Scroll, 0); i < last; ++i) {
        if (i == Selected())
            SetColors(SelColor, SelBGColor);
        else
            SetColors(Color, BGColor);
        // The row under the top border stays empty.
        const int row = Y + 2 + i - Scroll;
        TCOD_console_rect(MainCon, X + 1, row, W - 2, 1, true, TCOD_BKGND_SET);
        if (LeftAligned)
            DrawText(MainCon, X + 1, row, W - 2, 1, TCOD_LEFT, Elements[i]);
        else
            DrawText(MainCon, X + W / 2 + 1, row, W - 2, 1, TCOD_CENTER, Elements[i]);
    }
}

bool UIList::process_mouse(int x, int y, MouseEvent Event) {
    const int count = static_cast<int>(Elements.size());
    const int V = VisItems();
    const int x1 = x - Position.x - 1;
    const int y1 = y - Position.y - 2;
    const int w = Position.width - 2;
    // One row more than is drawn counts as a hit. With 7 of 20 items showing from 0, row 7 selects
    // item 7, and CheckScroll then moves Scroll to 1.
    const int h = std::min(count, V + 1);
    // Resting the mouse on the first or just past the last row scrolls, whatever the event.
    if (y1 == 0 && Scroll > 0) --Scroll;
    if (y1 == h && Scroll < count - V - 2) ++Scroll;
    if (x1 < 0 || y1 < 0 || x1 > w - 1 || y1 > h - 1 || Scroll + y1 >= count) return false;
    // Moving over an item is enough to select it; only the left button activates it.
    Selected(Scroll + y1);
    if (Event == MouseEvent::Left) SelectItem(Selected());
    return true;
}

bool UIList::process_key(TCOD_key_t key) {
    if (!key.pressed) return false;
    const int count = static_cast<int>(Elements.size());
    const int V = VisItems();
    switch (key.vk) {
    case TCODK_UP:
    case TCODK_KP8:
        // From nothing selected (-1) Up wraps to the last item instead of sinking below -1.
        Selected(Selected() <= 0 ? count - 1 : Selected() - 1);
        return true;
    case TCODK_DOWN:
    case TCODK_KP2:
        // An empty list stays at 0 instead of counting past its end.
        Selected(Selected() >= count - 1 ? 0 : Selected() + 1);
        return true;
    case TCODK_PAGEUP:
    case TCODK_KP9:
        // Paging stops at the ends instead of wrapping: with 7 visible rows, item 10 goes to 3 and
        // item 5 to 0.
        Selected(Selected() > V ? Selected() - V : 0);
        return true;
    case TCODK_PAGEDOWN:
    case TCODK_KP3:
        // With 20 items and 7 visible, item 10 goes to 17, while item 12 or later goes to 19.
        Selected(Selected() < count - 1 - V ? Selected() + V : count - 1);
        return true;
    case TCODK_HOME:
    case TCODK_KP7:
        Selected(0);
        return true;
    case TCODK_END:
    case TCODK_KP1:
        Selected(count - 1);
        return true;
    case TCODK_ENTER:
    case TCODK_SPACE:
        SelectItem(Selected());
        return true;
    default:
        return false;
    }
}

// --- the log ---

UILog::UILog(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor)
    : UILabel(ax, ay, w, h, "", aColor, aBGColor) {
    LOG = this;
}

UILog::~UILog() {
    // A newer log may have taken over the pointer, and destroying an older one must not clear it.
    if (LOG == this) LOG = nullptr;
}

void UILog::Add(const std::string& s) {
    Lines.push_back(s);
    // One line is added per call, so dropping the oldest one is enough to keep the limit: a log of
    // height 6 holds 4 lines between its borders.
    if (static_cast<int>(Lines.size()) > Position.height - 2) Lines.erase(Lines.begin());
    Text.clear();
    for (const auto& line : Lines) Text += line + "\n";
}

void UILog::render(int basex, int basey) {
    const int X = basex + Position.x, Y = basey + Position.y;
    const int W = Position.width, H = Position.height;
    SetColors(Color, BGColor);
    DrawFrame(MainCon, X, Y, W, H, "Log window");
    DrawText(MainCon, X + 1, Y + 1, W - 2, H - 2, TCOD_LEFT, Text);
}
