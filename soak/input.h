// Synthetic input: key records and a mouse that stays where it was last put, the way a real mouse
// does, so the frame body derives its events from real pixel changes.
#pragma once

#include <libtcod.h>

#include <random>

#include "trace.h"

class InputMaker {
  public:
    TraceEntry Nothing();
    TraceEntry Key(TCOD_keycode_t vk, char c = 0);
    TraceEntry Char(char c) { return Key(TCODK_CHAR, c); }
    // A letter with the left Ctrl held, as Ctrl+P for the message history.
    TraceEntry CtrlChar(char c) {
        TraceEntry entry = Char(c);
        entry.key.lctrl = true;
        return entry;
    }
    TraceEntry MoveTo(int cx, int cy);
    TraceEntry Click(int cx, int cy);
    TraceEntry RightClick(int cx, int cy);
    // Any record at all, modifiers and impossible positions included.
    TraceEntry Garbage(std::mt19937& rng);
    // The screens were rebuilt: the frame body forgot the last mouse position.
    void Reset() { mouse = TCOD_mouse_t{}; }

  private:
    TraceEntry Make(const TCOD_key_t& key);
    void Place(int cx, int cy);

    TCOD_mouse_t mouse{};
    int wiggle = 0;
};

// The key that steps by (dx, dy): arrows or keypad, as variant picks.
TCOD_keycode_t DirectionKey(int dx, int dy, bool keypad);

// Small helpers over the driver's own generator (never the game's).
inline int Roll(std::mt19937& rng, int n) {
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng);
}
inline bool Chance(std::mt19937& rng, double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p;
}
