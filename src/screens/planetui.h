// The planet screen: the map view, status line, loot counter, banners and the orders menu.
#pragma once

#include <memory>

#include "gameobjects.h"
#include "ui.h"

class CrewMember;

// The orders menu's items, in the order they are listed.
enum class OrderItem : int { Explore, GoToPoint, FollowMe, Panic, Cancel };

class OrdersMenu : public UIList {
  public:
    // Held as a reference: the member may fall, and be freed, while the menu is open.
    Ref<CrewMember> Whom;
    OrdersMenu(int ax, int ay, int w, int h);
    void render(int basex, int basey) override;
    void SelectItem(int i) override;
};

extern UIPanel* PlanetUI;
extern OrdersMenu* OrdersUI;

std::unique_ptr<UIPanel> InitPlanetUI();
