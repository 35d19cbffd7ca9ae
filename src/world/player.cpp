// The character the user steers: keys and clicks, the recall to the shuttle, confused steps and
// the upkeep that follows every run of the clock.
#include "player.h"

#include <cstdlib>

#include "crewstatus.h"
#include "damage.h"
#include "events.h"
#include "expedition.h"
#include "gamestate.h"
#include "hints.h"
#include "map.h"
#include "messages.h"
#include "people.h"
#include "profession.h"

namespace {
constexpr TCOD_color_t PlayerColor{255, 255, 255};
constexpr int RecallCost = 10;

struct KeyDirection {
    int keyCode;
    int dx, dy;
};

constexpr KeyDirection KeyDirections[] = {
    {TCODK_UP, 0, -1},   {TCODK_KP8, 0, -1},  {TCODK_LEFT, -1, 0}, {TCODK_KP4, -1, 0},
    {TCODK_RIGHT, 1, 0}, {TCODK_KP6, 1, 0},   {TCODK_DOWN, 0, 1},  {TCODK_KP2, 0, 1},
    {TCODK_KP5, 0, 0},   {TCODK_KP7, -1, -1}, {TCODK_KP9, 1, -1},  {TCODK_KP1, -1, 1},
    {TCODK_KP3, 1, 1},
};

// Home, Page Up, End and Page Down sit where keypad 7, 9, 1 and 3 sit on a full keyboard.
constexpr KeyDirection LaptopDiagonals[] = {
    {TCODK_HOME, -1, -1},
    {TCODK_PAGEUP, 1, -1},
    {TCODK_END, -1, 1},
    {TCODK_PAGEDOWN, 1, 1},
};

struct CharDirection {
    char c;
    int dx, dy;
};

constexpr CharDirection ViKeys[] = {
    {'h', -1, 0},  {'j', 0, 1},  {'k', 0, -1}, {'l', 1, 0},
    {'y', -1, -1}, {'u', 1, -1}, {'b', -1, 1}, {'n', 1, 1},
};

} // namespace

bool KeyToDir(int keyCode, int& dx, int& dy) {
    dx = 0;
    dy = 0;
    for (const KeyDirection& entry : KeyDirections) {
        if (entry.keyCode != keyCode) continue;
        dx = entry.dx;
        dy = entry.dy;
        return true;
    }
    return false;
}

bool KeyRecordToDir(const TCOD_key_t& key, int& dx, int& dy) {
    if (KeyToDir(key.vk, dx, dy)) return true;
    for (const KeyDirection& entry : LaptopDiagonals) {
        if (entry.keyCode != key.vk) continue;
        dx = entry.dx;
        dy = entry.dy;
        return true;
    }
    // Held with Ctrl or Alt a letter is a shortcut, never a step.
    if (key.vk != TCODK_CHAR || key.lctrl || key.rctrl || key.lalt || key.ralt) return false;
    for (const CharDirection& entry : ViKeys) {
        if (entry.c != key.c) continue;
        dx = entry.dx;
        dy = entry.dy;
        return true;
    }
    return false;
}

Player::Player(Map* aMap, int ax, int ay) : CrewMember(aMap, ax, ay, PlayerGuy) {
    Glyph.Color = PlayerColor;
}

bool Player::step(int dx, int dy) {
    if (MoveConfused && dice(1, 1) == 0) {
        dx = uniform(-1, 2);
        dy = uniform(-1, 2);
    }
    return CrewMember::step(dx, dy);
}

// The user chooses for this one; its rules are never asked.
void Player::SelectRule() { CurRule = nullptr; }

// The character keeps its own look on dark ground; on bright ground its ink turns to stay
// readable.
void Player::render(TCOD_console_t con, int dx, int dy) {
    if (!Owner || !Owner->InFov(x, y)) return;
    Sym shown = Glyph;
    shown.Color = ReadableOn(Glyph.Color, TCOD_console_get_char_background(con, x + dx, y + dy));
    shown.constrenderAt(con, x + dx, y + dy);
}

void Player::process_mouse(int ax, int ay) {
    auto marker = std::make_unique<CustomGameObject>(nullptr, ax, ay);
    SetTarget(marker.get());
    walkMarker = std::move(marker);
    walk.Begin(*this, WalkKind::ToCell);
    automove();
}

bool Player::automove() { return walk.Step(*this); }

bool Player::TravelToShuttle() {
    if (!Shuttle || !Owner || Shuttle->Owner != Owner) return false;
    SetTarget(Shuttle);
    walk.Begin(*this, WalkKind::ToShuttle);
    return true;
}

// The key is used either way: when nothing is left, the walk says so.
bool Player::ExploreOnward() {
    if (!Owner) return false;
    walk.BeginExploring(*this);
    return true;
}

void Player::timedprocess() {
    CurRule = nullptr;
    if (Health[Will] < Who->MaxHealth[Will]) ++Health[Will];
    if (exhausted > 0) --exhausted;
    PickUpFallen();
    Energy = 0;
    WarnOfLowValues();
}

