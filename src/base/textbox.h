// How every widget puts text on the console: byte by byte, wrapped and clipped to the widget's own
// box, and the layout check that counts each text that does not fit its box and each widget drawn
// over another widget's text in the same frame.
#pragma once

#include <libtcod.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The cells a widget's text must stay inside, in console coordinates.
struct TextArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// A widget whose box is sized to its text keeps every line of it on one row, so a wrap there means
// the box is too small; texts such as the help or the log may wrap on purpose.
enum class Wrapping { Forbidden, Allowed };

// The text as the player sees it: each "%%" shows as one "%". Every other byte is one glyph,
// control bytes included: no byte of a text ever changes colours or acts as a format.
std::string ShownText(const std::string& text);
// The reverse: every "%" doubled, so that a text that is not the game's own (a name, a row
// already shown) is drawn exactly as it is.
std::string LiteralText(const std::string& text);

// The rows a line break and an area `width` columns wide give the shown text: a line too long for
// the row breaks at its last blank that fits (the blank is dropped) or, inside a word longer than
// the row, right at the width.
std::vector<std::string> WrapText(const std::string& shown, int width);

// The widest line of a text and its number of lines as shown, blanks at line ends and empty last
// lines not counted: what a box sized to the text must hold.
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// Draws the text inside the area in the console's default colours (TCOD_BKGND_SET), left-aligned
// from its first column or centred on column x + width / 2. Rows past the area's height are cut,
// and the layout check counts the text for `owner` when anything is cut, broken inside a word, or
// (with Wrapping::Forbidden) wrapped at all. Returns the number of rows the text needed.
int DrawText(TCOD_console_t con, const TextArea& area, TCOD_alignment_t align,
             const std::string& text, std::string_view owner,
             Wrapping wrapping = Wrapping::Forbidden);

// Spaces on the console's default background over the whole area, for `owner`.
void ClearArea(TCOD_console_t con, const TextArea& area, std::string_view owner);

// A single-line frame with its inside cleared and an optional title set into the top border as
// " title " in swapped colours, between the corners; a title that does not fit there is cut and
// counted. An empty owner draws without taking part in the layout check.
void DrawFrame(TCOD_console_t con, int x, int y, int w, int h, const std::string& title,
               std::string_view owner);

namespace LayoutCheck {
// Starts a frame: the cells drawn so far no longer belong to anyone.
void BeginFrame();
// Forgets every count, for a test or a soak run that starts afresh.
void Reset();
// Texts that did not fit their box, in total and by the widget that drew them.
int64_t Overflows();
const std::map<std::string, int64_t>& OverflowsByWidget();
// Cells showing one widget's text that a later widget drew over in the same frame, by the pair
// (widget beneath, widget on top).
const std::map<std::pair<std::string, std::string>, int64_t>& Covered();
// The same pairs with the console cells (x, y) where they met.
const std::map<std::pair<std::string, std::string>, std::set<std::pair<int, int>>>& CoveredCells();
} // namespace LayoutCheck
