// The log window: which of the message log's entries fit its rows, and drawing them.
#include "logui.h"

#include <vector>

#include "messages.h"
#include "palette.h"

UILog* LOG = nullptr;

UILog::UILog(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor)
    : UILabel(ax, ay, w, h, "", aColor, aBGColor) {
    Name = "log";
    LOG = this;
}

UILog::~UILog() {
    if (LOG == this) LOG = nullptr;
}

// The newest entry first, then the pinned ones, then older ones as long as they fit; an entry
// that no longer fits hides everything older than itself, so the log never skips a message.
std::vector<size_t> UILog::EntriesInView(int width, int rows) const {
    const auto& history = Messages().History;
    if (history.empty()) return {};
    std::vector<bool> inView(history.size(), false);
    int used = 0;
    auto take = [&](size_t i) {
        const int need = static_cast<int>(WrapText(ShownText(history[i].Shown()), width).size());
        if (used > 0 && used + need > rows) return false;
        inView[i] = true;
        used += need;
        return true;
    };
    const size_t newest = history.size() - 1;
    take(newest);
    for (size_t i = newest; i-- > 0;)
        if (history[i].Pinned) take(i);
    for (size_t i = newest; i-- > 0;)
        if (!history[i].Pinned && !take(i)) break;
    std::vector<size_t> entries;
    for (size_t i = 0; i < history.size(); ++i)
        if (inView[i]) entries.push_back(i);
    return entries;
}

void UILog::ColourWarnings(const std::vector<size_t>& entries, int x, int y, int width,
                           int rows) const {
    const auto& history = Messages().History;
    int row = 0;
    for (size_t i : entries) {
        const int need = static_cast<int>(WrapText(ShownText(history[i].Shown()), width).size());
        // The first-time hints stand out in a colour of their own, as warnings do in theirs.
        if (history[i].Warning || history[i].Hint)
            for (int r = row; r < row + need && r < rows; ++r)
                for (int cx = x; cx < x + width; ++cx)
                    TCOD_console_set_char_foreground(
                        MainCon, cx, y + r, history[i].Warning ? WarningColor : HintLineColor);
        row += need;
    }
}

void UILog::render(int basex, int basey) {
    const int X = basex + Position.x, Y = basey + Position.y;
    const int W = Position.width, H = Position.height;
    TCOD_console_set_default_foreground(MainCon, Color);
    TCOD_console_set_default_background(MainCon, BGColor);
    DrawFrame(MainCon, X, Y, W, H, "Log window", Name);
    const std::vector<size_t> entries = EntriesInView(W - 2, H - 2);
    std::string text;
    for (size_t i : entries) text += Messages().History[i].Shown() + "\n";
    DrawText(MainCon, {X + 1, Y + 1, W - 2, H - 2}, TCOD_LEFT, text, Name, Wrapping::Allowed);
    ColourWarnings(entries, X + 1, Y + 1, W - 2, H - 2);
}
