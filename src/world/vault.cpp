// The vaults of the vanished race: reading their drawings, turning them, and stamping them into a
// planet with the treasure and traps they hold.
#include "vault.h"

#include <algorithm>
#include <climits>

#include "datafile.h"
#include "gameobjects.h"
#include "map.h"
#include "meta.h"
#include "trap.h"

std::vector<std::unique_ptr<Vault>> AllVaults;

namespace {
CumulativeWeights vaultWeights;
}

void SetVaults(std::vector<std::unique_ptr<Vault>> vaults) {
    AllVaults = std::move(vaults);
    vaultWeights = CumulativeWeights(AllVaults);
}

Symbol ToSym(char c) {
    switch (c) {
    case '#':
        return Symbol::Wall;
    case '.':
        return Symbol::Floor;
    case '$':
        return Symbol::Treasure;
    case '^':
        return Symbol::Trap;
    case '&':
        return Symbol::TrapFloor;
    default:
        return Symbol::Empty;
    }
}

Vault::Vault() { Resize(1, 0); }

std::unique_ptr<Vault> Vault::clone() const {
    auto copy = std::make_unique<Vault>();
    copy->Chance = Chance;
    copy->Resize(width(), height());
    for (int i = 0; i < width(); ++i)
        for (int j = 0; j < height(); ++j) copy->Data[i][j] = Data[i][j];
    return copy;
}

void Vault::AddStr(const std::string& s) {
    const int row = height();
    Resize(static_cast<int>(s.size()), row + 1);
    for (size_t i = 0; i < s.size(); ++i) Data[i][row] = ToSym(s[i]);
}

// The turned grid has the old rows as its columns: width × height cells either way. (Padding it
// to a square of the longer side would add only Empty cells, which stamp nothing.)
void Vault::rotate() {
    std::vector<std::vector<Symbol>> turned(height(), std::vector<Symbol>(width(), Symbol::Empty));
    for (int i = 0; i < width(); ++i)
        for (int j = 0; j < height(); ++j) turned[j][i] = Data[i][j];
    // A vault of no rows turns into one column of no rows, as a new vault is.
    if (turned.empty()) turned.resize(1);
    Data = std::move(turned);
}

void Vault::Resize(int newX, int newY) {
    // New columns start as tall as the old ones, so the grid stays rectangular even when newY is
    // below the current height (turning a tall vault asks for exactly that).
    const int rows = std::max(height(), newY);
    if (width() < newX) Data.resize(newX);
    for (auto& column : Data)
        if (static_cast<int>(column.size()) < rows) column.resize(rows, Symbol::Empty);
}

namespace {
Tile VaultWallTemplate() { return Tile(nullptr, 0, 0, true, false, VaultWallGlyph, Peak); }
Tile VaultFloorTemplate() { return Tile(nullptr, 0, 0, false, true, VaultFloorGlyph, Ground); }

// A copy of the pattern, its darker look worked out once: a planet of large vaults has millions
// of vault cells to lay.
void Build(Map* aMap, int x, int y, const Tile& pattern) {
    pattern.placeCopyAt(aMap, x, y);
    aMap->Tiles[x][y].vaulted = true;
}

void PlaceTreasure(Map* aMap, int x, int y) {
    if (dice(1, 50) == 0)
        Spawn<NiceLoot>(aMap, x, y);
    else
        Spawn<NormalLoot>(aMap, x, y);
}
} // namespace

bool Vault::Apply(Map* aMap, int basex, int basey) {
    const Tile wall = VaultWallTemplate();
    const Tile floor = VaultFloorTemplate();
    const int endx = std::min(basex + width(), aMap->MAXX);
    const int endy = std::min(basey + height(), aMap->MAXY);
    // Generation anchors vaults on free cells, so the top-left corner is inside the map; clipping
    // there as well keeps a stray anchor from writing outside the grid.
    for (int x = std::max(basex, 0); x < endx; ++x) {
        for (int y = std::max(basey, 0); y < endy; ++y) {
            switch (Data[x - basex][y - basey]) {
            case Symbol::Wall:
                Build(aMap, x, y, wall);
                break;
            case Symbol::Floor:
                Build(aMap, x, y, floor);
                break;
            case Symbol::Treasure:
                Build(aMap, x, y, floor);
                PlaceTreasure(aMap, x, y);
                break;
            case Symbol::Trap:
                RandomTrap(aMap, x, y);
                break;
            case Symbol::TrapFloor:
                Build(aMap, x, y, floor);
                RandomTrap(aMap, x, y);
                break;
            case Symbol::Empty:
                break;
            }
        }
    }
    return true;
}

