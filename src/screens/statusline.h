// The planet screen's status line: the Phys, Psy and Will of the player's character, each value
// that runs low shown in the warning colour for as long as it stays low.
#pragma once

#include "ui.h"

class UIStatusLine : public UILabel {
  public:
    UIStatusLine(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor);
    void render(int basex, int basey) override;
};
