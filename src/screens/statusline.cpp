// The status line: the text of the player's three values, drawn as a label, then the low ones
// coloured where they stand.
#include "statusline.h"

#include <string>

#include "crewstatus.h"
#include "damage.h"
#include "expedition.h"
#include "palette.h"
#include "people.h"
#include "player.h"

namespace {
const char* const ValueLabels[3] = {"Phys: ", "Psy: ", "Will: "};

std::string ValueText(int kind) { return std::to_string(ThePlayer->Health[kind]) + "%%"; }

// The value's cells as drawn: found on the label's row after its name, so the colour lands on
// the value wherever the label's alignment put the text.
void ColourValue(int kind, int x, int y, int width) {
    std::string row;
    for (int cx = x; cx < x + width; ++cx)
        row += static_cast<char>(TCOD_console_get_char(MainCon, cx, y));
    const std::string label = ValueLabels[kind];
    const size_t at = row.find(label);
    if (at == std::string::npos) return;
    // The value as shown: its "%%" is one "%".
    const size_t length = ValueText(kind).size() - 1;
    for (size_t i = at + label.size(); i < at + label.size() + length && i < row.size(); ++i)
        TCOD_console_set_char_foreground(MainCon, x + static_cast<int>(i), y, WarningColor);
}

// "Phys: 100%%,Psy: 100%%,Will: 100%%" for the player's character, "" off the planet.
std::string StatusText() {
    if (!ThePlayer) return "";
    std::string text;
    for (int kind = Phys; kind <= Will; ++kind) {
        if (kind != Phys) text += ",";
        text += ValueLabels[kind] + ValueText(kind);
    }
    return text;
}
} // namespace

UIStatusLine::UIStatusLine(int ax, int ay, int w, int h, TCOD_color_t aColor, TCOD_color_t aBGColor)
    : UILabel(ax, ay, w, h, "", aColor, aBGColor) {}

void UIStatusLine::render(int basex, int basey) {
    Text = StatusText();
    UILabel::render(basex, basey);
    if (!ThePlayer || !ThePlayer->Who) return;
    // A label one row high draws on its only row.
    const int X = basex + Position.x, Y = basey + Position.y + Position.height / 2;
    for (int kind = Phys; kind <= Will; ++kind)
        if (ValueIsLow(ThePlayer->Health[kind], ThePlayer->Who->MaxHealth[kind]))
            ColourValue(kind, X, Y, Position.width);
}