namespace {
std::string WithoutTerminator(const std::string& line) {
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
        return line.substr(0, line.size() - 2);
    if (!line.empty() && line.back() == '\n') return line.substr(0, line.size() - 1);
    return line;
}

// A whole decimal number: an optional sign and at least one digit, nothing else.
int ParseWeight(const std::string& text, const std::string& fileName, int lineNo) {
    size_t digits = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    const bool wellFormed =
        text.size() > digits &&
        std::all_of(text.begin() + digits, text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!wellFormed)
        ThrowDataError(fileName, lineNo, "weight " + QuoteValue(text) + " is not a whole number");
    long long value = 0;
    for (size_t i = digits; i < text.size(); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            ThrowDataError(fileName, lineNo, "weight " + QuoteValue(text) + " is too large");
    }
    if (text[0] == '-' && value > 0)
        ThrowDataError(fileName, lineNo, "weight " + QuoteValue(text) + " is negative");
    return static_cast<int>(value);
}

// The treasure and trap cells of one drawing so far.
struct Contents {
    int treasure = 0, traps = 0;
};

// A drawing that cannot sensibly fit a planet is a mistake in the file, refused on the row that
// passes the bound.
void CheckDrawingFits(const Vault& vault, const std::string& row, Contents& contents,
                      const std::string& fileName, int lineNo) {
    const std::string cells = WithoutTerminator(row);
    const size_t drawn = cells.size();
    if (drawn > MAX_VAULT_SIDE)
        ThrowDataError(fileName, lineNo,
                       "vault row too long: " + std::to_string(drawn) + " cells, more than " +
                           std::to_string(MAX_VAULT_SIDE));
    if (static_cast<size_t>(vault.height()) >= MAX_VAULT_SIDE)
        ThrowDataError(fileName, lineNo,
                       "vault drawing too tall: more than " + std::to_string(MAX_VAULT_SIDE) +
                           " rows");
    contents.treasure += static_cast<int>(std::count(cells.begin(), cells.end(), '$'));
    contents.traps += static_cast<int>(std::count(cells.begin(), cells.end(), '^') +
                                       std::count(cells.begin(), cells.end(), '&'));
    if (contents.treasure > MAX_VAULT_TREASURE)
        ThrowDataError(fileName, lineNo,
                       "vault holds too much treasure: more than " +
                           std::to_string(MAX_VAULT_TREASURE) + " $ cells");
    if (contents.traps > MAX_VAULT_TRAPS)
        ThrowDataError(fileName, lineNo,
                       "vault holds too many traps: more than " + std::to_string(MAX_VAULT_TRAPS) +
                           " ^ and & cells");
}
} // namespace

std::vector<std::unique_ptr<Vault>> ParseVaults(const std::string& text,
                                                const std::string& fileName) {
    std::vector<std::unique_ptr<Vault>> vaults;
    std::unique_ptr<Vault> current;
    Contents contents;
    long long total = 0;
    const auto lines = SplitLinesKeepingTerminators(CheckedText(text, fileName));
    int lineNo = 0;
    for (const auto& line : lines) {
        ++lineNo;
        if (line[0] == '!') {
            if (current) vaults.push_back(std::move(current));
            current = std::make_unique<Vault>();
            contents = {};
            current->Chance = ParseWeight(WithoutTerminator(line.substr(1)), fileName, lineNo);
            total += current->Chance;
            if (total > INT_MAX)
                ThrowDataError(fileName, lineNo,
                               "the vault weights add up to more than " + std::to_string(INT_MAX));
        } else if (current) {
            CheckDrawingFits(*current, line, contents, fileName, lineNo);
            current->AddStr(line);
        }
    }
    if (current) vaults.push_back(std::move(current));
    // The weighted draw needs a total of at least 2; the fault shows once the whole file is read,
    // so it is reported on its last line.
    if (total < 2)
        ThrowDataError(fileName, std::max(lineNo, 1),
                       "the vault weights total " + std::to_string(total) +
                           ", but they must total at least 2");
    return vaults;
}

void InitVaults(const std::string& fn) {
    // Named the way every other vault message names it.
    const std::string baseName = fn.substr(fn.find_last_of("/\\") + 1);
    SetVaults(ParseVaults(ReadWholeFile(fn, baseName), baseName));
}

Vault* RandomVault() {
    // The turned copy must outlive the caller's stamping; the next draw replaces it.
    static std::unique_ptr<Vault> turned;
    KORVALIS_CHECK(vaultWeights.size() == AllVaults.size(), "AllVaults changed outside SetVaults");
    const int64_t index = vaultWeights.Draw();
    KORVALIS_CHECK(index >= 0, "no vault drawn");
    Vault* chosen = AllVaults[index].get();
    if (dice(1, 1) == 0) return chosen;
    turned = chosen->clone();
    turned->rotate();
    return turned.get();
}
