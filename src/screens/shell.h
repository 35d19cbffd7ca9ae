// What the screens ask of the shell: which screen shows, and to quit. Each screen's builder hands
// its screen over; ShowScreen is the one place a screen is shown or hidden.
#pragma once

#include <vector>

#include "ui.h"

extern bool QuitFlag;

// The start menu, the bar, the crew selection and the planet take turns; the win screen covers
// the bar, which stays beneath it, and the log.
enum class Screen { StartMenu, Bar, CrewSelection, Planet, Win };

// The widget that is the screen which, and the pop-ups that lie on it.
void SetScreenWidget(Screen which, UIElement* screen, std::vector<UIElement*> popups = {});
// A switch between the four that take turns also closes every screen's pop-ups and a pending
// question.
void ShowScreen(Screen which);
bool ScreenShown(Screen which);

// Whether the key of the frame being played is the window's repeat of a key held down rather
// than a press of its own; the frame body says which before the key goes round.
bool KeyIsHeld();
void PlayingKey(bool held);
