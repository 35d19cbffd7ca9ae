// The log window: the newest entries of the game's message log (messages.h), drawn at the
// bottom of every screen.
#pragma once

#include <cstddef>
#include <vector>

#include "ui.h"

class UILog : public UILabel {
  public:
    // Registers itself as LOG.
    UILog(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor);
    ~UILog() override;
    // The newest entries of the history that fit, always the newest one whole, and the pinned
    // ones.
    void render(int basex, int basey) override;

  private:
    // The history's entries the window shows, oldest first.
    std::vector<size_t> EntriesInView(int width, int rows) const;
    // Warnings and hints keep their colours on the rows they were drawn on.
    void ColourWarnings(const std::vector<size_t>& entries, int x, int y, int width,
                        int rows) const;
};

// The log window of the current screens, or nullptr before they are built.
extern UILog* LOG;
