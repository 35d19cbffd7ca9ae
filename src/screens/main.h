// The game shell: start-up, the frame body that the real loop and the headless tests share, and
// the one way back to the start menu.
#pragma once

#include <libtcod.h>

#include "gamedata.h"
#include "geometry.h"
#include "shell.h"
#include "ui.h"

// The root panel; its children are the screens in drawing order, the log last.
extern UIPanel* CurUI;
// Set by the platform layer; left Alt+Enter calls it. Does nothing headless.
extern void (*ToggleFullscreenHook)();

// Creates MainCon (once) and builds every screen afresh under a new root panel, with the log.
// Also resets the game state, so tests can start from a clean slate.
void BuildScreens();
// One frame without the polling and the flush: the key to the tree (or the Alt shortcuts), the
// mouse event derived against the last pixel position, then the whole tree drawn into MainCon.
// keyHeld: the key is the window's repeat of a key held down (see KeyIsHeld in shell.h).
void FrameBody(TCOD_key_t key, TCOD_mouse_t mouse, bool keyHeld = false);
// Returns to the start menu (the world has logged "GAME OVER!"). The frame body calls it once the
// key or click during which the world raised GameLost has been handled.
void GameOver();
// Comes home from the planet: the world settles the return (see SettleReturn), then the bar
// screen; a won game shows the win screen and hides the log; a lost one leaves the screens to
// GameOver.
void ReturnHome();
