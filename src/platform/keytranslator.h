// Turns libtcod's key records into one 1.5-style record per keystroke, and merges the mouse
// states of the events drained in one frame. Pure logic: the tests feed it hand-made records.
#pragma once

#include <libtcod.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

// libtcod 1.18 reports one keystroke as several records: a lone modifier press, the key press
// with the unshifted key in c, then a TEXT record with the character actually typed. The game
// wants what 1.5 gave: {vk = TCODK_CHAR, c = '?'} for Shift+/, one record per keystroke.
class KeyTranslator {
  public:
    // Keys waiting beyond this many are dropped, so a held key cannot queue up minutes of moves.
    static constexpr std::size_t MaxQueued = 64;

    // One record as libtcod delivered it (releases and empty records are ignored).
    void Feed(const TCOD_key_t& record);
    // No more records in this drain: a press still hoping for its text goes out as it is.
    void EndOfBatch();
    bool HasKey() const { return !Ready.empty(); }
    // The oldest translated keystroke, or the empty record (vk TCODK_NONE, pressed false).
    TCOD_key_t Next();
    // Whether the keystroke the last Next handed out repeats a key held down: pressed again with
    // no release since (the window's own repeat), rather than pressed anew.
    bool LastHeld() const { return lastHeld; }

  private:
    struct Keystroke {
        TCOD_key_t key;
        bool held;
    };
    // A key as its press and its release both name it.
    struct KeyId {
        TCOD_keycode_t vk;
        char c;
        bool operator==(const KeyId&) const = default;
    };

    void FeedText(const TCOD_key_t& record);
    void AddTypedCharacter(const TCOD_key_t& flags, char typed);
    void FlushPending();
    void Emit(TCOD_key_t key, bool held);
    // Notes a press or a release; true for a press of a key already down.
    bool NoteKey(const TCOD_key_t& record);

    std::optional<Keystroke> Pending;
    std::deque<Keystroke> Ready;
    std::vector<KeyId> down;
    bool lastHeld = false;
};

// +1 for Ctrl+= and Ctrl++ (on the keypad too), -1 for Ctrl+-, 0 for every other keystroke: the
// keys that change the font size, the only Ctrl keys the game never sees.
int FontSizeStep(const TCOD_key_t& key);

// The record of a frame without a key press.
TCOD_key_t EmptyKey();

// The mouse over two consecutive drained events: position and held buttons from the later one,
// the one-shot flags (clicks, wheel) of both, the motion of both added up.
TCOD_mouse_t CombineMouse(const TCOD_mouse_t& earlier, const TCOD_mouse_t& later);

} // namespace platform
