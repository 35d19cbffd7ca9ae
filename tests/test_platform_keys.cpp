// The keystroke translation from libtcod 1.18's records to one 1.5-style record, fed with the
// record sequences a real X server produces (seen under Xvfb with a US keymap), and the merge of
// the mouse states drained in one frame.
#include "platform/keytranslator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::KeyTranslator;

// Separate bits, so held keys combine with |; Record tests each bit on its own.
enum Flag { None = 0, LAlt = 1, RAlt = 2, Shift = 4, LCtrl = 8, RCtrl = 16 };

// Builds a press. The record starts zeroed and strncpy copies at most one byte less than the field
// holds, so the text stays terminated however long it is.
TCOD_key_t Record(TCOD_keycode_t vk, char c = 0, int flags = None, const char* text = "") {
    TCOD_key_t key{};
    key.vk = vk;
    key.c = c;
    key.pressed = true;
    key.lalt = flags & LAlt;
    key.ralt = flags & RAlt;
    key.shift = flags & Shift;
    key.lctrl = flags & LCtrl;
    key.rctrl = flags & RCtrl;
    std::strncpy(key.text, text, sizeof key.text - 1);
    return key;
}

// A text record carries its characters in the text field alone; c stays 0, so the translator has
// to take the character from the text.
TCOD_key_t Text(const char* text, int flags = None) { return Record(TCODK_TEXT, 0, flags, text); }

TCOD_key_t Release(TCOD_keycode_t vk, char c = 0) {
    TCOD_key_t key = Record(vk, c);
    key.pressed = false;
    return key;
}

struct Expected {
    TCOD_keycode_t vk;
    char c;
    int flags = None;
};

// Records are compared as strings so that a failure prints the fields by name. The text field is
// left out here and has a test of its own. Characters print as numbers, which keeps 0 and bytes
// beyond ASCII readable.
std::string Describe(const TCOD_key_t& key) {
    return "vk=" + std::to_string(key.vk) + " c=" + std::to_string(key.c) +
           " lalt=" + std::to_string(key.lalt) + " ralt=" + std::to_string(key.ralt) +
           " shift=" + std::to_string(key.shift) + " lctrl=" + std::to_string(key.lctrl) +
           " rctrl=" + std::to_string(key.rctrl) + " pressed=" + std::to_string(key.pressed);
}

// Goes through Record, so pressed is always wanted as true: a release handed out as a keystroke
// would not match.
std::string Describe(const Expected& key) {
    TCOD_key_t record = Record(key.vk, key.c, key.flags);
    return Describe(record);
}

struct Case {
    const char* name;
    std::vector<TCOD_key_t> records; // one frame's drain
    std::vector<Expected> keys;      // what the game reads, one per frame
};

