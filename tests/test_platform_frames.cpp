// Which finished frames the window is given: the first, any that differs from the last one shown
// in a single cell, and any after the window itself changed; never a repeat of the picture.
#include "platform/framegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::FrameGate;

// Console and gate are made anew for each test, so a test's first call to Shown is the gate's
// first frame. The same console object is altered in place and passed again, so the gate must go
// by the cells it remembers, not by the console's address.
class Frames : public testing::Test {
  protected:
    TCOD_Console* console = TCOD_console_new(80, 40);
    FrameGate gate;

    Frames() {
        TCOD_console_set_default_foreground(console, TCOD_white);
        TCOD_console_print(console, 1, 1, "%s", "Start Menu");
    }
    ~Frames() override { TCOD_console_delete(console); }
    bool Shown(bool windowChanged = false) { return gate.NeedsShowing(*console, windowChanged); }
};

TEST_F(Frames, TheSamePictureIsShownOnceUntilTheWindowChanges) {
    EXPECT_TRUE(Shown()) << "the first frame";
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Shown(true)) << "uncovered, resized or full screen: the window lost its picture";
    EXPECT_FALSE(Shown());
}

TEST_F(Frames, AnyChangeInOneCellIsShownAndSoIsGoingBack) {
    // The cells are the last, the first and a middle one of 80 x 40, all clear of the printed
    // text, so a comparison that skips an edge or a blank cell fails here.
    const struct {
        std::string what;
        std::function<void(TCOD_Console*)> change;
    } cases[] = {
        {"character", [](TCOD_Console* c) { TCOD_console_set_char(c, 79, 39, 'x'); }},
        {"foreground",
         [](TCOD_Console* c) {
             TCOD_console_set_char_foreground(c, 0, 0, {1, 0, 0});
         }},
        {"background",
         [](TCOD_Console* c) {
             TCOD_console_set_char_background(c, 40, 20, {0, 0, 1}, TCOD_BKGND_SET);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TCOD_Console* before = TCOD_console_new(80, 40);
        TCOD_console_blit(console, 0, 0, 80, 40, before, 0, 0, 1.0f, 1.0f);
        // The result is ignored because it differs: true in the first case, false later, when this
        // picture is still the last one shown.
        Shown();
        c.change(console);
        EXPECT_TRUE(Shown());
        EXPECT_FALSE(Shown());
        TCOD_console_blit(before, 0, 0, 80, 40, console, 0, 0, 1.0f, 1.0f);
        EXPECT_TRUE(Shown()) << "the old picture is not the one on the window any more";
        TCOD_console_delete(before);
    }
}

} // namespace
