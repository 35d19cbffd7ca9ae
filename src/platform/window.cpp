// The real window behind the platform interface: libtcod's root console fed by SDL2.
#include "platform/window.h"

#include "geometry.h"
#include "platform/framegate.h"
#include "platform/keytranslator.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FrameLength = std::chrono::milliseconds(1000 / LIMIT_FPS);

KeyTranslator Keys;
TCOD_mouse_t FrameMouse{};
// The window's size in pixels as opened, which leaving full screen must bring back.
int WindowedWidth = 0;
int WindowedHeight = 0;
// Set when the window changed under the picture (full screen, a resize, uncovered): the next
// Present must show the frame even if the console did not change.
bool WindowChanged = false;
// An unchanged frame is not flushed, so the frame cap that waits inside the flush does not wait
// for it: the wait is made here instead, to the moment the cap would have let the frame end.
FrameGate Gate;
Clock::time_point FrameDue;
bool FlushedLast = true;

int NoteWindowChange(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) WindowChanged = true;
    return 0;
}

// libtcod stops at the first key event of each call and clears the one-shot mouse flags on
// entry, so the events are drained call by call and the mouse merged after each.
void DrainEvents() {
    bool first = true;
    for (;;) {
        TCOD_key_t record{};
        TCOD_mouse_t mouse{};
        TCOD_sys_check_for_event(TCOD_EVENT_KEY_PRESS | TCOD_EVENT_MOUSE, &record, &mouse);
        FrameMouse = first ? mouse : CombineMouse(FrameMouse, mouse);
        first = false;
        if (record.vk == TCODK_NONE) break;
        Keys.Feed(record);
    }
    Keys.EndOfBatch();
}

} // namespace

bool LoadFont(const char* path) {
    return TCOD_console_set_custom_font(path, TCOD_FONT_TYPE_GREYSCALE | TCOD_FONT_LAYOUT_TCOD, 0,
                                        0) >= 0;
}

bool OpenWindow() {
    if (TCOD_console_init_root(SCREEN_WIDTH, SCREEN_HEIGHT, "Korvalis", false, TCOD_RENDERER_SDL2) <
        0)
        return false;
    TCOD_sys_set_fps(LIMIT_FPS);
    if (SDL_Window* window = TCOD_sys_get_sdl_window()) {
        SDL_GetWindowSize(window, &WindowedWidth, &WindowedHeight);
        SDL_AddEventWatch(NoteWindowChange, nullptr);
    }
    return true;
}

const char* WindowError() { return TCOD_get_error(); }

bool WindowClosed() { return TCOD_console_is_window_closed(); }

TCOD_key_t PollKey() {
    DrainEvents();
    return Keys.Next();
}

TCOD_mouse_t PollMouse() { return FrameMouse; }

bool Present(TCOD_console_t console) {
    TCOD_console_blit(console, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, nullptr, 0, 0, 1.0f, 1.0f);
    // The whole console was copied over the root console, so the two differ only together.
    const bool show = Gate.NeedsShowing(*console, WindowChanged);
    // After an unflushed frame the cap's own wait would count from a flush long past and not
    // wait at all, so this frame waits here too before its flush.
    const bool waitHere = !show || !FlushedLast;
    if (waitHere) std::this_thread::sleep_until(FrameDue);
    if (show) {
        TCOD_console_flush();
        WindowChanged = false;
    }
    const auto now = Clock::now();
    // Waits made here keep a steady beat; after the cap's wait, or a frame longer than a beat,
    // the beat starts again from now, as the cap counts from its flush.
    if (!waitHere || now > FrameDue + FrameLength)
        FrameDue = now + FrameLength;
    else
        FrameDue += FrameLength;
    FlushedLast = show;
    return show;
}

void ToggleFullscreen() {
    const bool leaving = TCOD_console_is_fullscreen();
    TCOD_console_set_fullscreen(!leaving);
    WindowChanged = true;
    // SDL keeps the screen's size as the window's when nothing gives the old one back (an X
    // display without a window manager does not): the picture then stays enlarged and cropped
    // and the mouse cells scaled to it. Asking for the old size mends that and costs nothing
    // when a window manager has restored it already.
    SDL_Window* window = TCOD_sys_get_sdl_window();
    if (leaving && window && WindowedWidth > 0)
        SDL_SetWindowSize(window, WindowedWidth, WindowedHeight);
}

} // namespace platform

// The real window opens the system's D-Bus library through SDL, which keeps memory it never frees
// at exit: in a sanitizer build LeakSanitizer would report it and fail every quit. Only that
// library's leaks are let go.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// Listing the suppression it used would add lines to a start-up error that must stay one line.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
