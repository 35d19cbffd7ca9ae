// The crew roster: every landed member at a glance (key, health, what it does, its effects, where
// it is), opened with c on the planet, and the way to the orders of one member or of the whole
// crew. It only reads the world.
#pragma once

#include <libtcod.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui.h"

class CrewMember;

// One member as the roster shows it.
struct RosterEntry {
    CrewMember* Member = nullptr;
    std::string Key; // "F2" … "F12"
    std::string Name, Profession;
    std::string Skill; // in a word: "heal", "none"
    int32_t Health[3] = {0, 0, 0};
    int32_t MaxHealth[3] = {0, 0, 0};
    std::string Doing;
    std::vector<std::string> Effects;
    std::string Where; // "12 NE", or "here"
    // Its lowest value is under 30 % of its ceiling.
    bool NeedsCare = false;
    // Unconscious, panicking (not merely called back) or turned: the leader must see it first.
    bool Alarm = false;
};

// The landed crew but the player's character, in the order of the orders keys.
std::vector<RosterEntry> RosterEntries();
// Where a cell lies from the player's: the distance in cells and one of eight compass points, or
// "here" on the same cell; north is up the screen.
std::string PlaceFrom(int dx, int dy);

class RosterPanel : public UIElement {
  public:
    // The entry picked: 0 the whole crew, i the member with the orders key F(i + 1).
    int Picked = 0;
    // The planet screen the roster lies over.
    const UIElement* Planet = nullptr;

    RosterPanel();
    // Shows the roster with the focus, so the world stands still while it is read.
    void Open();
    void Close();
    void render(int basex, int basey) override;
    bool process_key(TCOD_key_t key) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;

    // The entry drawn at screen cell (x, y), or -1.
    int EntryAt(int x, int y) const;
    // The screen row an entry starts on.
    static int EntryRow(int entry);

  private:
    void Pick(int entry);
    // Closes the roster and opens the orders of the entry, as its orders key does.
    void OrderEntry(int entry);
    int EntryCount() const;
    void DrawEntry(const RosterEntry& entry, int x, int y, bool picked);
    void DrawSkillWord(const RosterEntry& entry, int x, int y, TCOD_color_t ink,
                       TCOD_color_t paper);
};

extern RosterPanel* RosterUI;

// Over the planet screen, and only while it is shown.
std::unique_ptr<RosterPanel> InitRosterUI(const UIElement* planet);
