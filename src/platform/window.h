// The game's window: opening it with our font, polling keys and mouse once per frame, showing a
// finished frame and switching full screen. The only code that talks to libtcod's window.
#pragma once

#include <libtcod.h>

namespace platform {

// Loads the font image (libtcod's layout, greyscale) for the window to open with; false when
// libtcod cannot load it, WindowError() then says why. Call before OpenWindow.
bool LoadFont(const char* path);
// Opens the 80 x 40 window capped at 20 frames a second. False when no window could be opened at
// all; WindowError() then says why.
bool OpenWindow();
const char* WindowError();
bool WindowClosed();
// Drains every pending window event and returns the oldest keystroke not yet handed out, as one
// 1.5-style record, or the empty record. Call once per frame, before PollMouse.
TCOD_key_t PollKey();
// The mouse as of the last PollKey, with the clicks of every event that call drained.
TCOD_mouse_t PollMouse();
// Copies the whole 80 x 40 console to the window at full opacity and flushes, which waits out
// the frame cap. A frame like the last one shown is not flushed unless the window changed
// meanwhile (uncovered, resized, full screen): the window still shows it, and the cap's wait is
// made all the same. True when the frame was flushed.
bool Present(TCOD_console_t console);
// Switches between the window and full screen; leaving full screen brings back the window's size,
// so the picture and the mouse cells are those of before.
void ToggleFullscreen();

} // namespace platform