// A press and the text after it make one keystroke. If the text is the key's own character the key
// code stays: TCODK_1 with "1" remains TCODK_1, and TCODK_KP7, which comes with c 0, gains '7'. If
// it differs the result is TCODK_CHAR: TCODK_1 with "!" gives '!'. The text is UTF-8: C3 A9
// decodes to 3 * 64 + 41 = 233, the byte E9, while E2 82 AC is U+20AC, which fits no single byte
// and yields nothing. An empty list of keys means that nothing may come out.
const std::vector<Case> Cases = {
    {"shift slash types a question mark",
     {Record(TCODK_SHIFT, 0, Shift), Record(TCODK_CHAR, '/', Shift), Text("?", Shift)},
     {{TCODK_CHAR, '?', Shift}}},
    {"shift comma types a less-than sign",
     {Record(TCODK_SHIFT, 0, Shift), Record(TCODK_CHAR, ',', Shift), Text("<", Shift)},
     {{TCODK_CHAR, '<', Shift}}},
    {"shift a types a capital",
     {Record(TCODK_SHIFT, 0, Shift), Record(TCODK_CHAR, 'a', Shift), Text("A", Shift)},
     {{TCODK_CHAR, 'A', Shift}}},
    {"plain letter", {Record(TCODK_CHAR, 'x'), Text("x")}, {{TCODK_CHAR, 'x'}}},
    {"digit keeps its key code", {Record(TCODK_1, '1'), Text("1")}, {{TCODK_1, '1'}}},
    {"shifted digit becomes the typed character",
     {Record(TCODK_SHIFT, 0, Shift), Record(TCODK_1, '1', Shift), Text("!", Shift)},
     {{TCODK_CHAR, '!', Shift}}},
    {"space keeps its key code", {Record(TCODK_SPACE, ' '), Text(" ")}, {{TCODK_SPACE, ' '}}},
    {"enter, tab and escape pass unchanged",
     {Record(TCODK_ENTER, 13), Record(TCODK_TAB, 9), Record(TCODK_ESCAPE, 27)},
     {{TCODK_ENTER, 13}, {TCODK_TAB, 9}, {TCODK_ESCAPE, 27}}},
    {"arrow and function keys pass unchanged",
     {Record(TCODK_UP), Record(TCODK_F2), Record(TCODK_PAGEDOWN)},
     {{TCODK_UP, 0}, {TCODK_F2, 0}, {TCODK_PAGEDOWN, 0}}},
    {"keypad with NumLock off has no text", {Record(TCODK_KP1)}, {{TCODK_KP1, 0}}},
    {"keypad with NumLock on keeps its key code",
     {Record(TCODK_KP7), Text("7"), Record(TCODK_KP3), Text("3")},
     {{TCODK_KP7, '7'}, {TCODK_KP3, '3'}}},
    {"keypad plus with its text", {Record(TCODK_KPADD), Text("+")}, {{TCODK_KPADD, '+'}}},
    {"left alt and enter",
     {Record(TCODK_ALT, 0, LAlt), Record(TCODK_ENTER, 13, LAlt)},
     {{TCODK_ENTER, 13, LAlt}}},
    {"left alt and F4",
     {Record(TCODK_ALT, 0, LAlt), Record(TCODK_F4, 0, LAlt)},
     {{TCODK_F4, 0, LAlt}}},
    {"right alt and enter stay right",
     {Record(TCODK_ALT, 0, RAlt), Record(TCODK_ENTER, 13, RAlt)},
     {{TCODK_ENTER, 13, RAlt}}},
    {"right alt as AltGr types its character",
     {Record(TCODK_ALT, 0, RAlt), Record(TCODK_CHAR, 'q', RAlt), Text("@", RAlt)},
     {{TCODK_CHAR, '@', RAlt}}},
    {"control letter without text keeps its key",
     {Record(TCODK_CONTROL, 0, LCtrl), Record(TCODK_CHAR, 'c', LCtrl)},
     {{TCODK_CHAR, 'c', LCtrl}}},
    {"lone modifiers and releases reach nobody",
     {Record(TCODK_SHIFT, 0, Shift), Record(TCODK_CONTROL, 0, RCtrl), Record(TCODK_ALT, 0, LAlt),
      Record(TCODK_LWIN), Release(TCODK_CHAR, 'a'), Release(TCODK_SHIFT)},
     {}},
    {"lone text becomes a character", {Text("z")}, {{TCODK_CHAR, 'z'}}},
    {"text after a key that types nothing is its own keystroke",
     {Record(TCODK_ESCAPE, 27), Text("q")},
     {{TCODK_ESCAPE, 27}, {TCODK_CHAR, 'q'}}},
    {"a press without text goes out before the next press",
     {Record(TCODK_CHAR, 'a'), Record(TCODK_CHAR, 'b'), Text("b")},
     {{TCODK_CHAR, 'a'}, {TCODK_CHAR, 'b'}}},
    {"latin-1 text becomes its byte",
     {Record(TCODK_CHAR, ';'), Text("\xC3\xA9")},
     {{TCODK_CHAR, '\xE9'}}},
    {"text beyond latin-1 types nothing", {Text("\xE2\x82\xAC")}, {}},
    {"several characters in one text are several keystrokes",
     {Record(TCODK_CHAR, 'a'), Text("ab")},
     {{TCODK_CHAR, 'a'}, {TCODK_CHAR, 'b'}}},
    {"empty records are ignored", {Record(TCODK_NONE)}, {}},
};

TEST(KeyTranslator, TurnsEachKeystrokeIntoOneRecord) {
    for (const Case& test : Cases) {
        SCOPED_TRACE(test.name);
        KeyTranslator keys;
        for (const TCOD_key_t& record : test.records) keys.Feed(record);
        // Says that no text will follow the last press. The control letter, for one, ends its
        // batch without any and must still come out.
        keys.EndOfBatch();
        std::vector<std::string> got;
        while (keys.HasKey()) got.push_back(Describe(keys.Next()));
        // Both lists are compared whole, so a missing, extra or misplaced keystroke fails as well
        // as a wrong one.
        std::vector<std::string> want;
        for (const Expected& key : test.keys) want.push_back(Describe(key));
        EXPECT_EQ(got, want);
    }
}

// Keys left over from one batch stay queued and come out ahead of the next batch's: Down is still
// waiting when 'k' is fed, and is handed out first.
TEST(KeyTranslator, HandsOutOneKeyPerCallThenTheEmptyRecord) {
    KeyTranslator keys;
    keys.Feed(Record(TCODK_UP));
    keys.Feed(Record(TCODK_DOWN));
    keys.EndOfBatch();
    EXPECT_EQ(keys.Next().vk, TCODK_UP);
    keys.Feed(Record(TCODK_CHAR, 'k'));
    keys.Feed(Text("k"));
    keys.EndOfBatch();
    EXPECT_EQ(keys.Next().vk, TCODK_DOWN);
    EXPECT_EQ(keys.Next().c, 'k');
    // Next may be called on an empty queue. It then gives a record with no key code, no character
    // and pressed false, which a caller can tell from a real keystroke.
    TCOD_key_t empty = keys.Next();
    EXPECT_EQ(empty.vk, TCODK_NONE);
    EXPECT_FALSE(empty.pressed);
    EXPECT_EQ(empty.c, 0);
}

