// The planet's field manual and the station's manual, as the help screen draws them.
#pragma once

#include <string>

// Reads ./help.txt and ./stationhelp.txt; throws DataError when one is missing, unreadable or
// holds what the font cannot show.
void LoadManuals();
// The manuals the last LoadManuals read; empty before it.
const std::string& FieldManual();
const std::string& StationManual();
// The help text from the file's bytes: checked (CheckedText, tabs allowed), one final line break
// removed, CR LF made LF and tabs expanded to blanks up to the next column of eight.
std::string ParseHelpText(const std::string& bytes, const std::string& fileName);
