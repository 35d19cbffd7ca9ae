// Literal text drawing and the layout check. libtcod's own printing reads bytes 1 to 8 as colour
// codes and lets a centred text run one column past its rectangle, so texts are laid out and put
// on the console here, one glyph per byte, never outside the box they were given.
#include "textbox.h"

#include <algorithm>
#include <set>

namespace {
// A text laid out in rows. There is at least one row, even for an empty text, and brokeWord is
// only set together with wrapped.
struct Wrapped {
    std::vector<std::string> rows;
    bool wrapped = false;   // a line took more than one row
    bool brokeWord = false; // a word was longer than a row
};

// Splits at newlines first, then cuts each line until its rest fits the width. The text must
// already be in its shown form, since a doubled percent sign would count as two columns.
Wrapped Wrap(const std::string& shown, int width) {
    Wrapped result;
    size_t start = 0;
    while (true) {
        const size_t end = shown.find('\n', start);
        std::string line = shown.substr(start, end == std::string::npos ? end : end - start);
        // A width of 0 or less is laid out as 1: with a limit of 0 the hard break below would
        // remove nothing and the loop would never end.
        const size_t limit = static_cast<size_t>(std::max(width, 1));
        while (line.size() > limit) {
            result.wrapped = true;
            // The search includes the position just past the row, so a word that fills the row
            // exactly stays whole: "abcd ef" at width 4 becomes "abcd" and "ef".
            const size_t blank = line.rfind(' ', limit);
            // A blank at position 0 is no place to break, as it would give an empty row: " abcdef"
            // at width 4 is cut hard into " abc" and "def".
            if (blank != std::string::npos && blank > 0) {
                result.rows.push_back(line.substr(0, blank));
                // Only the blank broken at is dropped; further blanks of the same run stay with
                // the text.
                line.erase(0, blank + 1);
            } else {
                result.brokeWord = true;
                result.rows.push_back(line.substr(0, limit));
                line.erase(0, limit);
            }
        }
        // Pushed even when empty, so "a\n\nb" keeps its blank row in the middle.
        result.rows.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

size_t TrimmedLength(const std::string& row) {
    const size_t last = row.find_last_not_of(' ');
    return last == std::string::npos ? 0 : last + 1;
}

// Rows up to the last one that shows anything: blank rows past a box's bottom lose nothing.
int RowsShowingText(const std::vector<std::string>& rows) {
    for (int i = static_cast<int>(rows.size()); i > 0; --i)
        if (TrimmedLength(rows[i - 1]) > 0) return i;
    return 0;
}

// --- the layout check's ledger ---

struct Ledger {
    int64_t overflows = 0;
    std::map<std::string, int64_t> byWidget;
    // Keyed by the owner covered, then the owner that drew over it; the count goes up with each
    // such draw, also on the same cell.
    std::map<std::pair<std::string, std::string>, int64_t> covered;
    // Where each pair met: a set, so a long run that covers the same cells stays the same size.
    std::map<std::pair<std::string, std::string>, std::set<std::pair<int, int>>> coveredCells;
    // This frame's owner of each console cell's glyph, as an index into owners; -1 for none.
    std::vector<std::string> owners;
    // Row by row, at y * width + x.
    std::vector<int> cellOwner;
    int consoleWidth = 0;
};

Ledger& TheLedger() {
    static Ledger ledger;
    return ledger;
}

// An index stays valid until LayoutCheck::Reset empties the list, which is why Reset frees the
// cells as well.
int OwnerIndex(std::string_view owner) {
    auto& owners = TheLedger().owners;
    for (size_t i = 0; i < owners.size(); ++i)
        if (owners[i] == owner) return static_cast<int>(i);
    owners.emplace_back(owner);
    return static_cast<int>(owners.size()) - 1;
}

// An empty owner means the caller does not take part in the layout check.
void CountOverflow(std::string_view owner) {
    if (owner.empty()) return;
    Ledger& ledger = TheLedger();
    ++ledger.overflows;
    ++ledger.byWidget[std::string(owner)];
}

// One cell drawn by `owner`: a glyph that is not a blank now belongs to it, and a cell that showed
// another widget's glyph is counted as covered.
class CellRecorder {
  public:
    CellRecorder(TCOD_console_t con, std::string_view owner)
        : width(TCOD_console_get_width(con)), height(TCOD_console_get_height(con)),
          tracked(!owner.empty()) {
        if (!tracked) return;
        Ledger& ledger = TheLedger();
        // The width is compared as well as the cell count, because 80 by 50 and 50 by 80 have
        // equally many cells but different indices. A change of size forgets this frame's owners.
        if (ledger.consoleWidth != width ||
            ledger.cellOwner.size() != static_cast<size_t>(width * height)) {
            ledger.consoleWidth = width;
            ledger.cellOwner.assign(static_cast<size_t>(width * height), -1);
        }
        index = OwnerIndex(owner);
    }
    bool OnConsole(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    void Drawn(int x, int y, bool glyph) {
        if (!tracked || !OnConsole(x, y)) return;
        Ledger& ledger = TheLedger();
        int& cell = ledger.cellOwner[static_cast<size_t>(y * width + x)];
        // A blank counts as covering too, since it wipes out the other widget's glyph. A widget
        // drawing over its own cells counts nothing.
        if (cell >= 0 && cell != index) {
            const std::pair<std::string, std::string> pair{
                ledger.owners[static_cast<size_t>(cell)],
                ledger.owners[static_cast<size_t>(index)]};
            ++ledger.covered[pair];
            ledger.coveredCells[pair].insert({x, y});
        }
        // The cell changes hands after the count, so further draws by the same owner do not count
        // this covering again.
        cell = glyph ? index : -1;
    }

  private:
    int width, height;
    bool tracked;
    int index = -1;
};

// Glyphs off the console are skipped without a count; noticing lost text is left to the caller. A
// blank is still drawn, for its background, but leaves the cell without an owner.
void PutGlyph(TCOD_console_t con, CellRecorder& cells, int x, int y, unsigned char c,
              TCOD_color_t fore, TCOD_color_t back) {
    if (!cells.OnConsole(x, y)) return;
    TCOD_console_put_char_ex(con, x, y, c, fore, back);
    cells.Drawn(x, y, c != ' ');
}
} // namespace

// Turns each pair of percent signs into one, reading from the left: "50%%" shows as "50%", "%%%"
// as "%%", and a single sign stays.
std::string ShownText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        shown.push_back(text[i]);
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return shown;
}

// The inverse of ShownText: text passed through here comes out of ShownText unchanged.
std::string LiteralText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

std::vector<std::string> WrapText(const std::string& shown, int width) {
    return Wrap(shown, width).rows;
}

// The wrap width is one more than the whole text's length, so only newlines split it. Blanks at
// the end of a row do not count.
int TextWidth(const std::string& text) {
    size_t widest = 0;
    for (const auto& row : Wrap(ShownText(text), static_cast<int>(text.size()) + 1).rows)
        widest = std::max(widest, TrimmedLength(row));
    return static_cast<int>(widest);
}

// Blank rows count between rows with text but not after the last one: "a\n\nb\n" is 3 high.
int TextHeight(const std::string& text) {
    return RowsShowingText(Wrap(ShownText(text), static_cast<int>(text.size()) + 1).rows);
}

// Draws what it can even when the text does not fit, and reports the misfit to the ledger. The
// result is the number of rows laid out, including trailing blank rows and rows cut off by the
// area's height.
int DrawText(TCOD_console_t con, const TextArea& area, TCOD_alignment_t align,
             const std::string& text, std::string_view owner, Wrapping wrapping) {
    const Wrapped layout = Wrap(ShownText(text), area.width);
    const int rowsNeeded = RowsShowingText(layout.rows);
    bool fits = area.width > 0 || rowsNeeded == 0;
    fits = fits && rowsNeeded <= area.height && !layout.brokeWord;
    fits = fits && !(layout.wrapped && wrapping == Wrapping::Forbidden);

    CellRecorder cells(con, owner);
    const TCOD_color_t fore = TCOD_console_get_default_foreground(con);
    const TCOD_color_t back = TCOD_console_get_default_background(con);
    const int rows = std::min(static_cast<int>(layout.rows.size()), std::max(area.height, 0));
    for (int r = 0; r < rows && area.width > 0; ++r) {
        const std::string& row = layout.rows[static_cast<size_t>(r)];
        const int length = static_cast<int>(row.size());
        // Halving both numbers separately keeps a row no longer than the area inside it: width 10
        // and length 5 start at column 3 and end at 7. Other alignments start at the left edge.
        const int x0 = align == TCOD_CENTER ? area.x + area.width / 2 - length / 2 : area.x;
        const int y = area.y + r;
        for (int i = 0; i < length; ++i) {
            const auto c = static_cast<unsigned char>(row[static_cast<size_t>(i)]);
            // Only a visible glyph off the console is a loss; a blank there changes nothing.
            if (c != ' ' && !cells.OnConsole(x0 + i, y)) fits = false;
            PutGlyph(con, cells, x0 + i, y, c, fore, back);
        }
    }
    // At most one overflow per call, however many reasons there were.
    if (!fits) CountOverflow(owner);
    return static_cast<int>(layout.rows.size());
}

void ClearArea(TCOD_console_t con, const TextArea& area, std::string_view owner) {
    TCOD_console_rect(con, area.x, area.y, area.width, area.height, true, TCOD_BKGND_SET);
    CellRecorder cells(con, owner);
    // Tells the ledger that the cells are empty now; another widget's glyphs wiped out by this
    // count as covered.
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) cells.Drawn(x, y, false);
}

void DrawFrame(TCOD_console_t con, int x, int y, int w, int h, const std::string& title,
               std::string_view owner) {
    // libtcod gets no title, because the title is put on glyph by glyph below. The inside is
    // cleared, so its cells are recorded as blank.
    TCOD_console_print_frame(con, x, y, w, h, true, TCOD_BKGND_SET, nullptr);
    CellRecorder cells(con, owner);
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) {
            const bool border = row == y || row == y + h - 1 || col == x || col == x + w - 1;
            cells.Drawn(col, row, border);
        }
    if (title.empty()) return;
    std::string shown = ShownText(title);
    // " title " must stay between the two corners.
    const int room = std::max(w - 4, 0);
    // The room leaves out two corners and two blanks. A frame 10 wide has room for 6, and with its
    // blanks such a title fills columns 1 to 8, between the corners at 0 and 9.
    if (static_cast<int>(shown.size()) > room) {
        shown.resize(static_cast<size_t>(room));
        CountOverflow(owner);
    }
    // A frame too narrow for any title keeps its plain border, without the two blanks.
    if (shown.empty()) return;
    shown = " " + shown + " ";
    const int start = x + (w - static_cast<int>(shown.size())) / 2;
    // The title reads in the frame's colours swapped.
    const TCOD_color_t fore = TCOD_console_get_default_background(con);
    const TCOD_color_t back = TCOD_console_get_default_foreground(con);
    for (size_t i = 0; i < shown.size(); ++i)
        PutGlyph(con, cells, start + static_cast<int>(i), y, static_cast<unsigned char>(shown[i]),
                 fore, back);
}

namespace LayoutCheck {
// Only the cells' owners are forgotten, so that last frame's glyphs do not count as covered by
// this one; the totals run on across frames.
void BeginFrame() {
    Ledger& ledger = TheLedger();
    std::fill(ledger.cellOwner.begin(), ledger.cellOwner.end(), -1);
}

void Reset() {
    Ledger& ledger = TheLedger();
    ledger.overflows = 0;
    ledger.byWidget.clear();
    ledger.covered.clear();
    ledger.coveredCells.clear();
    ledger.owners.clear();
    std::fill(ledger.cellOwner.begin(), ledger.cellOwner.end(), -1);
}

int64_t Overflows() { return TheLedger().overflows; }

// This and the two functions below return the live ledger: later drawing changes the contents and
// Reset empties them, so a caller who needs a fixed state must copy it.
const std::map<std::string, int64_t>& OverflowsByWidget() { return TheLedger().byWidget; }

const std::map<std::pair<std::string, std::string>, int64_t>& Covered() {
    return TheLedger().covered;
}

const std::map<std::pair<std::string, std::string>, std::set<std::pair<int, int>>>& CoveredCells() {
    return TheLedger().coveredCells;
}
} // namespace LayoutCheck