// The typed character moves into c, so the text must be emptied in the result; otherwise the same
// '?' would be present twice.
TEST(KeyTranslator, OutputCarriesNoTextAndIsPressed) {
    KeyTranslator keys;
    keys.Feed(Record(TCODK_CHAR, '/', Shift));
    keys.Feed(Text("?", Shift));
    keys.EndOfBatch();
    TCOD_key_t key = keys.Next();
    EXPECT_TRUE(key.pressed);
    EXPECT_EQ(key.text[0], '\0');
}

TEST(KeyTranslator, AHeldKeyQueuesOnlyABoundedBacklog) {
    KeyTranslator keys;
    // No Next is called in between, as when the game reads more slowly than the key repeats. Of
    // 1000 presses exactly MaxQueued remain and the rest are dropped.
    for (int i = 0; i < 1000; ++i) keys.Feed(Record(TCODK_RIGHT));
    keys.EndOfBatch();
    std::size_t count = 0;
    while (keys.HasKey()) {
        keys.Next();
        ++count;
    }
    EXPECT_EQ(count, KeyTranslator::MaxQueued);
}

// A press with no release since repeats a key held down; a press after its release is new, and
// so is the first press of another key meanwhile.
TEST(KeyTranslator, TellsAKeyHeldDownFromANewPress) {
    struct Step {
        TCOD_key_t record;
        bool held; // of the keystroke it makes
    };
    // Right is new, then held. Up is new while Right is still down, and the next Right counts as
    // held again, so the translator must remember several keys at once and not just the last one.
    // The release makes the following Right new. The final 'o' is never released, which the check
    // after the loop relies on.
    const Step steps[] = {
        {Record(TCODK_RIGHT), false},     {Record(TCODK_RIGHT), true},
        {Record(TCODK_UP), false},        {Record(TCODK_RIGHT), true},
        {Release(TCODK_RIGHT), false},    {Record(TCODK_RIGHT), false},
        {Record(TCODK_CHAR, 'o'), false},
    };
    KeyTranslator keys;
    for (const Step& step : steps) {
        keys.Feed(step.record);
        keys.EndOfBatch();
        // A release makes no keystroke, so there is nothing to take from the queue and its held
        // value is not looked at.
        if (!step.record.pressed) continue;
        EXPECT_EQ(keys.Next().vk, step.record.vk);
        // LastHeld speaks of the keystroke that Next handed out last, so it has to be asked after
        // Next and before the following one.
        EXPECT_EQ(keys.LastHeld(), step.held) << "after " << &step - steps;
    }
    // A letter held down keeps its character from the text that follows each press.
    keys.Feed(Record(TCODK_CHAR, 'o'));
    keys.Feed(Text("o"));
    keys.EndOfBatch();
    EXPECT_EQ(keys.Next().c, 'o');
    EXPECT_TRUE(keys.LastHeld());
    // The queue is empty now: taking the empty record also clears the held mark left by 'o'.
    keys.Next();
    EXPECT_FALSE(keys.LastHeld());
}

// Three kinds of field merge in three ways. Clicks and the wheel are kept if either state has
// them, position and the button's held state come from the later one, and movement adds up: 5 + 10
// + 0 = 15.
TEST(CombineMouse, KeepsEveryClickOfTheFrameAndTheLatestPosition) {
    TCOD_mouse_t first{};
    first.x = 15;
    first.cx = 1;
    first.rbutton_pressed = true;
    first.dx = 5;
    TCOD_mouse_t second{};
    second.x = 25;
    second.cx = 2;
    second.lbutton = true;
    second.dx = 10;
    TCOD_mouse_t third{};
    third.x = 25;
    third.cx = 2;
    third.lbutton_pressed = true;
    third.wheel_down = true;

    // The earlier state goes first. With the arguments swapped, the position and lbutton would
    // come from the older event.
    TCOD_mouse_t frame = platform::CombineMouse(platform::CombineMouse(first, second), third);
    EXPECT_TRUE(frame.lbutton_pressed);
    EXPECT_TRUE(frame.rbutton_pressed);
    EXPECT_TRUE(frame.wheel_down);
    EXPECT_FALSE(frame.lbutton); // released by the last event
    EXPECT_EQ(frame.x, 25);
    EXPECT_EQ(frame.cx, 2);
    EXPECT_EQ(frame.dx, 15);
}

} // namespace
