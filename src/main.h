// The game shell: screen constants, the off-screen console, start-up, the frame body that the
// real loop and the headless tests share, and the one way back to the start menu.
#pragma once

#include <libtcod.h>

class UIPanel;

constexpr int SCREEN_WIDTH = 80;
constexpr int SCREEN_HEIGHT = 40;
constexpr int MAP_WIDTH = 200;
constexpr int MAP_HEIGHT = 200;
constexpr int LIMIT_FPS = 20;

extern TCOD_console_t MainCon;
extern bool QuitFlag;
// The root panel; its children are the screens in drawing order, the log last.
extern UIPanel* CurUI;
// Set by the platform layer; left Alt+Enter calls it. Does nothing headless.
extern void (*ToggleFullscreenHook)();

// Loads every data file in start-up order (vaults, names, effects, elements) from the working
// directory. Throws DataError on a bad file. Safe to call again: tables are rebuilt.
void LoadGameData();
// Creates MainCon (once) and builds every screen afresh under a new root panel, with the log.
// Also resets the game state, so tests can start from a clean slate.
void BuildScreens();
// One frame without the polling and the flush: the key to the tree (or the Alt shortcuts), the
// mouse event derived against the last pixel position, then the whole tree drawn into MainCon.
void FrameBody(TCOD_key_t key, TCOD_mouse_t mouse);
// Logs "GAME OVER!" and returns to the start menu.
void GameOver();
