// The planet screen: the map view, status line, loot counter, banners and the orders menu, and
// the keys that open the crew roster and the orders.
#pragma once

#include <memory>

#include "ui.h"

// The planet screen. Before its widgets see a key it offers it to the crew keys, so the map view
// never sees them.
class PlanetPanel : public UIPanel {
  public:
    PlanetPanel() : UIPanel(0, 0, 80, 40) {}
    bool process_key(TCOD_key_t key) override;
};

extern UIPanel* PlanetUI;

std::unique_ptr<UIPanel> InitPlanetUI();
// The planet's crew keys: c opens the roster, F1 the whole crew's orders, F2 … F12 one member's.
bool OfferCrewKeys(const TCOD_key_t& key);
