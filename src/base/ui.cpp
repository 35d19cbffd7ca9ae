// The widget toolkit: the widget tree with focus, the safe text rule, labels and lists.
#include "ui.h"

#include <algorithm>

TCOD_console_t MainCon = nullptr;
UIElement* Focused = nullptr;

void FocusLoan::Take(UIElement* popup) {
    holder = Focused == popup ? nullptr : Focused;
    Focused = popup;
}

void FocusLoan::GiveBack() {
    // A pop-up that closed meanwhile cannot have the keyboard back.
    Focused = holder && holder->visible ? holder : nullptr;
    holder = nullptr;
}

ListMove ListMoveOf(const TCOD_key_t& key) {
    switch (key.vk) {
    case TCODK_UP:
    case TCODK_KP8:
        return ListMove::Up;
    case TCODK_DOWN:
    case TCODK_KP2:
        return ListMove::Down;
    case TCODK_PAGEUP:
    case TCODK_KP9:
        return ListMove::PageUp;
    case TCODK_PAGEDOWN:
    case TCODK_KP3:
        return ListMove::PageDown;
    case TCODK_HOME:
    case TCODK_KP7:
        return ListMove::Home;
    case TCODK_END:
    case TCODK_KP1:
        return ListMove::End;
    default:
        return ListMove::None;
    }
}

constexpr TCOD_color_t LISTCOLOR{255, 255, 150};
constexpr TCOD_color_t LISTBGCOLOR{0, 0, 0};
constexpr TCOD_color_t SELCOLOR{0, 0, 0};
constexpr TCOD_color_t SELBGCOLOR{0, 255, 255};

bool Box::inside(int ax, int ay) const {
    return x <= ax && ax < x + width && y <= ay && ay < y + height;
}

UIElement::UIElement(int ax, int ay, int w, int h) : Position{ax, ay, w, h} {}

bool UIElement::process_mouse(int, int, MouseEvent) { return false; }

bool UIElement::process_key(TCOD_key_t) { return false; }

// --- panels and focus ---

UIPanel::UIPanel(int ax, int ay, int w, int h) : UIElement(ax, ay, w, h) {}

void UIPanel::render(int basex, int basey) {
    for (auto& child : Children)
        if (child->visible) child->render(basex + Position.x, basey + Position.y);
}

bool UIPanel::process_mouse(int x, int y, MouseEvent Event) {
    if (Focused && !Focused->visible) Focused = nullptr;
    // Every widget that takes the focus sits in a screen whose origin is the screen's, so the
    // coordinates need no translation.
    if (Focused && Focused != this) return Focused->process_mouse(x, y, Event);
    if (!Position.inside(x, y)) return false;
    for (auto& child : Children)
        if (child->visible && child->process_mouse(x - Position.x, y - Position.y, Event))
            return true;
    return false;
}

bool UIPanel::process_key(TCOD_key_t key) {
    if (Focused && Focused != this) return Focused->process_key(key);
    for (auto& child : Children)
        if (child->visible && child->process_key(key)) return true;
    return false;
}

// --- the text rule ---

const char* MytoStringz(const std::string& s) {
    // Reused from call to call, so drawing allocates only when a longer text than ever comes.
    static std::string ZZZ;
    ZZZ = ShownText(s);
    return ZZZ.c_str();
}

namespace {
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
    ClearArea(MainCon, {X, Y, W, H}, Name);
    if (LeftAligned) {
        // The text starts one column in and ends at the box's right edge.
        DrawText(MainCon, {X + 1, Y, W - 1, H}, TCOD_LEFT, Text, Name, TextWrapping);
    } else {
        // A two-row label fills both rows; any other height starts at its middle row.
        const int top = H == 2 ? Y : Y + H / 2;
        DrawText(MainCon, {X, top, W, Y + H - top}, TCOD_CENTER, Text, Name, TextWrapping);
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

int UIList::VisItems() const { return Position.height - 3; }

int UIList::Selected() const { return FSelected; }

void UIList::Selected(int value) {
    FSelected = value;
    CheckScroll();
}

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
    DrawFrame(MainCon, X, Y, W, H, Label, Name);
    const int last = std::min(static_cast<int>(Elements.size()), Scroll + VisItems());
    for (int i = std::max(Scroll, 0); i < last; ++i) {
        if (i == Selected())
            SetColors(SelColor, SelBGColor);
        else
            SetColors(Color, BGColor);
        // The row under the top border stays empty.
        const int row = Y + 2 + i - Scroll;
        // Items are centred between the two borders.
        const TextArea inside{X + 1, row, W - 2, 1};
        ClearArea(MainCon, inside, Name);
        DrawText(MainCon, inside, LeftAligned ? TCOD_LEFT : TCOD_CENTER, Elements[i], Name);
    }
}

bool UIList::process_mouse(int x, int y, MouseEvent Event) {
    const int count = static_cast<int>(Elements.size());
    const int V = VisItems();
    const int x1 = x - Position.x - 1;
    const int y1 = y - Position.y - 2;
    const int w = Position.width - 2;
    const int h = std::min(count, V + 1);
    // Resting the mouse on the first or just past the last row scrolls, whatever the event.
    if (y1 == 0 && Scroll > 0) --Scroll;
    if (y1 == h && Scroll < count - V - 2) ++Scroll;
    if (x1 < 0 || y1 < 0 || x1 > w - 1 || y1 > h - 1 || Scroll + y1 >= count) return false;
    Selected(Scroll + y1);
    if (Event == MouseEvent::Left) SelectItem(Selected());
    return true;
}

bool UIList::process_key(TCOD_key_t key) {
    if (!key.pressed) return false;
    const int count = static_cast<int>(Elements.size());
    const int V = VisItems();
    switch (ListMoveOf(key)) {
    case ListMove::Up:
        // From nothing selected (-1) Up wraps to the last item instead of sinking below -1.
        Selected(Selected() <= 0 ? count - 1 : Selected() - 1);
        return true;
    case ListMove::Down:
        // An empty list stays at 0 instead of counting past its end.
        Selected(Selected() >= count - 1 ? 0 : Selected() + 1);
        return true;
    case ListMove::PageUp:
        Selected(Selected() > V ? Selected() - V : 0);
        return true;
    case ListMove::PageDown:
        Selected(Selected() < count - 1 - V ? Selected() + V : count - 1);
        return true;
    case ListMove::Home:
        Selected(0);
        return true;
    case ListMove::End:
        Selected(count - 1);
        return true;
    case ListMove::None:
        break;
    }
    switch (key.vk) {
    case TCODK_ENTER:
    case TCODK_SPACE:
        SelectItem(Selected());
        return true;
    case TCODK_ESCAPE:
        if (!EscapeItem) return false;
        SelectItem(*EscapeItem);
        return true;
    default:
        return false;
    }
}
