// The two manuals the help screen shows, read from their files and made ready to draw.
#include "manuals.h"

#include "datafile.h"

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

std::string ParseHelpText(const std::string& bytes, const std::string& fileName) {
    std::string text = CheckedText(bytes, fileName, Tabs::Allowed);
    if (EndsWith(text, "\r\n"))
        text.resize(text.size() - 2);
    else if (EndsWith(text, "\n"))
        text.pop_back();
    return AsDrawn(text);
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
