// The two manuals the help screen shows, read from their files, made ready to draw and checked
// against the page that shows them.
#include "manuals.h"

#include "datafile.h"
#include "textbox.h"

namespace {
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The help as the label draws it, one glyph a byte: a tab or the carriage return of a CR LF drawn
// as it is would show the font's tiles 9 and 13 instead of blanks and a line break.
std::string AsDrawn(const std::string& text) {
    constexpr size_t TAB_WIDTH = 8;
    std::string expanded;
    size_t column = 0;
    for (const char c : text) {
        if (c == '\r') continue; // only ever before a line feed, once checked
        if (c == '\t') {
            const size_t blanks = TAB_WIDTH - column % TAB_WIDTH;
            expanded.append(blanks, ' ');
            column += blanks;
            continue;
        }
        expanded += c;
        column = c == '\n' ? 0 : column + 1;
    }
    return expanded;
}
} // namespace

namespace {
// The columns a line of the file takes on the page, from text[start] to its '\n' (or the end),
// where it sets `end`: a tab stops at the next eighth column of the file's line, and then each
// "%%" shows as one column.
int ShownWidth(const std::string& text, size_t start, size_t& end) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    int column = 0, shown = 0;
    for (size_t i = start; i < end; ++i) {
        const char c = text[i];
        if (c == '\r') continue; // only ever before a line feed, once checked
        const int width = c == '\t' ? 8 - column % 8 : 1;
        column += width;
        shown += width;
        if (c == '%' && i + 1 < end && text[i + 1] == '%') {
            ++column;
            ++i;
        }
    }
    return shown;
}

// The page never scrolls: what it cannot show would be cut without a word. Blanks count too: a
// line of blanks past the page's edge would still be wrapped, and drawn, at every frame. The
// columns are counted before the tabs are expanded, so a file of tabs is refused without being
// blown up eightfold first.
void CheckColumns(const std::string& text, const std::string& fileName) {
    int line = 1;
    for (size_t start = 0, end = 0; start < text.size(); start = end + 1, ++line) {
        const int width = ShownWidth(text, start, end);
        if (width > HELP_PAGE_COLUMNS)
            ThrowDataError(fileName, line,
                           "line too wide for the help page: " + std::to_string(width) +
                               " columns with its tabs expanded, the page shows " +
                               std::to_string(HELP_PAGE_COLUMNS));
    }
}

void CheckRows(const std::string& drawn, const std::string& fileName) {
    const int rows = TextHeight(drawn);
    if (rows > HELP_PAGE_ROWS)
        ThrowDataError(fileName, HELP_PAGE_ROWS + 1,
                       "too many lines for the help page: " + std::to_string(rows) +
                           ", the page shows " + std::to_string(HELP_PAGE_ROWS));
}
} // namespace

std::string ParseHelpText(const std::string& bytes, const std::string& fileName) {
    std::string text = CheckedText(bytes, fileName, Tabs::Allowed);
    if (EndsWith(text, "\r\n"))
        text.resize(text.size() - 2);
    else if (EndsWith(text, "\n"))
        text.pop_back();
    CheckColumns(text, fileName);
    std::string drawn = AsDrawn(text);
    CheckRows(drawn, fileName);
    return drawn;
}

namespace {
std::string fieldManual, stationManual;

std::string LoadHelpText(const std::string& path, const std::string& fileName) {
    return ParseHelpText(ReadWholeFile(path, fileName), fileName);
}
} // namespace

void LoadManuals() {
    fieldManual = LoadHelpText("./help.txt", "help.txt");
    stationManual = LoadHelpText("./stationhelp.txt", "stationhelp.txt");
}

const std::string& FieldManual() { return fieldManual; }
const std::string& StationManual() { return stationManual; }
