// Hand-drawn vaults of the vanished race, read from the vault file and stamped into planets with
// their treasure and traps.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Map;

enum class Symbol : char {
    Wall = '#',
    Floor = '.',
    Treasure = '$',
    Trap = '^',
    TrapFloor = '&',
    Empty = ' ',
};

class Vault {
  public:
    int Chance = 0;
    std::vector<std::vector<Symbol>> Data; // [x][y]

    Vault();
    virtual ~Vault() = default;
    virtual std::unique_ptr<Vault> clone() const;
    virtual void AddStr(const std::string& s);
    virtual void rotate();
    virtual void Resize(int newX, int newY);
    virtual bool Apply(Map* aMap, int basex, int basey);

    int width() const { return static_cast<int>(Data.size()); }
    int height() const { return Data.empty() ? 0 : static_cast<int>(Data[0].size()); }
};

extern std::vector<std::unique_ptr<Vault>> AllVaults;

// The widest and tallest drawing the vault file may hold, in cells (line terminators not counted).
constexpr size_t MAX_VAULT_SIDE = 64;
// The most treasure cells ($) and trap cells (^ and &) one drawing may hold. A planet stamps up
// to five hundred vaults; without a bound a file of large trap vaults would fill it with
// millions of traps and their fumes, and every turn would crawl.
constexpr int MAX_VAULT_TREASURE = 64;
constexpr int MAX_VAULT_TRAPS = 64;

// Replaces AllVaults, and the running weights RandomVault draws from with them.
void SetVaults(std::vector<std::unique_ptr<Vault>> vaults);
// Reads the vault file into AllVaults (replacing what was there). Throws DataError
// "name:LINE: what is wrong".
void InitVaults(const std::string& fn);
// The same from memory; fileName only names the file in errors.
std::vector<std::unique_ptr<Vault>> ParseVaults(const std::string& text,
                                                const std::string& fileName);
// A vault by weight: the stored one, or a turned copy. The result stays valid until the next call.
Vault* RandomVault();
Symbol ToSym(char c);
