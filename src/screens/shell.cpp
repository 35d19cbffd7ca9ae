// The screen switch the shell and the screens share: the screens as their builders handed them
// over, and the one place they are shown or hidden.
#include "shell.h"

#include <array>
#include <utility>

#include "logui.h"
#include "questionui.h"

bool QuitFlag = false;

namespace {
struct ScreenWidgets {
    UIElement* Screen = nullptr;
    std::vector<UIElement*> Popups;
};
std::array<ScreenWidgets, 5> screens;

ScreenWidgets& Slot(Screen which) { return screens[static_cast<size_t>(which)]; }

void SetShown(UIElement* widget, bool shown) {
    if (widget) widget->visible = shown;
}
} // namespace

void SetScreenWidget(Screen which, UIElement* screen, std::vector<UIElement*> popups) {
    Slot(which) = {screen, std::move(popups)};
}

void ShowScreen(Screen which) {
    if (which == Screen::Win) {
        SetShown(Slot(Screen::Win).Screen, true);
        SetShown(LOG, false);
        return;
    }
    for (Screen screen : {Screen::StartMenu, Screen::Bar, Screen::CrewSelection, Screen::Planet})
        SetShown(Slot(screen).Screen, screen == which);
    SetShown(QuestionUI, false);
    for (const ScreenWidgets& widgets : screens)
        for (UIElement* popup : widgets.Popups) SetShown(popup, false);
}

bool ScreenShown(Screen which) {
    const UIElement* screen = Slot(which).Screen;
    return screen && screen->visible;
}

namespace {
bool keyHeld = false;
}

bool KeyIsHeld() { return keyHeld; }

void PlayingKey(bool held) { keyHeld = held; }
