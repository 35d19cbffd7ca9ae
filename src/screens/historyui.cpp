// The message history page: the log's kept entries wrapped into rows, scrolled from the newest.
#include "historyui.h"

#include <algorithm>

#include "messages.h"
#include "palette.h"

// Draws the kept log entries as a scrollable page and holds the keyboard while it is open. Rows
// wraps the whole history again on each call, and both the drawing and the scroll limit count its
// result, so they agree on the number of rows. Keys move FromBottom, which render turns into the
// first row to draw.
HistoryPanel* HistoryUI = nullptr;

namespace {
constexpr TCOD_color_t HintColor{160, 160, 160};
const char* const Title = "Message history";
const char* const Hint = "Up/Down, PgUp/PgDn, Home/End scroll; any other key or a click closes";
const char* const NoMessages = "No messages yet.";
// Above a game's first line, so one run's lines do not run into the last one's.
const char* const GameDivider = "--- New game ---";

} // namespace

bool IsHistoryKey(const TCOD_key_t& key) {
    return key.pressed && key.vk == TCODK_CHAR && (key.lctrl || key.rctrl) &&
           (key.c == 'p' || key.c == 'P');
}

// The 80 by 40 frame leaves 78 columns and 38 rows inside: 37 of text and one for the hints.
HistoryPanel::HistoryPanel() : UIPanel(0, 0, 80, 40) { Name = "message history"; }

void HistoryPanel::Open() {
    FromBottom = 0;
    Show();
    focus.Take(this);
}

void HistoryPanel::Close() {
    Hide();
    focus.GiveBack();
}

std::vector<std::string> HistoryPanel::Rows() const {
    std::vector<std::string> rows;
    for (const LogEntry& entry : Messages().History) {
        if (entry.StartsGame) rows.push_back(GameDivider);
        for (auto& row : WrapText(ShownText(entry.Shown()), TextWidth))
            rows.push_back(std::move(row));
    }
    return rows;
}

int HistoryPanel::MaxScroll() const {
    // With 100 rows the limit is 63, which puts the oldest row at the top; with 37 or fewer it is
    // 0.
    return std::max(static_cast<int>(Rows().size()) - TextRows, 0);
}

void HistoryPanel::render(int basex, int basey) {
    const int X = basex + Position.x, Y = basey + Position.y;
    TCOD_console_set_default_foreground(MainCon, White);
    TCOD_console_set_default_background(MainCon, Black);
    DrawFrame(MainCon, X, Y, Position.width, Position.height, Title, Name);

    std::vector<std::string> rows = Rows();
    if (rows.empty()) rows.push_back(NoMessages);
    // Clamped here as well as after a key, since the row indices below rely on it.
    FromBottom = std::clamp(FromBottom, 0, std::max(static_cast<int>(rows.size()) - TextRows, 0));
    // Fewer rows than the page holds sit at its bottom, next to the hints, like the log's.
    const int shown = std::min(static_cast<int>(rows.size()), TextRows);
    // With 100 rows and FromBottom 10, rows 53 to 89 are drawn.
    const int first = static_cast<int>(rows.size()) - FromBottom - shown;
    const int top = Y + 1 + TextRows - shown;
    for (int i = 0; i < shown; ++i)
        DrawText(MainCon, {X + 1, top + i, TextWidth, 1}, TCOD_LEFT, LiteralText(rows[first + i]),
                 Name);

    TCOD_console_set_default_foreground(MainCon, HintColor);
    DrawText(MainCon, {X + 1, Y + 1 + TextRows, TextWidth, 1}, TCOD_CENTER, Hint, Name);
}

bool HistoryPanel::process_mouse(int, int, MouseEvent Event) {
    // Mere movement is swallowed without closing, so the screens beneath do not react to it.
    if (Event != MouseEvent::Over) Close();
    return true;
}

bool HistoryPanel::process_key(TCOD_key_t key) {
    // Nothing gets past the page, so the world stands still while it is read.
    if (!key.pressed) return true;
    // The cases may overshoot either end, as Down at the newest row gives -1; the clamp after the
    // switch corrects it.
    switch (ListMoveOf(key)) {
    case ListMove::Up:
        ++FromBottom;
        break;
    case ListMove::Down:
        --FromBottom;
        break;
    case ListMove::PageUp:
        FromBottom += TextRows;
        break;
    case ListMove::PageDown:
        FromBottom -= TextRows;
        break;
    case ListMove::Home:
        FromBottom = MaxScroll();
        break;
    case ListMove::End:
        FromBottom = 0;
        break;
    case ListMove::None:
        Close();
        return true;
    }
    FromBottom = std::clamp(FromBottom, 0, MaxScroll());
    return true;
}

std::unique_ptr<HistoryPanel> InitHistoryUI() {
    auto page = std::make_unique<HistoryPanel>();
    page->Hide();
    // The pointer does not own the page: it is valid only while the returned panel lives.
    HistoryUI = page.get();
    return page;
}
