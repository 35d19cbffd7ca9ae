// The orders menu of the planet: explore, go to a point, follow, or panic, for one crew member or
// for the whole crew; the world carries the orders out (orders.h).
#pragma once

#include "gameobjects.h"
#include "ui.h"

class CrewMember;

// The orders menu's items, in the order they are listed.
enum class OrderItem : int { Explore, GoToPoint, FollowMe, Panic, Cancel };

class OrdersMenu : public UIList {
  public:
    // Held as a reference: the member may fall, and be freed, while the menu is open.
    Ref<CrewMember> Whom;
    // The orders go to every member who can take them; PANIC is not among them.
    bool WholeCrew = false;
    OrdersMenu(int ax, int ay, int w, int h);
    void render(int basex, int basey) override;
    void SelectItem(int i) override;

    // Shown with the focus, for one member with nothing highlighted (an Enter meant for the map
    // must not order PANIC), or for the whole crew on its first order.
    void Open(CrewMember* member);
    void OpenForWholeCrew();
    // The order listed at place i, and the place of an order (-1 when it is not listed).
    OrderItem ItemAt(int i) const;
    int IndexOf(OrderItem item) const;

  private:
    void ShowItems(bool wholeCrew);
};

extern OrdersMenu* OrdersUI;

// The widest order the menu lists, which it holds with a blank column either side.
int LongestOrderText();
