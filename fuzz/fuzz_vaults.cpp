// Fuzzes the vault file parser: any bytes either give rectangular vaults of the six symbols that
// survive cloning and turning from a file of printable ASCII, or a DataError naming the file and
// the line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datafile.h"
#include "fuzz_check.h"
#include "vault.h"

namespace {
bool IsSymbol(Symbol s) {
    switch (s) {
    case Symbol::Wall:
    case Symbol::Floor:
    case Symbol::Treasure:
    case Symbol::Trap:
    case Symbol::TrapFloor:
    case Symbol::Empty:
        return true;
    }
    return false;
}

void CheckVault(const Vault& vault) {
    Demand(vault.Chance >= 0, "a vault with a negative weight");
    Demand(vault.width() >= 1, "a vault without a column");
    for (const auto& column : vault.Data) {
        Demand(static_cast<int>(column.size()) == vault.height(),
               "a vault that is not rectangular");
        for (Symbol s : column) Demand(IsSymbol(s), "a vault cell that is no symbol");
    }
}

// Turning works on copies of the stored vault; both must stay sound and the turn must mirror.
// Every size the parser accepts is turned: turning costs the vault's own cells.
void CheckTurn(const Vault& vault) {
    auto turned = vault.clone();
    Demand(turned->Chance == vault.Chance, "a clone with another weight");
    turned->rotate();
    CheckVault(*turned);
    if (vault.height() > 0)
        Demand(turned->width() == vault.height() && turned->height() == vault.width(),
               "a turned vault whose rows are not the old columns");
    for (int x = 0; x < vault.width() && x < turned->height(); ++x)
        for (int y = 0; y < vault.height(); ++y)
            Demand(turned->Data[y][x] == vault.Data[x][y],
                   "a turn that is no mirror on the diagonal");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto vaults = ParseVaults(text, "vaults.txt");
        Demand(DrawableText(text, false), "accepted a vault file the font cannot show");
        long total = 0;
        for (size_t i = 0; i < vaults.size(); ++i) {
            Demand(vaults[i] != nullptr, "a null vault");
            CheckVault(*vaults[i]);
            CheckTurn(*vaults[i]);
            total += vaults[i]->Chance;
        }
        Demand(total >= 2, "accepted vaults whose weights total below 2");
    } catch (const DataError& error) {
        CheckMessage(error.what(), "vaults.txt", true);
    }
    return 0;
}
