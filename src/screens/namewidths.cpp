// The widths of the longest names and person entries the data files and professions can make.
#include "namewidths.h"

#include <algorithm>
#include <string>
#include <vector>

#include "people.h"
#include "profession.h"
#include "ui.h"

int LongestName() {
    size_t longest = 0;
    for (const auto& names : AllNames)
        for (const auto& name : names) longest = std::max(longest, ShownText(name).size());
    return static_cast<int>(longest);
}

int LongestPersonDesc() {
    size_t profession = 0;
    for (const Profession* P : Classes) profession = std::max(profession, P->name().size());
    // "*" for a favourite, then "name(profession)".
    return 1 + LongestName() + 1 + static_cast<int>(profession) + 1;
}