void Player::WarnOfLowValues() {
    static const char* const names[3] = {"Phys", "Psy", "Will"};
    for (int kind = Phys; kind <= Will; ++kind) {
        const bool low = ValueIsLow(Health[kind], Who->MaxHealth[kind]);
        if (low && !lowWarned[kind])
            LogWarning(std::string("Your ") + names[kind] +
                       " is low: " + std::to_string(Health[kind]) + " of " +
                       std::to_string(Who->MaxHealth[kind]) + ".");
        lowWarned[kind] = low;
    }
}

// Every call is a turn of the user's, a key or none: the map's clock runs once it is handled.
bool Player::process(TCOD_key_t key, bool held) {
    Map* map = Owner;
    const bool used = HandleKey(key, held);
    EndTurn(map);
    walk.CheckHeldStep(*this);
    walk.CountFrame();
    // After whatever the turn told of the monster (a walk's stop), what to make of one.
    if (map) HintAtMonstersInView(*map);
    return used;
}

void Player::EndTurn(Map* map) {
    if (map) map->process_all();
}

bool Player::HandleKey(const TCOD_key_t& key, bool held) {
    if (!key.pressed) return false;
    SetTarget(nullptr);
    walk.End();
    int dx, dy;
    if (KeyRecordToDir(key, dx, dy)) {
        // Just after a walk stopped, a key held down must not carry on into what stopped it.
        if (held && walk.PauseLeft() > 0) return false;
        if (held) walk.WatchHeldStep(*this);
        return step(dx, dy);
    }
    if (key.vk != TCODK_CHAR) return false;
    switch (key.c) {
    case '<':
        return BesideShuttle() ? RecallToShuttle() : TravelToShuttle();
    case 'O':
    case 'o':
        return ExploreOnward();
    case 'A':
    case 'a':
        return AimSkill();
    case 'X':
    case 'x':
        return EnterTargetMode(TTargetMode::Look);
    default:
        return false;
    }
}

// The first call from beside the shuttle sends everybody running; the second leaves at once.
bool Player::RecallToShuttle() {
    if (!BesideShuttle()) return false;
    if (AllPanic) {
        ConfirmReturn = true;
        return true;
    }
    AllPanic = true;
    Log("ALL EXPLORERS IMMIDIATELY PROCEED TO SHUTTLE!");
    RaiseGameEvent(GameEventKind::Recall);
    Log("(press \"<\" again to start without waiting crew)");
    Hint(HintKind::Recall);
    const int32_t before = Energy;
    Energy -= RecallCost;
    NoteEnergy(*this, EnergyAction::Recall, before);
    for (CrewMember* member : LandedCrew) AddRule<PanicAI>(member, PanicPower)->FromRecall = true;
    // Walled off from the shuttle, or no room left beside it: the question before leaving them
    // should come as no surprise.
    for (CrewMember* member : LandedCrew)
        if (member != this) member->FindRule<PanicAI>()->TellIfCannotReach();
    return true;
}

bool Player::BesideShuttle() const {
    return Shuttle && std::abs(Shuttle->x - x) < 2 && std::abs(Shuttle->y - y) < 2;
}

bool Player::RecallLeavesAtOnce() const { return AllPanic && !ConfirmReturn && BesideShuttle(); }

bool Player::TakeTurn(const TCOD_key_t& key, bool held) {
    bool used = process(key, held);
    if (!used && GameGoesOn()) {
        used = automove();
        if (Owner) HintAtMonstersInView(*Owner);
    }
    if (!GameGoesOn()) return true;
    if (!ConfirmReturn) return used;
    RaiseGameEvent(GameEventKind::ReturnDue);
    return true;
}

SkillOutcome Player::UseSkillOn(GameObject* target) {
    if (!target) return SkillOutcome::NothingThere;
    if (exhausted >= 1) {
        Log("You are too exhausted!");
        RaiseGameEvent(GameEventKind::SkillRefused, Who);
        return SkillOutcome::TooExhausted;
    }
    if (!Who->Class || !Who->Class->HasSkill()) return SkillOutcome::NoSkill;
    // Asked before the skill acts: a shot may take the target off the map.
    const std::string reason = Who->Class->Refusal(this, target);
    const int32_t before = Energy;
    Who->Class->ApplySkill(this, target);
    // A skill carried out takes its time; one refused takes none.
    if (Energy != before) return SkillOutcome::Used;
    if (!reason.empty()) Log(reason);
    return SkillOutcome::Refused;
}

// Without a skill there is nothing to aim: the player is told so and no cursor comes up.
bool Player::AimSkill() {
    if (!Who->Class || !Who->Class->HasSkill()) {
        Log(Who->Class ? Who->Class->Skill().Text : std::string(NoSkillText));
        return true;
    }
    return EnterTargetMode(TTargetMode::Skill);
}

bool Player::EnterTargetMode(TTargetMode mode) {
    Owner->TargetMode = mode;
    Owner->SelX = x;
    Owner->SelY = y;
    return true;
}
