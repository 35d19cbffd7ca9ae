// Whether the game has a display to open its window on, asked before the window is opened, and
// the game's last words when it goes away.
#pragma once

#include <string>

namespace platform {

// Starts SDL's video on the display the environment names, or says in one line why no window can
// be opened: no display named (neither DISPLAY nor WAYLAND_DISPLAY set) while no video driver was
// chosen by SDL_VIDEODRIVER, or the display's driver fails. Empty when the window can be opened.
std::string StartVideo();

// From now on a display that goes away under the open window (the X server killed or its
// connection cut) ends the game with one line, "korvalis: the display closed: ...", and exit
// code 1, instead of Xlib's own lines. Call once the window is open.
void SayWhenTheDisplayCloses();

} // namespace platform
