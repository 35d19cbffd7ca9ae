// Plays seeded games headless, with the keys game_walks.sh types, until a click-walk on the first
// planet runs onto a hidden trap that hurts, and prints that seed and the click's screen cell
// ("SEED CX CY"), so the real-window test plays a walk that stops on harm whatever the data files
// hold. Run in the game folder; exits 1 when no seed below the bound serves.
#include <libtcod.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "expedition.h"
#include "gamedata.h"
#include "gamestate.h"
#include "main.h"
#include "map.h"
#include "messages.h"
#include "meta.h"
#include "planetui.h"
#include "player.h"
#include "trap.h"

namespace {
constexpr uint32_t LastSeed = 500;
// The map view's box on the planet screen.
constexpr int ViewX = 2, ViewY = 2, ViewW = 76, ViewH = 30;
constexpr int WalkFrames = 80;

TCOD_mouse_t mouse{};

void Frame(TCOD_key_t key = {}) {
    FrameBody(key, mouse);
    mouse.lbutton_pressed = false;
}

void Key(TCOD_keycode_t vk, char c = 0) {
    TCOD_key_t key{};
    key.vk = vk;
    key.c = c;
    key.pressed = true;
    Frame(key);
}

void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Click(int cx, int cy) {
    mouse.cx = cx;
    mouse.cy = cy;
    mouse.x = cx * 10 + 5;
    mouse.y = cy * 16 + 8;
    mouse.lbutton_pressed = true;
    Frame();
}

// A new game, the first flight, alone onto its planet: what game_walks.sh types.
bool Land(uint32_t seed) {
    SeedRandom(seed);
    LoadGameData();
    BuildScreens();
    Messages().KeepRecent(1000);
    Key(TCODK_ENTER);
    for (int i = 0; i < 3; ++i) Key(TCODK_DOWN);
    Key(TCODK_ENTER);
    Key(TCODK_DOWN);
    Key(TCODK_DOWN);
    Key(TCODK_ENTER);
    Key(TCODK_CHAR, 'y');
    Key(TCODK_TAB);
    Key(TCODK_TAB);
    Key(TCODK_ENTER);
    Frames(3);
    return PlanetUI && PlanetUI->visible && ThePlayer;
}

std::optional<std::pair<int, int>> OnScreen(const GameObject* object) {
    const int sx = object->x + ViewX - std::max(ThePlayer->x - ViewW / 2, -1);
    const int sy = object->y + ViewY - std::max(ThePlayer->y - ViewH / 2, -1);
    if (sx <= ViewX || sx >= ViewX + ViewW - 1 || sy <= ViewY || sy >= ViewY + ViewH - 1)
        return std::nullopt;
    return std::make_pair(sx, sy);
}

// The cells of the armed traps that still hide, a few steps off: what a click may run onto.
std::vector<std::pair<int, int>> HiddenTrapsInView() {
    std::vector<std::pair<int, int>> cells;
    for (const GameObject* object : TheMap->Objects) {
        const auto* trap = dynamic_cast<const Trap*>(object);
        if (!trap || !trap->active || trap->Revealed() || distance(object, ThePlayer) < 4) continue;
        if (!dynamic_cast<const DemoTrap*>(trap) && !dynamic_cast<const ExplosiveTrap*>(trap))
            continue;
        if (auto cell = OnScreen(object)) cells.push_back(*cell);
    }
    return cells;
}

bool Logged(const std::string& start) {
    const auto& lines = Messages().Lines;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

bool StopsOnHarm(uint32_t seed, std::pair<int, int> cell) {
    if (!Land(seed)) return false;
    Click(cell.first, cell.second);
    Frames(WalkFrames);
    return GameGoesOn() && Logged("You stop: you lost");
}
} // namespace

int main() {
    for (uint32_t seed = 1; seed <= LastSeed; ++seed) {
        if (!Land(seed)) continue;
        for (const auto& cell : HiddenTrapsInView())
            if (StopsOnHarm(seed, cell)) {
                std::printf("%u %d %d\n", seed, cell.first, cell.second);
                return 0;
            }
    }
    std::fprintf(stderr, "walkscout: no seed up to %u runs a click-walk onto a hurting trap\n",
                 LastSeed);
    return 1;
}
