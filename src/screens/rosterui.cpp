// The crew roster page: one entry a landed member in the orders keys' order, the whole crew's
// orders on its first line, picked with the list keys or the mouse.
#include "rosterui.h"

#include <algorithm>
#include <cmath>

#include "crew.h"
#include "crewstatus.h"
#include "damage.h"
#include "effects.h"
#include "expedition.h"
#include "gameobjects.h"
#include "map.h"
#include "ordersui.h"
#include "palette.h"
#include "people.h"
#include "player.h"
#include "profession.h"

// Draws the landed crew as a list over the planet screen and turns keys and mouse events into a
// picked entry or a jump to the orders panel. Entry 0 stands for the whole crew and entry i for
// LandedCrew[i]; drawing, mouse hits, F keys and orders share this numbering. Each render rebuilds
// the RosterEntry snapshots from the live crew before drawing them, so the panel keeps no copy of
// the world between frames. InitRosterUI has to set Planet before the page can stay open, because
// render closes it without a visible planet screen.
RosterPanel* RosterUI = nullptr;

namespace {
const char* const Title = "Crew roster";
const char* const Hint =
    "Up/Down or mouse: pick   Enter or click: orders   c or Esc: back to the map";
constexpr TCOD_color_t HintColor{160, 160, 160};
constexpr TCOD_color_t PickedBackground{30, 50, 110};
constexpr TCOD_color_t CareColor = Yellow;
constexpr TCOD_color_t AlarmColor{255, 80, 80};
constexpr TCOD_color_t EffectsColor{190, 190, 190};
constexpr TCOD_color_t GaugeEmpty{60, 60, 60};

// Columns inside the frame, and the rows an entry takes: the member's line, its gauges, its
// effects.
constexpr int KeyColumn = 1, MarkColumn = 5, NameColumn = 7, DoingColumn = 34, WhereColumn = 69;
// The name and doing columns each leave one blank cell before the next column: 34 - 7 - 1 gives 26
// cells for the name. Column 78 is the last one inside the 80-wide frame, hence the + 1 in the
// widths that run up to it.
constexpr int NameWidth = DoingColumn - NameColumn - 1;
constexpr int DoingWidth = WhereColumn - DoingColumn - 1;
constexpr int WhereWidth = 78 - WhereColumn + 1;
constexpr int EffectsWidth = 78 - NameColumn + 1;
constexpr int GaugeCells = 10, GaugeWidth = 4 + 1 + 4 + 1 + GaugeCells, GaugeGap = 2;
constexpr int EntryRows = 3;
constexpr int FirstMemberRow = 2;
constexpr int HintRow = 38;
const char* const GaugeNames[3] = {"Phys", "Psy", "Will"};

// One low value out of the three is enough; each is held against its own ceiling.
bool NeedsCare(const int32_t health[3], const int32_t ceiling[3]) {
    for (int kind = Phys; kind <= Will; ++kind)
        if (ValueIsLow(health[kind], ceiling[kind])) return true;
    return false;
}

// Takes a snapshot of one member, whose Who must be set, while a missing Class leaves profession
// and skill empty. The index is the place in LandedCrew, so index 1 gets the key "F2", F1 being
// the whole crew's.
RosterEntry EntryOf(CrewMember* member, size_t index) {
    RosterEntry entry;
    entry.Member = member;
    entry.Key = 'F' + std::to_string(index + 1);
    entry.Name = member->Who->name;
    entry.Profession = member->Who->Class ? member->Who->Class->name() : "";
    entry.Skill = member->Who->Class ? member->Who->Class->Skill().Word : "";
    for (int kind = Phys; kind <= Will; ++kind) {
        entry.Health[kind] = member->Health[kind];
        entry.MaxHealth[kind] = member->Who->MaxHealth[kind];
    }
    entry.Doing = DoingText(*member);
    for (const Effect* effect : member->Effects) entry.Effects.push_back(effect->name());
    entry.Where = ThePlayer ? PlaceFrom(member->x - ThePlayer->x, member->y - ThePlayer->y) : "";
    entry.NeedsCare = NeedsCare(entry.Health, entry.MaxHealth);
    entry.Alarm = member->IsUnconscious() || member->IsZombie() || IsPanicking(*member);
    return entry;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

void SetColors(TCOD_color_t ink, TCOD_color_t paper) {
    TCOD_console_set_default_foreground(MainCon, ink);
    TCOD_console_set_default_background(MainCon, paper);
}

// Every gauge counts to the same 100, so that two members' bars compare at a glance; a value
// above it fills the whole gauge.
constexpr int32_t GaugeScale = 100;
constexpr TCOD_color_t GaugeBeyondCeiling{20, 20, 20};

// The cells a value fills, none to all.
int GaugeCellsOf(int32_t value) {
    // Rounds to the nearest cell: 47 gives 4.7 and so 5 cells, while 4 gives 0.4 and so none. The
    // clamp keeps a negative value at 0 and a value of 130 at 10, so that no cell is painted
    // outside the bar.
    return std::clamp(static_cast<int>(std::lround(GaugeCells * double(value) / GaugeScale)), 0,
                      GaugeCells);
}

// The ceiling is marked on the last cell it reaches; the cells past it stay darker, as health
// cannot recover into them.
void DrawCeilingMark(int x, int y, int32_t ceiling, TCOD_color_t cellColor,
                     const std::string& owner) {
    // A ceiling that rounds to no cells still gets its mark on the first one. A ceiling of 80
    // reaches 8 cells, so the mark stands on cell 7, counted from 0.
    const int cell = std::max(GaugeCellsOf(ceiling), 1) - 1;
    // The ink follows the brightness of the cell beneath, black on a light cell and white on a
    // dark one, so the mark shows on both the filled and the empty part.
    SetColors(cellColor.r + cellColor.g + cellColor.b > 3 * 128 ? Black : White, cellColor);
    DrawText(MainCon, {x + cell, y, 1, 1}, TCOD_LEFT, "|", owner);
}

void DrawGauge(int x, int y, int kind, int32_t health, int32_t ceiling, TCOD_color_t ink,
               TCOD_color_t paper, const std::string& owner) {
    std::string number = std::to_string(health);
    // Pads to four characters, so the digits end in the same column for every member; the bar
    // starts at x + 10 whatever the number.
    number.insert(0, number.size() < 4 ? 4 - number.size() : 0, ' ');
    SetColors(ink, paper);
    DrawText(MainCon, {x, y, 10, 1}, TCOD_LEFT, std::string(GaugeNames[kind]) + " " + number,
             owner);
    const int filled = GaugeCellsOf(health);
    const int room = std::max(GaugeCellsOf(ceiling), 1);
    const TCOD_color_t fill = ValueIsLow(health, ceiling) ? CareColor : Cyan;
    // The filled part wins over the ceiling, so health above its ceiling still shows in full. With
    // health 50 and ceiling 80, cells 0 to 4 are filled, 5 to 7 empty and 8 to 9 beyond the
    // ceiling.
    auto cellColor = [&](int i) {
        return i < filled ? fill : i < room ? GaugeEmpty : GaugeBeyondCeiling;
    };
    for (int i = 0; i < GaugeCells; ++i)
        TCOD_console_set_char_background(MainCon, x + 10 + i, y, cellColor(i), TCOD_BKGND_SET);
    DrawCeilingMark(x + 10, y, ceiling, cellColor(room - 1), owner);
}
} // namespace

std::string PlaceFrom(int dx, int dy) {
    if (dx == 0 && dy == 0) return "here";
    static const char* const points[8] = {"E", "NE", "N", "NW", "W", "SW", "S", "SE"};
    // Rows grow downwards, so dy is negated to put north up. For dx 3 and dy 4 the angle is about
    // -53 degrees, which rounds to sector -1; adding 8 before the remainder makes it 7, "SE".
    const double angle = std::atan2(-dy, dx) * 180.0 / 3.14159265358979323846;
    const int sector = (static_cast<int>(std::lround(angle / 45.0)) + 8) % 8;
    // The longer of the two offsets is the distance, so a diagonal step counts as one cell: dx 3
    // and dy 4 give "4 SE".
    return std::to_string(std::max(std::abs(dx), std::abs(dy))) + " " + points[sector];
}

std::vector<RosterEntry> RosterEntries() {
    std::vector<RosterEntry> entries;
    // Starts at 1 to pass over the player's character at index 0. An empty crew list simply gives
    // no entries.
    for (size_t i = 1; i < LandedCrew.size(); ++i) entries.push_back(EntryOf(LandedCrew[i], i));
    return entries;
}

// The column and row constants, the 78-cell rows and the hint row are all laid out for this 80 by
// 40 size and have to change with it.
RosterPanel::RosterPanel() : UIElement(0, 0, 80, 40) { Name = "crew roster"; }

void RosterPanel::Open() {
    // Picked survives from the last opening, and the crew may have shrunk since.
    Picked = std::clamp(Picked, 0, EntryCount() - 1);
    Show();
    Focused = this;
}

void RosterPanel::Close() {
    Hide();
    // Gives up the focus only if the roster still holds it, so closing never takes it from another
    // widget.
    if (Focused == this) Focused = nullptr;
}

int RosterPanel::EntryCount() const {
    // The whole-crew entry takes the place of the player's character, so the count equals the
    // list's size. At least 1 is needed even with no crew: Pick divides by it, and the clamps of
    // Picked need an upper bound no lower than 0.
    return static_cast<int>(std::max<size_t>(LandedCrew.size(), 1));
}

int RosterPanel::EntryRow(int entry) {
    // Member entries start on rows 2, 5, 8 and so on. Twelve of them end on row 37, right above
    // the hint.
    return entry == 0 ? 1 : FirstMemberRow + (entry - 1) * EntryRows;
}

int RosterPanel::EntryAt(int x, int y) const {
    // The frame's left and right columns belong to no entry.
    if (x < Position.x + 1 || x > Position.x + Position.width - 2) return -1;
    for (int entry = 0; entry < EntryCount(); ++entry) {
        const int top = Position.y + EntryRow(entry);
        const int rows = entry == 0 ? 1 : EntryRows;
        if (y >= top && y < top + rows) return entry;
    }
    return -1;
}

// Wraps at both ends: with 4 entries, -1 becomes 3 and 4 becomes 0. Adding the count first keeps
// the remainder from going negative.
void RosterPanel::Pick(int entry) { Picked = (entry + EntryCount()) % EntryCount(); }

void RosterPanel::OrderEntry(int entry) {
    // An F key can name an entry past the end of the crew; it is ignored and the roster stays
    // open.
    if (entry < 0 || entry >= EntryCount()) return;
    if (entry == 0 && LandedCrew.size() < 2) return;
    // Closing comes first, so the roster has let go of the focus by the time the orders open.
    Close();
    if (!OrdersUI) return;
    if (entry == 0)
        OrdersUI->OpenForWholeCrew();
    else
        OrdersUI->Open(LandedCrew[entry]);
}

// The skill in a word, flush right after the gauges.
void RosterPanel::DrawSkillWord(const RosterEntry& entry, int x, int y, TCOD_color_t ink,
                                TCOD_color_t paper) {
    if (entry.Skill.empty()) return;
    SetColors(ink, paper);
    const int width = static_cast<int>(entry.Skill.size());
    // The word ends in column 78. The last gauge ends in column 70, which leaves eight cells for
    // it.
    DrawText(MainCon, {x + 78 - width + 1, y, width, 1}, TCOD_LEFT, entry.Skill, Name);
}

void RosterPanel::DrawEntry(const RosterEntry& entry, int x, int y, bool picked) {
    const TCOD_color_t paper = picked ? PickedBackground : Black;
    // Alarm outranks NeedsCare, so an unconscious member with low health shows in the alarm
    // colour.
    const TCOD_color_t ink = entry.Alarm ? AlarmColor : entry.NeedsCare ? CareColor : White;
    SetColors(ink, paper);
    ClearArea(MainCon, {x + 1, y, 78, EntryRows}, Name);
    DrawText(MainCon, {x + KeyColumn, y, 4, 1}, TCOD_LEFT, entry.Key, Name);
    if (entry.Alarm) DrawText(MainCon, {x + MarkColumn, y, 1, 1}, TCOD_LEFT, "!", Name);
    const std::string who =
        entry.Profession.empty() ? entry.Name : entry.Name + ", " + entry.Profession;
    DrawText(MainCon, {x + NameColumn, y, NameWidth, 1}, TCOD_LEFT, LiteralText(who), Name);
    DrawText(MainCon, {x + DoingColumn, y, DoingWidth, 1}, TCOD_LEFT, LiteralText(entry.Doing),
             Name);
    // The distance stands flush right, where the eye finds it down the page.
    const std::string where = entry.Where;
    // "12 NE" is five characters long and fills columns 74 to 78.
    DrawText(MainCon,
             {x + WhereColumn + WhereWidth - static_cast<int>(where.size()), y,
              static_cast<int>(where.size()), 1},
             TCOD_LEFT, where, Name);
    // The gauges stand 22 cells apart, at columns 7, 29 and 51.
    for (int kind = Phys; kind <= Will; ++kind)
        DrawGauge(x + NameColumn + kind * (GaugeWidth + GaugeGap), y + 1, kind, entry.Health[kind],
                  entry.MaxHealth[kind], ink, paper, Name);
    DrawSkillWord(entry, x, y + 1, ink, paper);
    if (!entry.Effects.empty()) {
        SetColors(EffectsColor, paper);
        DrawText(MainCon, {x + NameColumn, y + 2, EffectsWidth, 1}, TCOD_LEFT,
                 LiteralText(Joined(entry.Effects)), Name);
    }
}

void RosterPanel::render(int basex, int basey) {
    // The roster belongs to the planet screen: whatever took that away takes the roster too.
    if (!TheMap || !ThePlayer || !Planet || !Planet->visible) {
        Close();
        return;
    }
    const int X = basex + Position.x, Y = basey + Position.y;
    SetColors(White, Black);
    DrawFrame(MainCon, X, Y, Position.width, Position.height, Title, Name);
    // The crew can change while the roster is open, so the pick is brought back into range before
    // anything is drawn from it.
    Picked = std::clamp(Picked, 0, EntryCount() - 1);

    // Those running for the shuttle obey nothing else, so they are not counted.
    const size_t able = MembersFreeForOrders();
    SetColors(White, Picked == 0 ? PickedBackground : Black);
    ClearArea(MainCon, {X + 1, Y + EntryRow(0), 78, 1}, Name);
    DrawText(MainCon, {X + KeyColumn, Y + EntryRow(0), 4, 1}, TCOD_LEFT, "F1", Name);
    DrawText(MainCon, {X + NameColumn, Y + EntryRow(0), NameWidth, 1}, TCOD_LEFT, "Whole crew",
             Name);
    const std::string crewLine = LandedCrew.size() < 2 ? "nobody came along"
                                                       : std::to_string(able) + " of " +
                                                             std::to_string(LandedCrew.size() - 1) +
                                                             " can take orders";
    DrawText(MainCon, {X + DoingColumn, Y + EntryRow(0), DoingWidth, 1}, TCOD_LEFT, crewLine, Name);

    const std::vector<RosterEntry> entries = RosterEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const int entry = static_cast<int>(i) + 1;
        DrawEntry(entries[i], X, Y + EntryRow(entry), Picked == entry);
    }
    SetColors(HintColor, Black);
    DrawText(MainCon, {X + 1, Y + HintRow, 78, 1}, TCOD_CENTER, Hint, Name);
}

