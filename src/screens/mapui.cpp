// The map view: draws the planet around the player's character inside a frame, turns clicks and
// keys into the character's actions, completes the targeting modes, and the hint label.
#include "mapui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "crew.h"
#include "expedition.h"
#include "gameobjects.h"
#include "gameui.h"
#include "glyph.h"
#include "map.h"
#include "orders.h"
#include "palette.h"
#include "people.h"
#include "player.h"
#include "questionui.h"
#include "shell.h"
#include "trap.h"

namespace {
// The hint never reaches past the map view's frame, nor under the log.
constexpr int HINT_RIGHT_EDGE = 78;
constexpr int HINT_BOTTOM_EDGE = 32;
constexpr TCOD_color_t MarkerTextColor{255, 255, 0};

bool OnPlanet() { return TheMap != nullptr && ThePlayer != nullptr; }

bool InsideMap(int x, int y) { return x >= 0 && x < TheMap->MAXX && y >= 0 && y < TheMap->MAXY; }

GameObject* FirstObjectAt(int x, int y) {
    const auto& cell = TheMap->Cache[x][y];
    return cell.empty() ? nullptr : cell.front();
}

// The cell a look found no object on, as long as the card tells its terrain; kept with its map so
// the card never tells of another planet. A map's address may come back for a later planet, so
// the look is also dropped with new screens and whenever the view shows another map than the one
// it showed last (a new planet is made while the last one still lives, so it never has its
// address).
struct LookedCell {
    const Map* map = nullptr;
    int x = 0, y = 0;
};
LookedCell lookedTerrain;
const Map* drawnMap = nullptr;

bool LookingAtTerrain() { return TheMap && lookedTerrain.map == TheMap; }

std::string TerrainWords(const Tile& tile) {
    if (tile.vaulted) return tile.blocked ? "Ruin wall" : "Ruin floor";
    switch (tile.Type) {
    case Water:
        return "Water";
    case Sand:
        return "Sand";
    case Ground:
        return "Ground";
    case Peak:
        return "Peaks";
    case Tree:
        return "Trees";
    }
    return "";
}

// Selecting an object without a description would show an empty hint, so such an object leaves
// the selection as it was.
void SelectObjectAt(int x, int y) {
    lookedTerrain = {};
    GameObject* first = FirstObjectAt(x, y);
    if (!first)
        TheMap->Selected = nullptr;
    else if (!first->Description().empty())
        TheMap->Selected = first;
}

// A look at a cell without an object tells its terrain, where the crew has seen it. A hidden
// trap counts as nothing there, so the card never gives it away.
void LookAt(int x, int y) {
    SelectObjectAt(x, y);
    GameObject* first = FirstObjectAt(x, y);
    if ((!first || first->Description().empty()) && TheMap->Tiles[x][y].explored)
        lookedTerrain = {TheMap, x, y};
}

// Ends the pending pick without acting or spending time.
void LeaveTargetMode() {
    if (TheMap->TargetMode == TTargetMode::Go) TakeBackGoToPoint();
    TheMap->TargetMode = TTargetMode::None;
}

// Where the line from (fromX, fromY) towards (toX, toY) leaves the frame whose corners are
// (left, top) and (right, bottom); the start lies inside it and the end outside.
std::pair<int, int> FrameCrossing(int fromX, int fromY, int toX, int toY, int left, int top,
                                  int right, int bottom) {
    const double dx = toX - fromX, dy = toY - fromY;
    const double none = std::numeric_limits<double>::infinity();
    const double tx = dx > 0 ? (right - fromX) / dx : dx < 0 ? (left - fromX) / dx : none;
    const double ty = dy > 0 ? (bottom - fromY) / dy : dy < 0 ? (top - fromY) / dy : none;
    const double t = std::min(tx, ty);
    const int x = static_cast<int>(std::lround(fromX + t * dx));
    const int y = static_cast<int>(std::lround(fromY + t * dy));
    return {std::clamp(x, left, right), std::clamp(y, top, bottom)};
}

// What the card calls an object that shares the looked-at cell: a person by name, the rest by
// what they are.
std::string ShortName(GameObject* object) {
    if (auto* member = dynamic_cast<CrewMember*>(object)) return member->Who->name;
    if (object == Shuttle) return "your shuttle";
    if (dynamic_cast<NiceLoot*>(object)) return "a vessari artifact";
    if (dynamic_cast<NormalLoot*>(object)) return "vessari devices";
    if (dynamic_cast<Fumes*>(object)) return "fumes";
    if (dynamic_cast<FumesTrap*>(object)) return "a vent";
    if (dynamic_cast<DemoUnit*>(object)) return "a monster";
    const std::string text = object->Description();
    return text.substr(0, text.find('\n'));
}

// "Also here:" and the others on the cell in rows of a few names, so the card stays narrow; a
// crowd too large for three such rows takes rows as wide as the view allows.
std::string NamesInRows(const std::vector<std::string>& names, size_t width) {
    std::string text, row;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string word = names[i] + (i + 1 < names.size() ? "," : "");
        if (!row.empty() && row.size() + 1 + word.size() > width) {
            text += "\n" + row;
            row.clear();
        }
        row += " " + word;
    }
    return text + "\n" + row;
}

