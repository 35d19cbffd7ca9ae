// Comparing a frame with the last one shown, cell by cell.
#include "platform/framegate.h"

#include <algorithm>

namespace platform {

namespace {
// Compares each console with a stored copy of the last one let through, and replaces that copy
// only when the answer is true.
bool SameTile(const TCOD_ConsoleTile& a, const TCOD_ConsoleTile& b) {
    return a.ch == b.ch && a.fg.r == b.fg.r && a.fg.g == b.fg.g && a.fg.b == b.fg.b &&
           a.fg.a == b.fg.a && a.bg.r == b.bg.r && a.bg.g == b.bg.g && a.bg.b == b.bg.b &&
           a.bg.a == b.bg.a;
}
} // namespace

bool FrameGate::NeedsShowing(const TCOD_Console& console, bool windowChanged) {
    // The width is compared too, since 80 x 40 and 40 x 80 consoles hold equally many tiles.
    const bool same =
        !shown.empty() && shownWidth == console.w &&
        std::equal(console.begin(), console.end(), shown.begin(), shown.end(), SameTile);
    if (same && !windowChanged) return false;
    shown.assign(console.begin(), console.end());
    shownWidth = console.w;
    return true;
}

} // namespace platform
