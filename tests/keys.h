// Key records made by hand, as libtcod 1.5 would hand them to the game.
#pragma once

#include <libtcod.h>

inline TCOD_key_t MakeKey(TCOD_keycode_t vk, char c = 0) {
    TCOD_key_t key{};
    key.vk = vk;
    key.c = c;
    key.pressed = true;
    return key;
}

inline TCOD_key_t NoKey() {
    TCOD_key_t key{};
    key.vk = TCODK_NONE;
    return key;
}
