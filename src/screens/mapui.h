// The framed map view that follows the player's character, completes targeting modes, and the
// hint label describing the selected object.
#pragma once

#include <libtcod.h>

#include "ui.h"

class GameMap : public UIElement {
  public:
    TCOD_console_t con = nullptr;

    GameMap(int ax, int ay, int w, int h);
    ~GameMap() override;
    void render(int basex, int basey) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;
    bool process_key(TCOD_key_t key) override;
    virtual int toMapX(int x) const;
    virtual int toMapY(int y) const;
    virtual void DoTarget(int x1, int y1);
};

// Grows from its built size to fit the selected object's description, up to the map view's
// bottom-right inside corner.
class UIHintLabel : public UILabel {
  public:
    const int MinWidth, MinHeight;
    UIHintLabel(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor);
    void render(int basex, int basey) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;
};
