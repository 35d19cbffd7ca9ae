// First-time hints: the first time in a run that something new happens on a planet, the log adds
// one short line on what it means and what to do. Kept in memory only, never written anywhere.
#pragma once

#include <cstddef>

class Map;

enum class HintKind {
    Unconscious, // a member fell unconscious
    WillDrop,    // a member's Will dropped by a hit
    TrapSprung,  // a trap struck or raised its alarm
    MonsterSeen, // a monster came into the crew's view
    Recall,      // the crew was called back to the shuttle
};
constexpr size_t HintKinds = 5;

// The hint's line.
const char* HintText(HintKind kind);
// Logs the hint unless this run has shown it already, or the game is lost.
void Hint(HintKind kind);
bool HintShown(HintKind kind);
// The hint for a monster, once one stands where the crew can see it.
void HintAtMonstersInView(const Map& map);
// A fresh run, for tests.
void ForgetHints();