std::string AlsoHere(const std::vector<std::string>& names) {
    constexpr size_t NARROW = 36, WIDE = 70, MOST_NARROW_ROWS = 3;
    std::string rows = NamesInRows(names, NARROW);
    if (static_cast<size_t>(std::count(rows.begin(), rows.end(), '\n')) > MOST_NARROW_ROWS)
        rows = NamesInRows(names, WIDE);
    return "Also here:" + rows;
}

// Whatever else stands on the selected object's cell, named after its own description, so a
// crew member on the shuttle's cell is not hidden behind "This is your shuttle".
std::string OthersOnTheCell(GameObject* selected) {
    std::vector<std::string> names;
    for (GameObject* other : TheMap->Cache[selected->x][selected->y])
        if (other != selected && !other->Description().empty()) names.push_back(ShortName(other));
    return names.empty() ? "" : AlsoHere(names);
}

} // namespace

void CloseCard() {
    lookedTerrain = {};
    if (TheMap) TheMap->Selected = nullptr;
}

GameMap::GameMap(int ax, int ay, int w, int h) : UIElement(ax, ay, w, h) {
    con = TCOD_console_new(w, h);
    lookedTerrain = {};
    drawnMap = nullptr;
}

GameMap::~GameMap() { TCOD_console_delete(con); }

void GameMap::render(int basex, int basey) {
    if (!OnPlanet()) return;
    if (drawnMap != TheMap) lookedTerrain = {};
    drawnMap = TheMap;
    const int X = basex + Position.x, Y = basey + Position.y;
    const int W = Position.width, H = Position.height;
    TCOD_console_rect(MainCon, X, Y, W, H, true, TCOD_BKGND_SET);
    TheMap->render(con, ThePlayer, W - 2, H - 2);
    TCOD_console_set_default_foreground(MainCon, White);
    TCOD_console_set_default_background(MainCon, Black);
    // The view's frame shows no text: banners and the hint are drawn over it on purpose.
    DrawFrame(MainCon, X, Y, W, H, "", "");
    TCOD_console_blit(con, 0, 0, W - 2, H - 2, MainCon, X + 1, Y + 1, 1.0f, 1.0f);
}

// The frame's border and the window's clamp at the map's left and top edges fold into the -1.
int GameMap::toMapX(int x) const {
    return x - Position.x + std::max(ThePlayer->x - Position.width / 2, -1);
}

int GameMap::toMapY(int y) const {
    return y - Position.y + std::max(ThePlayer->y - Position.height / 2, -1);
}

void GameMap::DoTarget(int x1, int y1) {
    // The keyboard cursor may wander off the map; a pick out there is simply ignored.
    if (InsideMap(x1, y1)) {
        switch (TheMap->TargetMode) {
        case TTargetMode::None:
            break;
        case TTargetMode::Look:
            LookAt(x1, y1);
            break;
        case TTargetMode::Skill:
            ThePlayer->UseSkillOn(FirstObjectAt(x1, y1));
            break;
        case TTargetMode::Go:
            GoToPointPicked(x1, y1);
            break;
        }
    }
    TheMap->TargetMode = TTargetMode::None;
}

