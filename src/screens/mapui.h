// The framed map view that follows the player's character, completes targeting modes, and the
// hint label describing the selected object.
#pragma once

#include <libtcod.h>

#include <optional>
#include <string>

#include "ui.h"

// Where the way back to the shuttle shows while the shuttle is out of the view: the frame cell
// on the line from the player's character to the shuttle, and the distance beside it.
struct ShuttleMarkerSpot {
    int x = 0, y = 0;         // the frame cell, in the view's parent's coordinates
    int textX = 0, textY = 0; // where the distance starts
    std::string Distance;
};

class UIHintLabel;
class UIShuttleMarker;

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

    // None while the shuttle is inside the view (or there is no planet).
    std::optional<ShuttleMarkerSpot> ShuttleMarker() const;
    // The card drawn over the view: the mouse over it is the card's, not the map's.
    void ShowsCard(const UIHintLabel* aCard) { card = aCard; }
    // The widget that draws the marker; the view takes clicks on the marker only where it is
    // drawn.
    const UIShuttleMarker* Marker = nullptr;

  private:
    const UIHintLabel* card = nullptr;
    bool ClickOnMapCell(int x1, int y1);
    bool OverCard(int x, int y) const;
    // Escape ends a pending pick without acting; with none, it closes the card.
    bool Escape(const TCOD_key_t& key);
};

// Draws the view's shuttle marker. A widget of its own so that it is drawn after the labels
// that cover the view's top row; the view itself takes the clicks on it.

class UIShuttleMarker : public UIElement {
  public:
    // The hint, drawn after the marker, hides it while it is shown over the marker's cells.
    UIShuttleMarker(const GameMap* aView, const UIHintLabel* aHint);
    void render(int basex, int basey) override;
    // Where the marker is drawn this frame: none while the shuttle is in view or the hint hides
    // it.
    std::optional<ShuttleMarkerSpot> Shown() const;

  private:
    const GameMap* view;
    const UIHintLabel* hint;
};

// Grows from its built size to fit the selected object's description, up to the map view's
// bottom-right inside corner.
class UIHintLabel : public UILabel {
  public:
    const int MinWidth, MinHeight;
    UIHintLabel(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor);
    // The box the hint takes for the object selected now, or none while nothing is selected.
    std::optional<Box> BoxShown() const;
    // What the card says: the selected object's description, or the terrain last looked at.
    std::string CardText() const;
    void render(int basex, int basey) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;
};

// Closes the look card, whether it shows an object or a terrain.
void CloseCard();
