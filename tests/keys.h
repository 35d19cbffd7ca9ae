// Key and mouse records made by hand, as libtcod 1.5 would hand them to the game; the tests and the
// benchmarks share them.
#pragma once

#include <libtcod.h>

#include <vector>

inline TCOD_key_t MakeKey(TCOD_keycode_t vk, char c = 0) {
    TCOD_key_t key{};
    key.vk = vk;
    key.c = c;
    key.pressed = true;
    return key;
}

// The modifier keys held with a key.
struct Held {
    bool ctrl = false; // the left Ctrl
    bool shift = false;
    bool alt = false; // the left Alt
    bool rightAlt = false;
};

inline TCOD_key_t MakeKey(TCOD_keycode_t vk, char c, Held held) {
    TCOD_key_t key = MakeKey(vk, c);
    key.lctrl = held.ctrl;
    key.shift = held.shift;
    key.lalt = held.alt;
    key.ralt = held.rightAlt;
    return key;
}

// The mouse at pixel (x, y) over cell (cx, cy), a button pressed in this frame or none.
inline TCOD_mouse_t MouseAt(int x, int y, int cx, int cy, bool left = false, bool right = false) {
    TCOD_mouse_t mouse{};
    mouse.x = x;
    mouse.y = y;
    mouse.cx = cx;
    mouse.cy = cy;
    mouse.lbutton_pressed = left;
    mouse.rbutton_pressed = right;
    return mouse;
}

inline TCOD_key_t NoKey() {
    TCOD_key_t key{};
    key.vk = TCODK_NONE;
    return key;
}

// Every key that steps one cell diagonally or straight: the keypad's, and those a keyboard
// without a keypad offers (Home, Page Up, End, Page Down and the vi keys).
struct StepKey {
    const char* name;
    TCOD_key_t key;
    int dx, dy;
};
inline std::vector<StepKey> EveryStepKey() {
    return {
        {"keypad 7", MakeKey(TCODK_KP7), -1, -1}, {"keypad 9", MakeKey(TCODK_KP9), 1, -1},
        {"keypad 1", MakeKey(TCODK_KP1), -1, 1},  {"keypad 3", MakeKey(TCODK_KP3), 1, 1},
        {"Home", MakeKey(TCODK_HOME), -1, -1},    {"Page Up", MakeKey(TCODK_PAGEUP), 1, -1},
        {"End", MakeKey(TCODK_END), -1, 1},       {"Page Down", MakeKey(TCODK_PAGEDOWN), 1, 1},
        {"y", MakeKey(TCODK_CHAR, 'y'), -1, -1},  {"u", MakeKey(TCODK_CHAR, 'u'), 1, -1},
        {"b", MakeKey(TCODK_CHAR, 'b'), -1, 1},   {"n", MakeKey(TCODK_CHAR, 'n'), 1, 1},
        {"h", MakeKey(TCODK_CHAR, 'h'), -1, 0},   {"j", MakeKey(TCODK_CHAR, 'j'), 0, 1},
        {"k", MakeKey(TCODK_CHAR, 'k'), 0, -1},   {"l", MakeKey(TCODK_CHAR, 'l'), 1, 0},
        {"Up", MakeKey(TCODK_UP), 0, -1},         {"keypad 6", MakeKey(TCODK_KP6), 1, 0},
    };
}
