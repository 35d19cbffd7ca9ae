// Fuzzes the help file reader: any bytes either give the text as the label draws it (printable
// ASCII and line breaks, at most one final break less, tabs and the CR of CR LF gone) on a page it
// fits, or, when they hold anything else or do not fit the page, a DataError naming the file and
// the line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datafile.h"
#include "fuzz_check.h"
#include "manuals.h"

namespace {
// Whether printable help bytes fit the page, measured apart from the parser: tabs stop every
// eight columns of the file's line, and then each "%%" shows as one "%"; the lines count up to
// the last one that shows anything but blanks.
bool FitsThePage(const std::string& bytes) {
    const std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    int column = 0, shown = 0, line = 1, lastShown = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') continue;
        if (c == '\n') {
            column = shown = 0;
            ++line;
            continue;
        }
        const int width = c == '\t' ? 8 - column % 8 : 1;
        column += width;
        shown += width;
        if (c == '%' && i + 1 < text.size() && text[i + 1] == '%') {
            ++column;
            ++i;
        }
        if (shown > HELP_PAGE_COLUMNS) return false;
        if (c != ' ' && c != '\t') lastShown = line;
    }
    return lastShown <= HELP_PAGE_ROWS;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const std::string text = ParseHelpText(bytes, "help.txt");
        Demand(DrawableText(bytes, true), "accepted a help file the font cannot show");
        Demand(FitsThePage(bytes), "accepted a help file the page cannot show");
        for (const char c : text)
            Demand((c >= 32 && c < 127) || c == '\n', "a help text holding what is not drawn");
    } catch (const DataError& error) {
        DemandAbout(!DrawableText(bytes, true) || !FitsThePage(bytes),
                    "rejected a help file of printable ASCII that fits its page", error.what());
        CheckMessage(error.what(), "help.txt", true);
    }
    return 0;
}
