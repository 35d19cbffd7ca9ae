// Choosing list items the way a player does.
#include "menus.h"

#include <vector>

#include "screens.h"
#include "ui.h"

// Turns a wish about a list into the input of a single frame, so a caller asks again, frame after
// frame, until the item is chosen. Choosing mixes clicks, step keys and the Home and End shortcuts
// at random, and browsing wanders without confirming. The randomness comes from the caller's
// generator, so the same state of it gives the same input.
TraceEntry ChooseItem(InputMaker& input, std::mt19937& rng, const UIList& list, int want,
                      bool allowClick, bool allowKeys) {
    auto cell = ItemCell(list, want);
    if (cell && allowClick && (!allowKeys || Roll(rng, 2) == 0))
        return input.Click(cell->first, cell->second);
    if (!allowKeys) {
        if (cell) return input.Click(cell->first, cell->second);
        // Out of view: hovering the first or the last row scrolls the list toward the item.
        int row = want < list.Scroll ? 0 : list.VisItems();
        return input.MoveTo(list.Position.x + list.Position.width / 2, list.Position.y + 2 + row);
    }
    int selected = list.Selected();
    int count = static_cast<int>(list.Elements.size());
    if (selected == want) return input.Key(Roll(rng, 3) == 0 ? TCODK_SPACE : TCODK_ENTER);
    if (want == 0 && Roll(rng, 4) == 0) return input.Key(Roll(rng, 2) ? TCODK_HOME : TCODK_KP7);
    if (want == count - 1 && Roll(rng, 4) == 0)
        return input.Key(Roll(rng, 2) ? TCODK_END : TCODK_KP1);
    if (selected < want) return input.Key(Roll(rng, 2) ? TCODK_DOWN : TCODK_KP2);
    return input.Key(Roll(rng, 2) ? TCODK_UP : TCODK_KP8);
}

TraceEntry BrowseList(InputMaker& input, std::mt19937& rng, const UIList& list) {
    static const TCOD_keycode_t keys[] = {TCODK_UP,     TCODK_DOWN,     TCODK_KP8, TCODK_KP2,
                                          TCODK_PAGEUP, TCODK_PAGEDOWN, TCODK_KP9, TCODK_KP3,
                                          TCODK_HOME,   TCODK_END,      TCODK_KP7, TCODK_KP1};
    // The 12 is the length of keys and has to change with it.
    if (Roll(rng, 2) == 0) return input.Key(keys[Roll(rng, 12)]);
    const Box& box = list.Position;
    // Reaches one cell beyond the box on both sides: with x 10 and width 20 the result runs from 9
    // to 30.
    int x = box.x - 1 + Roll(rng, box.width + 2);
    int y = box.y - 1 + Roll(rng, box.height + 2);
    return Roll(rng, 4) == 0 ? input.RightClick(x, y) : input.MoveTo(x, y);
}

int PickWeighted(std::mt19937& rng, std::initializer_list<int> weights) {
    std::vector<int> w(weights);
    // Weights {1, 3} give index 1 three times in four; a weight of 0 is not drawn.
    std::discrete_distribution<int> pick(w.begin(), w.end());
    return pick(rng);
}