std::optional<ShuttleMarkerSpot> GameMap::ShuttleMarker() const {
    if (!OnPlanet() || !Shuttle || Shuttle->Owner != TheMap) return std::nullopt;
    // The window onto the map that Map::render draws inside the frame.
    const int innerW = Position.width - 2, innerH = Position.height - 2;
    const int left = std::max(ThePlayer->x - innerW / 2, 0);
    const int top = std::max(ThePlayer->y - innerH / 2, 0);
    const int sx = Shuttle->x - left, sy = Shuttle->y - top;
    if (sx >= 0 && sx < innerW && sy >= 0 && sy < innerH) return std::nullopt;

    const int frameLeft = Position.x, frameTop = Position.y;
    const int frameRight = Position.x + Position.width - 1;
    const int frameBottom = Position.y + Position.height - 1;
    const auto [x, y] = FrameCrossing(
        frameLeft + 1 + ThePlayer->x - left, frameTop + 1 + ThePlayer->y - top, frameLeft + 1 + sx,
        frameTop + 1 + sy, frameLeft, frameTop, frameRight, frameBottom);
    ShuttleMarkerSpot spot;
    spot.x = x;
    spot.y = y;
    spot.Distance = std::to_string(distance(ThePlayer, Shuttle));
    const int length = static_cast<int>(spot.Distance.size());
    // On the top or bottom edge the distance runs along the frame; on a side it stands just
    // inside the view, which has no room beside the frame. It goes right of the marker unless
    // that would leave the frame.
    spot.textY = y;
    if (x + length < frameRight)
        spot.textX = x + 1;
    else
        spot.textX = x - length;
    return spot;
}

bool GameMap::ClickOnMapCell(int x1, int y1) {
    if (TheMap->TargetMode == TTargetMode::None) {
        ThePlayer->process_mouse(x1, y1);
        return true;
    }
    DoTarget(x1, y1);
    return true;
}

// While a pick is pending the pick is what the mouse is for, under the card too.
bool GameMap::OverCard(int x, int y) const {
    if (TheMap->TargetMode != TTargetMode::None) return false;
    const auto box = card ? card->BoxShown() : std::nullopt;
    return box && box->inside(x, y);
}

bool GameMap::process_mouse(int x, int y, MouseEvent Event) {
    if (!OnPlanet() || !Position.inside(x, y) || OverCard(x, y)) return false;
    if (Event == MouseEvent::Left) {
        // The marker, and the distance beside it, stand for the shuttle's own cell while they
        // are drawn; under the hint the click belongs to the cell it lands on.
        const auto marker = Marker ? Marker->Shown() : std::nullopt;
        const auto onMarker = [&] {
            const int length = static_cast<int>(marker->Distance.size());
            return (x == marker->x && y == marker->y) ||
                   (y == marker->textY && x >= marker->textX && x < marker->textX + length);
        };
        if (marker && onMarker()) {
            TheMap->SelX = Shuttle->x;
            TheMap->SelY = Shuttle->y;
            return ClickOnMapCell(Shuttle->x, Shuttle->y);
        }
    }
    const int x1 = toMapX(x), y1 = toMapY(y);
    if (!InsideMap(x1, y1)) return false;
    TheMap->SelX = x1;
    TheMap->SelY = y1;
    switch (Event) {
    case MouseEvent::Left:
        return ClickOnMapCell(x1, y1);
    case MouseEvent::Right:
        return false;
    case MouseEvent::Over:
        if (TheMap->TargetMode != TTargetMode::None) return false;
        if (!TheMap->Tiles[x1][y1].lighted) return false;
        SelectObjectAt(x1, y1);
        return true;
    }
    return false;
}

namespace {
// The key goes to the player's character and the clock runs; the world tells the shell when the
// key ended the expedition.
bool PlayersTurn(const TCOD_key_t& key) { return ThePlayer->TakeTurn(key, KeyIsHeld()); }

// A "<" that would fly home without somebody asks first; "Yes" plays the same key.
bool AskBeforeLeavingCrew(const TCOD_key_t& key) {
    if (!key.pressed || key.vk != TCODK_CHAR || key.c != '<') return false;
    if (!ThePlayer->RecallLeavesAtOnce()) return false;
    std::vector<std::string> names;
    for (const CrewMember* member : MembersLeftBehind()) names.push_back(member->Who->name);
    if (names.empty()) return false;
    AskFirst("Leave " + NamesInWords(names) + " behind for ever?", [key] {
        if (OnPlanet()) PlayersTurn(key);
    });
    return true;
}
} // namespace

