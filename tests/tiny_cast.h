// A tiny fixed cast for the tests that need persons but not the game's name files.
#pragma once

#include <vector>

#include "people.h"
#include "profession.h"

// Every man is named Adam and every woman Eve; the professions are the ones given, unless the
// test program already has some (persons of earlier tests point at those).
inline void GiveTinyCast(std::vector<Profession*> professions) {
    AllNames[0] = {"Adam"};
    AllNames[1] = {"Eve"};
    if (Classes.empty()) Classes = std::move(professions);
}
