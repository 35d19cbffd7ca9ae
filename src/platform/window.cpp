// The real window behind the platform interface: libtcod's root console fed by SDL2.
#include "platform/window.h"

#include "geometry.h"
#include "platform/keytranslator.h"

#include <SDL.h>

namespace platform {

namespace {

KeyTranslator Keys;
TCOD_mouse_t FrameMouse{};
// The window's size in pixels as opened, which leaving full screen must bring back.
int WindowedWidth = 0;
int WindowedHeight = 0;
// Set when the window changed under the picture (full screen, a resize, uncovered): the next
// Present must show the frame even if the console did not change.
bool WindowChanged = false;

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

bool OpenWindow() {
    // A missing font is libtcod's business: it falls back to a font of its own.
    (void)TCOD_console_set_custom_font("font1.png",
                                       TCOD_FONT_TYPE_GREYSCALE | TCOD_FONT_LAYOUT_TCOD, 0, 0);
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

void Present(TCOD_console_t console) {
    TCOD_console_blit(console, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, nullptr, 0, 0, 1.0f, 1.0f);
    TCOD_console_flush();
    WindowChanged = false;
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