bool GameMap::process_key(TCOD_key_t key) {
    if (!OnPlanet()) return false;
    if (key.pressed && key.vk == TCODK_CHAR && key.c == '?') {
        ShowHelp();
        return true;
    }
    if (Escape(key)) return true;
    if (TheMap->TargetMode == TTargetMode::None) {
        if (AskBeforeLeavingCrew(key)) return true;
        return PlayersTurn(key);
    }
    if (!key.pressed) return false;
    int dx = 0, dy = 0;
    if (KeyRecordToDir(key, dx, dy)) {
        TheMap->SelX += dx;
        TheMap->SelY += dy;
        return true;
    }
    if (key.vk == TCODK_ENTER || key.vk == TCODK_SPACE) {
        DoTarget(TheMap->SelX, TheMap->SelY);
        return true;
    }
    return false;
}

bool GameMap::Escape(const TCOD_key_t& key) {
    if (!key.pressed || key.vk != TCODK_ESCAPE) return false;
    if (TheMap->TargetMode != TTargetMode::None) {
        LeaveTargetMode();
        return true;
    }
    // The key goes on to the character, which does nothing with it: the frame's upkeep runs as
    // on any other frame.
    CloseCard();
    return false;
}

UIShuttleMarker::UIShuttleMarker(const GameMap* aView, const UIHintLabel* aHint)
    : UIElement(aView->Position.x, aView->Position.y, aView->Position.width,
                aView->Position.height),
      view(aView), hint(aHint) {}

std::optional<ShuttleMarkerSpot> UIShuttleMarker::Shown() const {
    if (!visible) return std::nullopt;
    auto spot = view->ShuttleMarker();
    if (!spot) return std::nullopt;
    if (const auto hidden = hint ? hint->BoxShown() : std::nullopt) {
        const int last = spot->textX + static_cast<int>(spot->Distance.size()) - 1;
        if (hidden->inside(spot->x, spot->y) || hidden->inside(spot->textX, spot->textY) ||
            hidden->inside(last, spot->textY))
            return std::nullopt;
    }
    return spot;
}

void UIShuttleMarker::render(int basex, int basey) {
    const auto spot = Shown();
    if (!spot) return;
    TCOD_console_put_char_ex(MainCon, basex + spot->x, basey + spot->y, ShuttleGlyph.c,
                             ShuttleGlyph.Color, Black);
    TCOD_console_set_default_foreground(MainCon, MarkerTextColor);
    TCOD_console_set_default_background(MainCon, Black);
    DrawText(MainCon,
             {basex + spot->textX, basey + spot->textY, static_cast<int>(spot->Distance.size()), 1},
             TCOD_LEFT, spot->Distance, Name);
}

UIHintLabel::UIHintLabel(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor)
    : UILabel(ax, ay, w, h, "", aColor, aBGColor), MinWidth(w), MinHeight(h) {
    LeftAligned = true;
}

std::string UIHintLabel::CardText() const {
    if (!TheMap) return "";
    if (GameObject* selected = TheMap->Selected) {
        std::string text = selected->Description();
        const std::string others = OthersOnTheCell(selected);
        if (others.empty()) return text;
        // The description's own blank last line would only push the names further down.
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text + "\n" + others;
    }
    if (LookingAtTerrain()) return TerrainWords(TheMap->Tiles[lookedTerrain.x][lookedTerrain.y]);
    return "";
}

void UIHintLabel::render(int basex, int basey) {
    const auto box = BoxShown();
    if (!box) {
        Text = "";
        return;
    }
    Text = CardText();
    Position = *box;
    UILabel::render(basex, basey);
}

std::optional<Box> UIHintLabel::BoxShown() const {
    const std::string text = CardText();
    if (text.empty()) return std::nullopt;
    // At least as large as built, and large enough for the text, inside the map view.
    const int maxWidth = std::max(MinWidth, HINT_RIGHT_EDGE - Position.x);
    const int maxHeight = std::max(MinHeight, HINT_BOTTOM_EDGE - Position.y);
    Box box = Position;
    box.width = std::clamp(TextWidth(text) + 2, MinWidth, maxWidth);
    box.height = std::clamp(TextHeight(text), MinHeight, maxHeight);
    return box;
}

// Clicking the hint closes it.
bool UIHintLabel::process_mouse(int x, int y, MouseEvent Event) {
    if (!TheMap || !Position.inside(x, y) || Event == MouseEvent::Over) return false;
    if (!BoxShown()) return false;
    CloseCard();
    return true;
}
