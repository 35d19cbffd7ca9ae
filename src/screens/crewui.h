// The crew selection screen: possible members, the crew so far, and launch or cancel.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui.h"

class Man;
class Flight;
class UICrew;

enum class ListID : int32_t { Left = 0, Right = 1, Action = 2 };

class CrewList : public UIList {
  public:
    UICrew* Owner = nullptr;
    ListID SelfID = ListID::Left;

    using UIList::UIList;
    void SelectItem(int i) override;
    using UIList::Selected;
    void Selected(int value) override;
};

class UICrew : public UIPanel {
  public:
    std::shared_ptr<Flight> MyFlight;
    CrewList* Lists[3] = {nullptr, nullptr, nullptr};
    CrewList* KeyLock = nullptr;
    std::vector<Man*> Persons;

    UICrew(int ax, int ay, int w, int h, std::unique_ptr<CrewList> aLeft,
           std::unique_ptr<CrewList> aRight, std::unique_ptr<CrewList> aAction);
    // Lists who could come and who comes afresh: when the screen opens, and before and after a key
    // or a click is handled, so each acts on the persons as they are; the draw only shows them.
    void Rebuild();
    bool process_key(TCOD_key_t key) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;
    void render(int basex, int basey) override;
    virtual void OnSelItem(ListID ChildID, int i);

  private:
    bool HandleKey(TCOD_key_t key);
};

extern UICrew* SelectCrew;

std::unique_ptr<UIPanel> InitCrewUI();
