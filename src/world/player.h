// The player's character: keys, clicks, confusion, its upkeep, and the key-to-direction table the
// map view shares.
#pragma once

#include <libtcod.h>

#include "crew.h"
#include "travel.h"

bool KeyToDir(int keyCode, int& dx, int& dy);
// KeyToDir and the keys that stand in for a keypad on a laptop: Home, Page Up, End and Page Down
// as keypad 7, 9, 1 and 3, and the vi keys h j k l y u b n. Everywhere the planet reads a
// direction (walking, moving a targeting cursor) it reads it through this.
bool KeyRecordToDir(const TCOD_key_t& key, int& dx, int& dy);

// What came of using the profession's skill on something; later refusals join the list.
enum class SkillOutcome {
    Used,         // the profession applied its skill
    NothingThere, // nothing to use it on
    NoSkill,      // the character's profession has no skill
    TooExhausted, // logged "You are too exhausted!" and refused
    Refused,      // the skill would not take the pick; its own line and ours said why
};

class Player : public CrewMember {
  public:
    int32_t Sight = 8;
    bool MoveConfused = false;

    Player(Map* aMap, int ax, int ay);

    bool step(int dx, int dy) override;
    void SelectRule() override;
    void render(TCOD_console_t con, int dx, int dy) override;

    virtual void process_mouse(int x, int y);
    virtual bool automove();
    virtual void timedprocess();
    // held: the key is the window's repeat of a key held down, not a press of its own; for a
    // moment after a walk stopped such a key does not step.
    virtual bool process(TCOD_key_t key, bool held = false);
    using CrewMember::process;

    // The travels, walks like a click's: to the shuttle ("<" away from it), and exploring ("o")
    // toward the nearest cell the crew has not seen, one after another.
    bool TravelToShuttle();
    bool ExploreOnward();
    const PlayerWalk& Walk() const { return walk; }

    // One key's turn: the key, or the walk under way when the key means nothing to the character.
    // A return due once it is played raises ReturnDue. True when the key was used, and always when
    // it lost the game or ended the expedition, so nothing shown next sees it. held as for
    // process.
    bool TakeTurn(const TCOD_key_t& key, bool held = false);
    // The user's turn ends here: the map's clock runs until the character may act again, then
    // the upkeep, the field of view and the gathering at the shuttle.
    static void EndTurn(Map* map);
    // The skill on target (nullptr: nothing picked), unless the character is too tired.
    SkillOutcome UseSkillOn(GameObject* target);
    // Whether "<" now would start the flight home at once, without waiting for the crew.
    bool RecallLeavesAtOnce() const;

  private:
    bool HandleKey(const TCOD_key_t& key, bool held);
    bool RecallToShuttle();
    bool BesideShuttle() const;
    bool EnterTargetMode(TTargetMode mode);
    bool AimSkill();

    // Says so once each time Phys, Psy or Will falls below its low mark.
    void WarnOfLowValues();

    // The click-walk destination, a map-less marker.
    std::unique_ptr<CustomGameObject> walkMarker;
    PlayerWalk walk;
    bool lowWarned[3] = {false, false, false};
};
