// The game's window: opening it with our font at the size that fits the desktop, polling keys
// and mouse once per frame, showing a finished frame whole-scaled and centred, changing the font
// size and switching full screen. The only code that talks to libtcod's window.
#pragma once

#include <libtcod.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The font images the game loads from the working folder: font1.png first, then the larger sizes
// it ships (ShippedFontFiles); other files beside them, of any name, are never opened.
std::vector<std::string> FontFiles();
// Loads font images (libtcod's layout, greyscale) for the window to open with: one font, each
// image one of its sizes. Returns the first image libtcod cannot load (WindowError() then says
// why), or nothing when all loaded. Call before OpenWindow.
std::optional<std::string> LoadFonts(const std::vector<std::string>& paths);
// LoadFonts with a single image; false when it cannot be loaded.
bool LoadFont(const char* path);
// Opens the 80 x 40 window capped at 20 frames a second, with the largest loaded font size whose
// window fits the desktop's usable area (KORVALIS_FONT=WxH picks one by its cell size instead).
// False when no window could be opened at all; WindowError() then says why.
bool OpenWindow();
const char* WindowError();
bool WindowClosed();
// Drains every pending window event and returns the oldest keystroke not yet handed out, as one
// 1.5-style record, or the empty record. Call once per frame, before PollMouse.
// Ctrl+= (or Ctrl++) and Ctrl+- change the font size here and never reach the game.
TCOD_key_t PollKey();
// Whether the keystroke the last PollKey returned repeats a key held down, rather than a press
// of its own.
bool LastKeyHeld();
// The mouse as of the last PollKey, with the clicks of every event that call drained.
TCOD_mouse_t PollMouse();
// Copies the whole 80 x 40 console to the window at full opacity and flushes, which waits out
// the frame cap. The picture is the largest whole scale of the font that fits the window,
// centred on black; in a window too small for any whole scale a smaller font size is shown. A frame
// like the last one shown is not flushed unless the window changed meanwhile (uncovered, resized,
// full screen): the window still shows it, and the cap's wait is made all the same. True when the
// frame was flushed.
bool Present(TCOD_console_t console);
// Switches between the window and full screen; leaving full screen brings back the window's size,
// so the picture and the mouse cells are those of before.
void ToggleFullscreen();
// One font size up (step +1) or down (-1); up only while the console still fits the desktop (or
// the full screen). A window takes the new size of the console.
void ChangeFontSize(int step);

} // namespace platform
