// Keystroke translation from libtcod 1.18's records to 1.5's single record, and the mouse merge.
#include "platform/keytranslator.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

bool IsModifierOnly(TCOD_keycode_t vk) {
    return vk == TCODK_SHIFT || vk == TCODK_CONTROL || vk == TCODK_ALT || vk == TCODK_LWIN ||
           vk == TCODK_RWIN;
}

bool IsDigitKey(TCOD_keycode_t vk) { return vk >= TCODK_0 && vk <= TCODK_9; }

bool IsKeypadKey(TCOD_keycode_t vk) {
    return (vk >= TCODK_KP0 && vk <= TCODK_KP9) || vk == TCODK_KPADD || vk == TCODK_KPSUB ||
           vk == TCODK_KPDIV || vk == TCODK_KPMUL || vk == TCODK_KPDEC;
}

// Only these presses are followed by the text they type; Enter, Tab, arrows and the like never.
bool MayBeFollowedByText(TCOD_keycode_t vk) {
    return vk == TCODK_CHAR || vk == TCODK_SPACE || IsDigitKey(vk) || IsKeypadKey(vk);
}

// The code points of a UTF-8 text; a malformed byte stands for itself.
std::u32string DecodeUtf8(const char* text) {
    std::u32string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes) {
        unsigned char lead = *bytes;
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        int i = 1;
        for (; i <= extra && (bytes[i] & 0xC0) == 0x80; ++i) cp = (cp << 6) | (bytes[i] & 0x3F);
        if (i <= extra) {
            cp = lead;
            i = 1;
        }
        out.push_back(cp);
        bytes += i;
    }
    return out;
}

// Gives a waiting press the character it typed. Space, digits and keypad keys keep their key
// code so that the game still sees TCODK_SPACE, TCODK_5 or TCODK_KP5; a digit key that typed
// something else (Shift+1, or the digit row of a French layout) becomes a plain character.
void GiveCharacter(TCOD_key_t& press, char typed) {
    bool keepsCode = press.vk == TCODK_SPACE || IsKeypadKey(press.vk) ||
                     (IsDigitKey(press.vk) && typed >= '0' && typed <= '9');
    if (!keepsCode) press.vk = TCODK_CHAR;
    press.c = typed;
}

} // namespace

int FontSizeStep(const TCOD_key_t& key) {
    if (!key.pressed || !(key.lctrl || key.rctrl) || key.lalt || key.ralt) return 0;
    if (key.vk == TCODK_KPADD || (key.vk == TCODK_CHAR && (key.c == '=' || key.c == '+'))) return 1;
    if (key.vk == TCODK_KPSUB || (key.vk == TCODK_CHAR && key.c == '-')) return -1;
    return 0;
}

TCOD_key_t EmptyKey() {
    TCOD_key_t key{};
    key.vk = TCODK_NONE;
    key.pressed = false;
    return key;
}

bool KeyTranslator::NoteKey(const TCOD_key_t& record) {
    const KeyId id{record.vk, record.vk == TCODK_CHAR ? record.c : '\0'};
    const auto at = std::find(down.begin(), down.end(), id);
    if (!record.pressed) {
        if (at != down.end()) down.erase(at);
        return false;
    }
    if (at != down.end()) return true;
    down.push_back(id);
    return false;
}

void KeyTranslator::Feed(const TCOD_key_t& record) {
    if (record.vk == TCODK_NONE || IsModifierOnly(record.vk)) return;
    if (record.vk == TCODK_TEXT) {
        if (record.pressed) FeedText(record);
        return;
    }
    const bool held = NoteKey(record);
    if (!record.pressed) return;
    FlushPending();
    TCOD_key_t press = record;
    press.text[0] = '\0';
    if (MayBeFollowedByText(press.vk))
        Pending = Keystroke{press, held};
    else
        Emit(press, held);
}

void KeyTranslator::FeedText(const TCOD_key_t& record) {
    for (char32_t cp : DecodeUtf8(record.text)) {
        // The game's characters are single bytes; anything beyond Latin-1 has no key for it.
        if (cp > 0xFF) continue;
        AddTypedCharacter(record, static_cast<char>(cp));
    }
}

void KeyTranslator::AddTypedCharacter(const TCOD_key_t& flags, char typed) {
    if (Pending) {
        GiveCharacter(Pending->key, typed);
        FlushPending();
        return;
    }
    TCOD_key_t key = flags;
    key.vk = TCODK_CHAR;
    key.c = typed;
    key.text[0] = '\0';
    key.pressed = true;
    Emit(key, false);
}

void KeyTranslator::EndOfBatch() { FlushPending(); }

void KeyTranslator::FlushPending() {
    if (!Pending) return;
    Emit(Pending->key, Pending->held);
    Pending.reset();
}

void KeyTranslator::Emit(TCOD_key_t key, bool held) {
    if (Ready.size() < MaxQueued) Ready.push_back({key, held});
}

TCOD_key_t KeyTranslator::Next() {
    lastHeld = false;
    if (Ready.empty()) return EmptyKey();
    const Keystroke next = Ready.front();
    Ready.pop_front();
    lastHeld = next.held;
    return next.key;
}

TCOD_mouse_t CombineMouse(const TCOD_mouse_t& earlier, const TCOD_mouse_t& later) {
    TCOD_mouse_t combined = later;
    combined.lbutton_pressed = earlier.lbutton_pressed || later.lbutton_pressed;
    combined.rbutton_pressed = earlier.rbutton_pressed || later.rbutton_pressed;
    combined.mbutton_pressed = earlier.mbutton_pressed || later.mbutton_pressed;
    combined.wheel_up = earlier.wheel_up || later.wheel_up;
    combined.wheel_down = earlier.wheel_down || later.wheel_down;
    combined.dx = earlier.dx + later.dx;
    combined.dy = earlier.dy + later.dy;
    combined.dcx = earlier.dcx + later.dcx;
    combined.dcy = earlier.dcy + later.dcy;
    return combined;
}

} // namespace platform
