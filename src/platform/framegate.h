// Whether a finished frame needs showing: the window keeps the picture it was last given, so a
// frame like the one before it costs nothing to leave unshown. Pure logic: the tests hand it
// off-screen consoles.
#pragma once

#include <libtcod.h>

#include <vector>

namespace platform {

class FrameGate {
  public:
    // True for the first frame, for a console that differs from the last one shown in any
    // cell's character or colours, and whenever the window itself changed (uncovered, resized,
    // full screen) since it was last given a picture. A true answer counts as shown.
    bool NeedsShowing(const TCOD_Console& console, bool windowChanged);

  private:
    std::vector<TCOD_ConsoleTile> shown;
    int shownWidth = 0;
};

} // namespace platform
