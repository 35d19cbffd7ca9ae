// The planet screen: the map view with its hint, the status line, the loot counter, the targeting
// and panic banners, the orders menu over them, and the crew keys that open the roster and the
// orders.
#include "planetui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "damage.h"
#include "expedition.h"
#include "geometry.h"
#include "map.h"
#include "mapui.h"
#include "namewidths.h"
#include "orders.h"
#include "ordersui.h"
#include "palette.h"
#include "people.h"
#include "player.h"
#include "profession.h"
#include "rosterui.h"
#include "shell.h"
#include "statusline.h"

UIPanel* PlanetUI = nullptr;

namespace {
std::string LootText() { return "Loot: " + std::to_string(Loot) + "$"; }

std::string TargetModeText() {
    if (!TheMap) return "";
    switch (TheMap->TargetMode) {
    case TTargetMode::None:
        return "";
    case TTargetMode::Look:
        return "Looking";
    case TTargetMode::Skill:
        return "Targetting";
    case TTargetMode::Go:
        return "Select target";
    }
    return "";
}

std::string PanicText() { return AllPanic ? "PANIC MODE" : ""; }

// While the skill is aimed: what it does, its range, what it costs and what tires.
std::string SkillLineText() {
    if (!TheMap || TheMap->TargetMode != TTargetMode::Skill || !ThePlayer || !ThePlayer->Who ||
        !ThePlayer->Who->Class)
        return "";
    return ThePlayer->Who->Class->Skill().Text;
}

// F2 … F12 name the landed members after the character. A key that names nobody is still the
// orders' key: it must not reach the character as a turn, nor stop a click-walk.
void OpenOrdersOfMemberKey(TCOD_keycode_t vk) {
    const size_t i = static_cast<size_t>(vk - TCODK_F1);
    if (i < LandedCrew.size()) OrdersUI->Open(LandedCrew[i]);
}
} // namespace

bool PlanetPanel::process_key(TCOD_key_t key) {
    const bool mine = !Focused || Focused == this;
    if (mine && TheMap && ThePlayer && OfferCrewKeys(key)) return true;
    return UIPanel::process_key(key);
}

bool OfferCrewKeys(const TCOD_key_t& key) {
    if (!key.pressed || !TheMap || !OrdersUI) return false;
    const bool plain = !(key.lctrl || key.rctrl || key.lalt || key.ralt);
    if (key.vk == TCODK_CHAR && key.c == 'c' && plain) {
        if (TheMap->TargetMode != TTargetMode::None || !RosterUI) return false;
        RosterUI->Open();
        return true;
    }
    if (key.vk == TCODK_F1) {
        // Alone there is nobody to order.
        if (LandedCrew.size() < 2) return false;
        OrdersUI->OpenForWholeCrew();
        return true;
    }
    if (key.vk > TCODK_F1 && key.vk <= TCODK_F12) {
        OpenOrdersOfMemberKey(key.vk);
        return true;
    }
    return false;
}

std::unique_ptr<UIPanel> InitPlanetUI() {
    ForgetGoToPick();
    auto screen = std::make_unique<PlanetPanel>();
    auto add = [&](auto widget, const char* name) {
        widget->Name = name;
        return screen->Add(std::move(widget));
    };
    add(std::make_unique<UILabel>(0, 0, 80, 40, " ", Black, Black), "planet background");
    auto* view = add(std::make_unique<GameMap>(2, 2, 76, 30), "map view");
    add(std::make_unique<UICustomLabel>(2, 1, 20, 2, LootText, Black, Gray), "loot");
    add(std::make_unique<UICustomHidingLabel>(22, 1, 20, 2, TargetModeText, Black, White),
        "targeting banner");
    add(std::make_unique<UICustomHidingLabel>(42, 1, 20, 2, PanicText, Black, Red), "panic banner");
    // At the foot of the view, two rows for the longest skill's line.
    auto* skillLine =
        add(std::make_unique<UICustomHidingLabel>(3, 29, 74, 2, SkillLineText, Black, White),
            "skill line");
    skillLine->TextWrapping = Wrapping::Allowed;
    // "Phys: 100%,Psy: 100%,Will: 100%" is 31 wide; three-digit values need a few more.
    add(std::make_unique<UIStatusLine>(0, 0, 34, 1, White, Black), "status line");
    // Over the labels that cover the view's top row, under the hint and the orders menu.
    auto hint = std::make_unique<UIHintLabel>(2, 5, 20, 20, Black, Gray);
    view->Marker = add(std::make_unique<UIShuttleMarker>(view, hint.get()), "shuttle marker");
    view->ShowsCard(hint.get());
    add(std::move(hint), "hint");
    // Wide enough for " name " of the longest name the files give between its corners, and for
    // the longest order with a blank column on either side inside the frame.
    const int ordersWidth =
        std::clamp(std::max(LongestName(), LongestOrderText()) + 4, 20, SCREEN_WIDTH - 30);
    OrdersUI = add(std::make_unique<OrdersMenu>(30, 10, ordersWidth, 10), "orders menu");
    OrdersUI->Hide();
    screen->Hide();
    PlanetUI = screen.get();
    SetScreenWidget(Screen::Planet, PlanetUI);
    return screen;
}
