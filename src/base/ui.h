// The widget toolkit: boxes, the widget tree with its focus, labels and scrolling lists. Every
// widget draws into MainCon; every text goes through DrawText (textbox.h), which draws it
// literally inside the widget's box and counts it when it does not fit.
#pragma once

#include <libtcod.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "textbox.h"

// The off-screen console every widget draws into, SCREEN_WIDTH x SCREEN_HEIGHT; the shell creates
// it at start-up and the platform layer copies it to the window.
extern TCOD_console_t MainCon;

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool inside(int ax, int ay) const;
};

enum class MouseEvent : int32_t { Left = 0, Right = 1, Over = 2 };

class UIElement {
  public:
    Box Position;
    bool visible = true;
    // Who drew a text that did not fit, or over another widget's text, in the layout check.
    std::string Name = "widget";

    UIElement(int ax, int ay, int w, int h);
    virtual ~UIElement() = default;
    virtual void render(int basex, int basey) = 0;
    virtual bool process_mouse(int x, int y, MouseEvent Event);
    virtual bool process_key(TCOD_key_t key);
    // A pop-up opens and closes itself; which of the screens shows is the shell's to say.
    void Show() { visible = true; }
    void Hide() { visible = false; }
};

class UIPanel : public UIElement {
  public:
    std::vector<std::unique_ptr<UIElement>> Children;

    UIPanel(int ax, int ay, int w, int h);
    void render(int basex, int basey) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;
    bool process_key(TCOD_key_t key) override;

    // Appends a child the panel then owns; returns it for the builder's convenience.
    template <class T> T* Add(std::unique_ptr<T> child) {
        T* raw = child.get();
        Children.push_back(std::move(child));
        return raw;
    }
};

// The widget capturing all input while set, or nullptr.
extern UIElement* Focused;

// The keyboard lent to a pop-up that covers whatever held it: Take gives it to the pop-up and
// remembers the holder, GiveBack returns it, unless the holder closed meanwhile.
class FocusLoan {
  public:
    void Take(UIElement* popup);
    void GiveBack();

  private:
    UIElement* holder = nullptr;
};

// The moves every list and page knows: the arrows up and down, Page Up/Down and Home/End, each
// also on the keypad (8, 2, 9, 3, 7, 1).
enum class ListMove { None, Up, Down, PageUp, PageDown, Home, End };
ListMove ListMoveOf(const TCOD_key_t& key);

// The game's texts write "%%" for a percent sign; everything else is literal. Returns the text as
// it shows on screen, held in the one scratch buffer (valid until the next call). The buffer grows,
// so long texts are drawn whole.
const char* MytoStringz(const std::string& s);

class UILabel : public UIElement {
  public:
    std::string Text;
    TCOD_color_t Color;
    TCOD_color_t BGColor;
    bool LeftAligned = false;
    // Only texts meant to flow, such as the help, may wrap; elsewhere a wrap is a box too small.
    Wrapping TextWrapping = Wrapping::Forbidden;

    UILabel(int ax, int ay, int w, int h, std::string aText, TCOD_color_t aColor,
            TCOD_color_t aBGColor);
    void render(int basex, int basey) override;
};

class UICustomLabel : public UILabel {
  public:
    std::function<std::string()> GetText;

    UICustomLabel(int ax, int ay, int w, int h, std::function<std::string()> aGetText,
                  TCOD_color_t aColor, TCOD_color_t aBGColor);
    void render(int basex, int basey) override;
};

class UICustomHidingLabel : public UICustomLabel {
  public:
    using UICustomLabel::UICustomLabel;
    void render(int basex, int basey) override;
};

class UIList : public UIElement {
  public:
    std::vector<std::string> Elements;
    std::string Label;
    bool LeftAligned = false;
    int FSelected = 0;
    int Scroll = 0;
    TCOD_color_t Color, BGColor, SelColor, SelBGColor;
    // The item Escape chooses in a pop-up, its "back" or "Cancel"; none in other lists.
    std::optional<int> EscapeItem;

    UIList(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor,
           TCOD_color_t aSelColor, TCOD_color_t aSelBGColor, std::string aLabel);
    void render(int basex, int basey) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;
    bool process_key(TCOD_key_t key) override;

    virtual int VisItems() const;
    virtual int Selected() const;
    virtual void Selected(int value);
    virtual void CheckScroll();
    virtual void SelectItem(int i) = 0;
};

// Colours of every menu list.
extern const TCOD_color_t LISTCOLOR;
extern const TCOD_color_t LISTBGCOLOR;
extern const TCOD_color_t SELCOLOR;
extern const TCOD_color_t SELBGCOLOR;