bool RosterPanel::process_key(TCOD_key_t key) {
    // Nothing gets past the roster, so no time passes while it is open.
    if (!key.pressed) return true;
    // With Ctrl or Alt held, the letters c, j and k do nothing here, though the key is still
    // swallowed.
    const bool plain = !(key.lctrl || key.rctrl || key.lalt || key.ralt);
    if (key.vk == TCODK_ESCAPE || (key.vk == TCODK_CHAR && key.c == 'c' && plain)) {
        Close();
        return true;
    }
    switch (ListMoveOf(key)) {
    case ListMove::Up:
        Pick(Picked - 1);
        return true;
    case ListMove::Down:
        Pick(Picked + 1);
        return true;
    case ListMove::Home:
        Pick(0);
        return true;
    case ListMove::End:
        Pick(EntryCount() - 1);
        return true;
    case ListMove::PageUp:
    case ListMove::PageDown:
    case ListMove::None:
        break;
    }
    switch (key.vk) {
    case TCODK_ENTER:
    case TCODK_KPENTER:
    case TCODK_SPACE:
        OrderEntry(Picked);
        return true;
    default:
        break;
    }
    if (key.vk >= TCODK_F1 && key.vk <= TCODK_F12) {
        // F1 gives entry 0 and F2 entry 1, matching the keys shown. The order is given without
        // moving Picked.
        OrderEntry(key.vk - TCODK_F1);
        return true;
    }
    if (key.vk == TCODK_CHAR && plain && (key.c == 'k' || key.c == 'j'))
        Pick(Picked + (key.c == 'j' ? 1 : -1));
    return true;
}

bool RosterPanel::process_mouse(int x, int y, MouseEvent Event) {
    const int entry = EntryAt(x, y);
    if (entry < 0) return true;
    // Any mouse event over an entry moves the pick, so pointing is enough to highlight; only the
    // left button goes on to the orders.
    Picked = entry;
    if (Event == MouseEvent::Left) OrderEntry(entry);
    return true;
}

std::unique_ptr<RosterPanel> InitRosterUI(const UIElement* planet) {
    auto roster = std::make_unique<RosterPanel>();
    roster->Planet = planet;
    roster->Hide();
    // RosterUI only borrows the panel: the caller owns it and must keep it alive for as long as
    // the pointer is used. The planet widget is borrowed too and has to outlive the roster's use
    // of it.
    RosterUI = roster.get();
    return roster;
}
