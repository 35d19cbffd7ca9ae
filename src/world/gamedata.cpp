// The world's tables that start-up reads from the data files.
#include "gamedata.h"

#include "effects.h"
#include "elements.h"
#include "manuals.h"
#include "people.h"
#include "vault.h"

void LoadGameData() {
    InitVaults("./vaults.txt");
    InitNames();
    InitEffects();
    InitElements();
    LoadManuals();
}
