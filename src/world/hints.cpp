// Which first-time hints this run has shown, and their words.
#include "hints.h"

#include <array>

#include "crew.h"
#include "events.h"
#include "gamestate.h"
#include "map.h"
#include "messages.h"

namespace {
std::array<bool, HintKinds> shown{};
} // namespace

const char* HintText(HintKind kind) {
    switch (kind) {
    case HintKind::Unconscious:
        return "The unconscious cannot walk: a comrade next to them carries them to the shuttle.";
    case HintKind::WillDrop:
        return "Will recovers while you rest: keypad 5 waits.";
    case HintKind::TrapSprung:
        return "Traps hide in vault floors; a scientist's skill (a) disarms one that shows.";
    case HintKind::MonsterSeen:
        return "Monsters bite whoever stands next to them; a marine's skill (a) shoots them.";
    case HintKind::Recall:
        return "The crew runs for the shuttle; c shows who is still on the way.";
    }
    return "";
}

bool HintShown(HintKind kind) { return shown[static_cast<size_t>(kind)]; }

void Hint(HintKind kind) {
    if (HintShown(kind) || GameIsLost()) return;
    shown[static_cast<size_t>(kind)] = true;
    LogHint(HintText(kind));
    GameEvent hinted{GameEventKind::HintShown};
    hinted.Amount = static_cast<int32_t>(kind);
    RaiseGameEvent(hinted);
}

// Asked every frame until the first monster is seen, so only the cells in view are looked at:
// a planet holds thousands of traps.
void HintAtMonstersInView(const Map& map) {
    if (HintShown(HintKind::MonsterSeen)) return;
    for (const int32_t cell : map.LitCells())
        for (const GameObject* object : map.Cache[cell / map.MAXY][cell % map.MAXY])
            if (dynamic_cast<const DemoUnit*>(object)) {
                Hint(HintKind::MonsterSeen);
                return;
            }
}

void ForgetHints() { shown.fill(false); }
