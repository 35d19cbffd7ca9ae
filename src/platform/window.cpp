// The real window behind the platform interface: libtcod's root console fed by SDL2.
#include "platform/window.h"

#include "platform/keytranslator.h"

namespace platform {

namespace {

constexpr int WindowWidth = 80;
constexpr int WindowHeight = 40;
constexpr int FramesPerSecond = 20;

KeyTranslator Keys;
TCOD_mouse_t FrameMouse{};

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
    if (TCOD_console_init_root(WindowWidth, WindowHeight, "Korvalis", false, TCOD_RENDERER_SDL2) <
        0)
        return false;
    TCOD_sys_set_fps(FramesPerSecond);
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
    TCOD_console_blit(console, 0, 0, WindowWidth, WindowHeight, nullptr, 0, 0, 1.0f, 1.0f);
    TCOD_console_flush();
}

void ToggleFullscreen() { TCOD_console_set_fullscreen(!TCOD_console_is_fullscreen()); }

} // namespace platform
