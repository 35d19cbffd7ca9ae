// The hidden traps of the vaults — strikers, explosives, alarms and fume vents — and the drifting
// clouds the vents release.
#include "trap.h"

#include "harm.h"
#include "hints.h"

#include <algorithm>
#include <vector>

#include "crew.h"
#include "elements.h"
#include "events.h"
#include "gamestate.h"
#include "map.h"
#include "messages.h"
#include "meta.h"
#include "palette.h"
#include "people.h"

namespace {

// Copies the look of the tile under the trap, which is what hides it. The tile must already have
// its final glyph and the coordinates must lie on the map, as nothing is checked here.
Sym FloorLook(Map* aMap, int ax, int ay) { return aMap->Tiles[ax][ay].Glyph; }
} // namespace

// The upper damage bound grows with the map's risk in whole numbers: Risk 60 gives bounds of 10
// and 30, while Risk 2 gives 10 and 10. A trap may start inactive; a TriggerTrap can still arm it
// later.
Trap::Trap(Map* aMap, int ax, int ay, Sym aSym) : GameObject(aMap, ax, ay, aSym) {
    damage = uniform(10, aMap->Risk / 3 + 10);
    elem = RandomElement();
    active = dice(1, 1) == 0;
}

// Hidden traps have nothing to show when looked at.
std::string Trap::Description() { return ""; }

DemoTrap::DemoTrap(Map* aMap, int ax, int ay) : Trap(aMap, ax, ay, FloorLook(aMap, ax, ay)) {}

// Strikes crew members only and answers false even then. The trap stays active and on the map, so
// it strikes again whenever this is called for a crew member.
bool DemoTrap::blockmove(GameObject* Whom) {
    auto* member = dynamic_cast<CrewMember*>(Whom);
    if (active && member) {
        elem->Strike(member, damage);
        Reveal();
        Hint(HintKind::TrapSprung);
    }
    return false;
}

ExplosiveTrap::ExplosiveTrap(Map* aMap, int ax, int ay)
    : Trap(aMap, ax, ay, FloorLook(aMap, ax, ay)) {}

// Any Unit sets this one off, not just the crew. It answers true only when it has fired, and it is
// gone after that.
bool ExplosiveTrap::blockmove(GameObject* Whom) {
    if (!active || !dynamic_cast<Unit*>(Whom)) return false;
    const HarmFrom blast(HarmKind::TrapBlast);
    Map* map = Owner;
    // The right and bottom bounds are exclusive and clipped to the map. At x = 5 the columns are 4
    // to 6; at x = 0 they are 0 and 1.
    const int left = std::max(x - 1, 0), right = std::min(x + 2, map->MAXX);
    const int top = std::max(y - 1, 0), bottom = std::min(y + 2, map->MAXY);
    // Deaths and strikes change the cell lists while the blast goes on, so it works on the lists
    // as they were when the trap fired: everyone caught is hit once, and nobody who already left
    // the map (killed by an earlier strike) is touched again.
    std::vector<std::vector<GameObject*>> caught;
    for (int i = left; i < right; ++i)
        for (int j = top; j < bottom; ++j) caught.push_back(map->Cache[i][j]);
    // Counts through caught in the order it was filled, so both pairs of loops must keep the same
    // bounds and nesting.
    size_t cell = 0;
    for (int i = left; i < right; ++i) {
        for (int j = top; j < bottom; ++j) {
            auto& background = map->Tiles[i][j].Glyph.BGColor;
            background.r = static_cast<uint8_t>(background.r + 100);
            for (GameObject* object : caught[cell++]) {
                // A blast that lost the game harms nobody else.
                if (!object->OnMap() || !GameGoesOn()) continue;
                // Crew members take the trap's element and damage, whereas a DemoUnit dies
                // outright whatever the damage.
                if (auto* member = dynamic_cast<CrewMember*>(object))
                    elem->Strike(member, damage);
                else if (dynamic_cast<DemoUnit*>(object))
                    object->die();
            }
        }
    }
    die();
    Hint(HintKind::TrapSprung);
    return true;
}

TriggerTrap::TriggerTrap(Map* aMap, int ax, int ay) : Trap(aMap, ax, ay, FloorLook(aMap, ax, ay)) {}

// Works whether or not the trap is active. Setting triggered before the alarm is raised makes a
// second call return at once.
bool TriggerTrap::blockmove(GameObject* Whom) {
    auto* member = dynamic_cast<CrewMember*>(Whom);
    if (triggered || !member) return false;
    triggered = true;
    Log(member->Who->name + " activated some sort of intrusion alert");
    RaiseGameEvent(GameEventKind::Alarm, member->Who);
    // The alarm can only arm traps, never disarm them; a roll other than 1 leaves a trap as it
    // was.
    for (GameObject* object : Owner->Objects)
        if (auto* trap = dynamic_cast<Trap*>(object))
            if (dice(1, 1) == 1) trap->active = true;
    die();
    Hint(HintKind::TrapSprung);
    return false;
}

// Unlike the other kinds this trap is made to be seen: it is revealed from the start and takes the
// common vault floor glyph instead of the tile's own.
FumesTrap::FumesTrap(Map* aMap, int ax, int ay) : Trap(aMap, ax, ay, VaultFloorGlyph) {
    Reveal();
    Glyph.Color = White;
    FumeColor = RandomColor();
}

// Stepping on the vent itself does no harm; that comes from the clouds it releases.
bool FumesTrap::blockmove(GameObject*) { return false; }

std::string FumesTrap::Description() { return "Generate fumes and " + elem->name; }

void FumesTrap::process() {
    if (dice(1, 1) == 0) Spawn<Fumes>(this);
    const int32_t before = Energy;
    // The turn is paid for whether or not a cloud came out.
    Energy -= StepCost;
    NoteEnergy(*this, EnergyAction::Fumes, before);
}

Fumes::Fumes(FumesTrap* aOwner) : GameObject(aOwner->Owner, aOwner->x, aOwner->y, FumesGlyph) {
    MyTrap = Ref<FumesTrap>(aOwner);
    elem = aOwner->elem;
    damage = aOwner->damage;
    Glyph.BGColor = aOwner->FumeColor;
    Glyph.Color = White;
    Live = 5;
}

// A strike does not use the cloud up; only its age in process() ends it.
bool Fumes::blockmove(GameObject* Whom) {
    if (auto* member = dynamic_cast<CrewMember*>(Whom)) {
        const HarmFrom cloud(HarmKind::Fumes);
        elem->Strike(member, damage);
    }
    return false;
}

void Fumes::process() {
    const int dx = uniform(-1, 2);
    const int dy = uniform(-1, 2);
    step(dx, dy);
    // The old value is tested after the move. Starting from Live = 5 the calls see 5, 4, 3, 2, 1,
    // 0 and -1, so the cloud drifts seven times and dies in the seventh call.
    const int lived = Live--;
    if (lived < 0) die();
}

std::string Fumes::Description() { return "Dangerous fumes and " + elem->name; }

// The default branch takes any roll other than 0, 1 and 2.
Trap* RandomTrap(Map* aMap, int ax, int ay) {
    switch (dice(3, 3, 1, 1)) {
    case 0:
        return Spawn<DemoTrap>(aMap, ax, ay);
    case 1:
        return Spawn<ExplosiveTrap>(aMap, ax, ay);
    case 2:
        return Spawn<TriggerTrap>(aMap, ax, ay);
    default:
        return Spawn<FumesTrap>(aMap, ax, ay);
    }
}
