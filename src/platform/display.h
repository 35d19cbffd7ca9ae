// Whether the game has a display to open its window on, asked before the window is opened.
#pragma once

#include <string>

namespace platform {

// Starts SDL's video on the display the environment names, or says in one line why no window can
// be opened: no display named (neither DISPLAY nor WAYLAND_DISPLAY set) while no video driver was
// chosen by SDL_VIDEODRIVER, or the display's driver fails. Empty when the window can be opened.
std::string StartVideo();

} // namespace platform
