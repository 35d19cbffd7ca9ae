// The entry point: open the window, load the data, build the screens, then poll, play a frame
// and show it until the window closes or the game asks to quit.
#include "main.h"
#include "datafile.h"
#include "platform/window.h"

#include <cstdio>
#include <cstdlib>

int main() {
    if (!platform::OpenWindow()) {
        std::fprintf(stderr, "korvalis: cannot open the window: %s\n", platform::WindowError());
        return 1;
    }
    // The help screen reads its file while the screens are built, so both steps may meet a bad
    // data file; either way the game stops before its first frame.
    try {
        LoadGameData();
        BuildScreens();
    } catch (const DataError& error) {
        std::fprintf(stderr, "korvalis: %s\n", error.what());
        return 1;
    }
    ToggleFullscreenHook = platform::ToggleFullscreen;
    // ./bench times the start-up up to the first frame on the screen.
    const bool exitAfterFirstFrame = std::getenv("KORVALIS_EXIT_AFTER_FIRST_FRAME") != nullptr;
    while (!platform::WindowClosed()) {
        TCOD_key_t key = platform::PollKey();
        TCOD_mouse_t mouse = platform::PollMouse();
        FrameBody(key, mouse);
        platform::Present(MainCon);
        if (QuitFlag || exitAfterFirstFrame) break;
    }
    return 0;
}
