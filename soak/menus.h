// Choosing list items the way a player does: a click on the item, or keys up and down to it and
// Enter (or space). Shared by both players.
#pragma once

#include <initializer_list>
#include <random>

#include "input.h"

class UIList;

// A menu item's place in its list (the menus' item enums of gameui.h and planetui.h).
template <class Item> constexpr int ItemIndex(Item item) { return static_cast<int>(item); }

// One frame toward activating item want: a click when it is in view (and clicks are allowed),
// otherwise one key toward it, or Enter once it is selected.
TraceEntry ChooseItem(InputMaker& input, std::mt19937& rng, const UIList& list, int want,
                      bool allowClick = true, bool allowKeys = true);
// A key or mouse move that moves around in a list without choosing anything.
TraceEntry BrowseList(InputMaker& input, std::mt19937& rng, const UIList& list);
// An index drawn by weight.
int PickWeighted(std::mt19937& rng, std::initializer_list<int> weights);
