// The world's tables that start-up reads from the data files: vaults, names, effects, elements,
// the manuals.
#pragma once

// Loads every data file in start-up order (vaults, names, effects, elements, manuals) from the
// working directory. Throws DataError on a bad file. Safe to call again: tables are rebuilt.
void LoadGameData();
