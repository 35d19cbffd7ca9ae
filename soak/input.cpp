// Synthetic key and mouse records.
#include "input.h"

// The mouse state is carried over from earlier records, so a key press keeps the last pointer
// position.
TraceEntry InputMaker::Make(const TCOD_key_t& key) {
    TraceEntry entry;
    entry.kind = TraceEntry::Frame;
    entry.key = key;
    entry.mouse = mouse;
    return entry;
}

// Cells are 10 by 16 pixels, and the offset stays inside them: cell (3, 5) with wiggle 2 gives
// pixel (33, 86).
void InputMaker::Place(int cx, int cy) {
    // A different pixel inside the cell every time, so even a move to the same cell is a move.
    wiggle = (wiggle + 1) % 7;
    mouse.cx = cx;
    mouse.cy = cy;
    mouse.x = cx * 10 + 1 + wiggle;
    mouse.y = cy * 16 + 4 + wiggle;
}

// Buttons are cleared in the shared state, since Garbage may have left some down.
TraceEntry InputMaker::Nothing() {
    TCOD_key_t key{};
    key.vk = TCODK_NONE;
    mouse.lbutton_pressed = mouse.rbutton_pressed = false;
    mouse.lbutton = mouse.rbutton = false;
    return Make(key);
}

TraceEntry InputMaker::Key(TCOD_keycode_t vk, char c) {
    TCOD_key_t key{};
    key.vk = vk;
    key.c = c;
    key.pressed = true;
    mouse.lbutton_pressed = mouse.rbutton_pressed = false;
    mouse.lbutton = mouse.rbutton = false;
    return Make(key);
}

TraceEntry InputMaker::MoveTo(int cx, int cy) {
    TraceEntry entry = Nothing();
    Place(cx, cy);
    // Nothing copied the old position, so the mouse is copied again after Place.
    entry.mouse = mouse;
    return entry;
}

TraceEntry InputMaker::Click(int cx, int cy) {
    TraceEntry entry = MoveTo(cx, cy);
    // Set on the record alone, so the next one does not repeat the click.
    entry.mouse.lbutton_pressed = true;
    return entry;
}

TraceEntry InputMaker::RightClick(int cx, int cy) {
    TraceEntry entry = MoveTo(cx, cy);
    entry.mouse.rbutton_pressed = true;
    return entry;
}

TraceEntry InputMaker::Garbage(std::mt19937& rng) {
    TCOD_key_t key{};
    key.vk = static_cast<TCOD_keycode_t>(Roll(rng, 70));
    // A quarter of the characters can be any byte, the rest are printable ASCII, 32 to 126.
    key.c = static_cast<char>(Roll(rng, 4) == 0 ? Roll(rng, 256) : 32 + Roll(rng, 95));
    key.pressed = Roll(rng, 5) != 0;
    key.lalt = Roll(rng, 12) == 0;
    key.lctrl = Roll(rng, 12) == 0;
    key.ralt = Roll(rng, 12) == 0;
    key.rctrl = Roll(rng, 12) == 0;
    key.shift = Roll(rng, 6) == 0;
    // Off-window, edge and wild positions as well as ordinary cells.
    static const int wildX[] = {-1, 0, 79, 80, 81, -1000, 100000};
    static const int wildY[] = {-1, 0, 39, 40, 41, -1000, 100000};
    int cx = Roll(rng, 3) == 0 ? wildX[Roll(rng, 7)] : Roll(rng, 80);
    int cy = Roll(rng, 3) == 0 ? wildY[Roll(rng, 7)] : Roll(rng, 40);
    // Half the time the pointer stays where it was.
    if (Roll(rng, 2) == 0) Place(cx, cy);
    mouse.lbutton_pressed = Roll(rng, 4) == 0;
    mouse.rbutton_pressed = Roll(rng, 4) == 0;
    mouse.lbutton = Roll(rng, 4) == 0;
    mouse.rbutton = Roll(rng, 4) == 0;
    return Make(key);
}

// Both offsets must be -1, 0 or 1, as they index the table, column first: (1, -1) is pad[2][0],
// KP9. Diagonals and standing still have no arrow key and use the keypad either way.
TCOD_keycode_t DirectionKey(int dx, int dy, bool keypad) {
    static const TCOD_keycode_t pad[3][3] = {{TCODK_KP7, TCODK_KP4, TCODK_KP1},
                                             {TCODK_KP8, TCODK_KP5, TCODK_KP2},
                                             {TCODK_KP9, TCODK_KP6, TCODK_KP3}};
    if (!keypad) {
        if (dx == 0 && dy == -1) return TCODK_UP;
        if (dx == 0 && dy == 1) return TCODK_DOWN;
        if (dx == -1 && dy == 0) return TCODK_LEFT;
        if (dx == 1 && dy == 0) return TCODK_RIGHT;
    }
    return pad[dx + 1][dy + 1];
}
