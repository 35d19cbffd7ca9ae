// The planet's field manual and the station's manual, as the help screen draws them.
#pragma once

#include <string>

// Reads ./help.txt and ./stationhelp.txt; throws DataError when one is missing, unreadable, holds
// what the font cannot show or does not fit the help page.
void LoadManuals();
// The manuals the last LoadManuals read; empty before it.
const std::string& FieldManual();
const std::string& StationManual();
// The help page: the columns of its label after a margin of one, and the rows above the log.
constexpr int HELP_PAGE_COLUMNS = 79;
constexpr int HELP_PAGE_ROWS = 32;
// The help text from the file's bytes: checked (CheckedText, tabs allowed), one final line break
// removed, CR LF made LF and tabs expanded to blanks up to the next column of eight. A text that
// does not fit the page as shown (a line wider than HELP_PAGE_COLUMNS, blanks included, or more
// than HELP_PAGE_ROWS lines, empty last lines not counted) is refused with the first line that
// does not fit.
std::string ParseHelpText(const std::string& bytes, const std::string& fileName);
