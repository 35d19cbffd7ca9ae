// Vaults: reading the vault file, turning drawings, and stamping them into small hand-made maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datafile.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "gameobjects.h"
#include "map.h"
#include "meta.h"
#include "trap.h"
#include "vault.h"

namespace {
// Symbols as the file draws them, one string per row, so a grid reads like the drawing.
std::vector<std::string> Rows(const Vault& v) {
    // Data is stored by column, Data[x][y], and is turned back into rows here. The '?' filling
    // would stay visible where a column is shorter than the vault's height, instead of passing for
    // an empty cell.
    std::vector<std::string> rows(v.height(), std::string(v.width(), '?'));
    for (int x = 0; x < v.width(); ++x) {
        EXPECT_EQ(static_cast<int>(v.Data[x].size()), v.height()) << "column " << x;
        for (int y = 0; y < v.height() && y < static_cast<int>(v.Data[x].size()); ++y)
            rows[y][x] = static_cast<char>(v.Data[x][y]);
    }
    return rows;
}

// Gives back the message so a whole table can be compared as text. A text that parses yields "(no
// error)", which matches no expected message; an exception of another type is not caught and fails
// the test.
std::string ErrorOf(const std::string& text) {
    try {
        ParseVaults(text, "vaults.txt");
    } catch (const DataError& error) {
        return error.what();
    }
    return "(no error)";
}

// Builds a vault without the parser, so rows have no line terminators and the width is that of the
// longest row. The parser's limits on size, treasure and traps do not apply either.
Vault MakeVault(const std::vector<std::string>& rows) {
    Vault v;
    for (const auto& row : rows) v.AddStr(row);
    return v;
}
} // namespace

TEST(VaultParser, ReadsGoodFiles) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> chances;
        std::vector<std::vector<std::string>> drawings; // rows with terminators shown as ' '
    };
    // Line terminators are cells too: "#$#" is four cells wide with LF and five with CR LF, the
    // extra ones empty. Shorter rows are filled up to the widest, so ".$" without a line feed
    // becomes ".$" and two blanks. Anything before the first mark is skipped, and unknown
    // characters keep their place as empty cells: "x$a.&" reads " $ .&".
    const Case cases[] = {
        {"three lines of LF", "!10\n#$#\n#^#\n", {10}, {{"#$# ", "#^# "}}},
        {"CRLF keeps both terminator bytes", "!10\r\n#$#\r\n#^#\r\n", {10}, {{"#$#  ", "#^#  "}}},
        {"mark right after a mark", "!3\n!4\n&.\n", {3, 4}, {{}, {"&. "}}},
        {"no final line feed", "!5\n#.#\n.$", {5}, {{"#.# ", ".$  "}}},
        {"final mark line without line feed", "!5\n#\n!7", {5, 7}, {{"# "}, {}}},
        {"header lines skipped", "note\n# no row\n$$$\n!9\n.\n", {9}, {{". "}}},
        {"ragged rows and stray characters", "!2\n#\nx$a.&\n", {2}, {{"#     ", " $ .& "}}},
        {"blank lines are rows", "!2\n#\n\n#\n", {2}, {{"# ", "  ", "# "}}},
        {"weights with sign and zero", "!+2\n!0\n!-0\n", {2, 0, 0}, {{}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto vaults = ParseVaults(c.text, "vaults.txt");
        ASSERT_EQ(vaults.size(), c.chances.size());
        for (size_t i = 0; i < vaults.size(); ++i) {
            EXPECT_EQ(vaults[i]->Chance, c.chances[i]);
            EXPECT_EQ(Rows(*vaults[i]), c.drawings[i]);
            // A vault with a mark but no rows still has one column, of height 0, so its width is 1
            // and not 0.
            if (c.drawings[i].empty()) {
                EXPECT_EQ(vaults[i]->width(), 1);
            }
        }
    }
}

TEST(VaultParser, RefusesBadFilesNamingTheLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"head\n!10\n#.#\n!abc\n#^#\n", "vaults.txt:4: weight \"abc\" is not a whole number"},
        {"!10\n#.#\n!-3\n#$#\n", "vaults.txt:3: weight \"-3\" is negative"},
        {"!\n", "vaults.txt:1: weight \"\" is not a whole number"},
        {"!5 \n", "vaults.txt:1: weight \"5 \" is not a whole number"},
        {"!5\r", "vaults.txt:1:3: carriage return without a line feed: lines end in LF or CR LF"},
        {"!1 0\n", "vaults.txt:1: weight \"1 0\" is not a whole number"},
        {"!99999999999\n", "vaults.txt:1: weight \"99999999999\" is too large"},
        {"!2147483647\n!1\n", "vaults.txt:2: the vault weights add up to more than 2147483647"},
        // A total below 2 is reported on the file's last line.
        {"!1\n#$#\n", "vaults.txt:2: the vault weights total 1, but they must total at least 2"},
        {"!0\n!1\n#\n#\n",
         "vaults.txt:4: the vault weights total 1, but they must total at least 2"},
        {"a header and no vault\n",
         "vaults.txt:1: the vault weights total 0, but they must total at least 2"},
        {"", "vaults.txt:1: the vault weights total 0, but they must total at least 2"},
        // A value is quoted at most 60 characters long, its odd bytes escaped.
        {"!" + std::string(100, '7') + "x\n",
         "vaults.txt:1: weight \"" + std::string(60, '7') + "\"... is not a whole number"},
        {"!1\t\n", "vaults.txt:1:3: tab: only printable ASCII characters can be shown"},
        // A byte-order mark is skipped at the very start only.
        {"\xEF\xBB\xBF!1\n#$#\n", "vaults.txt:2: the vault weights total 1, but they must total "
                                  "at least 2"},
        {"!1\n\xEF\xBB\xBF!1\n",
         "vaults.txt:2:1: character U+FEFF: only printable ASCII characters can be shown"},
        // Drawings that cannot fit a planet, refused on the row that passes the bound.
        {"!2\n#\n" + std::string(65, '$') + "\n",
         "vaults.txt:3: vault row too long: 65 cells, more than 64"},
        {"!2\n" + std::string(64, '.') + "\r\n" + std::string(64 * 66, '\n'),
         "vaults.txt:66: vault drawing too tall: more than 64 rows"},
        // So many traps or treasure that a planet of them would crawl, refused on the row that
        // passes the bound; the next vault counts afresh.
        {"!2\n" + std::string(40, '$') + "\n" + std::string(25, '$') + "\n",
         "vaults.txt:3: vault holds too much treasure: more than 64 $ cells"},
        {"!2\n" + std::string(32, '^') + "\n" + std::string(32, '&') + "\n&\n",
         "vaults.txt:4: vault holds too many traps: more than 64 ^ and & cells"},
        {"!1\n" + std::string(64, '&') + "\n!1\n" + std::string(64, '^') + "\n^\n",
         "vaults.txt:5: vault holds too many traps: more than 64 ^ and & cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf(c.text), c.message);
    }
}

TEST(VaultFile, MissingFileIsNamedByItsBaseName) {
    try {
        InitVaults("./no-such-folder/vaults.txt");
        FAIL() << "no error";
    } catch (const DataError& error) {
        // Searching backwards from position 0 can match only at the start, so this checks the
        // beginning of the message. What follows is left open, and the folder must not appear
        // before the name.
        EXPECT_EQ(std::string(error.what()).rfind("vaults.txt: cannot open", 0), 0u)
            << error.what();
    }
}

TEST(VaultFile, ShippedVaultsAreVariedAndUseEverySymbol) {
    // The path is relative, so the test has to run in the folder that holds the shipped file.
    InitVaults("./vaults.txt");
    ASSERT_GE(AllVaults.size(), 20u);
    long total = 0;
    std::set<Symbol> used;
    std::set<std::pair<int, int>> sizes;
    int treasures = 0;
    for (const auto& v : AllVaults) {
        EXPECT_GE(v->Chance, 0);
        total += v->Chance;
        sizes.insert({v->width(), v->height()});
        for (const auto& column : v->Data)
            for (Symbol s : column) {
                used.insert(s);
                treasures += s == Symbol::Treasure;
            }
    }
    EXPECT_GE(total, 2);
    // Five symbols have a character of their own and the sixth is Empty, which the line
    // terminators already provide.
    EXPECT_EQ(used.size(), 6u);
    EXPECT_GE(sizes.size(), 10u);
    // Scarce treasure: a handful per vault on average.
    EXPECT_LT(treasures, 5 * static_cast<int>(AllVaults.size()));
    // AllVaults is shared by all tests; emptying it keeps the shipped vaults out of those that
    // follow.
    SetVaults({});
}

TEST(VaultGrid, TurnsOnItsMainDiagonal) {
    Vault v = MakeVault({"#.$", "^&#", "..#", "$ .", "#&^"});
    v.Chance = 7;
    ASSERT_EQ(v.width(), 3);
    ASSERT_EQ(v.height(), 5);
    // Turning changes the vault in place, so a copy is needed for the comparison at the end.
    const auto before = v.clone();
    v.rotate();
    // Rows become columns; the grid stays width × height cells, no square of the longer side.
    EXPECT_EQ(Rows(v), (std::vector<std::string>{"#^.$#", ".&. &", "$##.^"}));
    EXPECT_EQ(v.Chance, 7);
    // Turning swaps x and y, so doing it twice restores the drawing. A quarter turn would need
    // four.
    v.rotate();
    EXPECT_EQ(Rows(v), Rows(*before));
}

TEST(VaultGrid, LongThinDrawingsTurnWithoutGrowing) {
    Vault wide = MakeVault({"#####", "..$.."});
    wide.rotate();
    EXPECT_EQ(Rows(wide), (std::vector<std::string>{"#.", "#.", "#$", "#.", "#."}));
    // The widest row the file may hold: turning it costs its own cells, not their square.
    Vault row = MakeVault({std::string(MAX_VAULT_SIDE, '$')});
    row.rotate();
    EXPECT_EQ(row.width(), 1);
    EXPECT_EQ(row.height(), static_cast<int>(MAX_VAULT_SIDE));
    // Swapping 1 by 0 literally would give no columns and one row. The empty vault must keep its
    // one column, as a newly made one has.
    Vault none;
    none.rotate();
    EXPECT_EQ(none.width(), 1);
    EXPECT_EQ(none.height(), 0);
}

TEST(VaultGrid, ResizeNeverShrinksAndCloneIsIndependent) {
    Vault v = MakeVault({"#.$", "^&#"});
    // Each side only grows: 1 by 1 leaves the 3 by 2 grid alone, and 4 by 3 adds a column and a
    // row of empty cells without moving the old ones.
    v.Resize(1, 1);
    EXPECT_EQ(v.width(), 3);
    EXPECT_EQ(v.height(), 2);
    v.Resize(4, 3);
    EXPECT_EQ(Rows(v), (std::vector<std::string>{"#.$ ", "^&# ", "    "}));
    auto copy = v.clone();
    copy->Data[0][0] = Symbol::Floor;
    EXPECT_EQ(v.Data[0][0], Symbol::Wall);
    EXPECT_EQ(Vault().width(), 1);
    EXPECT_EQ(Vault().height(), 0);
}

TEST(VaultSymbols, EveryOtherCharacterIsEmpty) {
    EXPECT_EQ(ToSym('#'), Symbol::Wall);
    EXPECT_EQ(ToSym('.'), Symbol::Floor);
    EXPECT_EQ(ToSym('$'), Symbol::Treasure);
    EXPECT_EQ(ToSym('^'), Symbol::Trap);
    EXPECT_EQ(ToSym('&'), Symbol::TrapFloor);
    // ToSym takes more than the parser lets through: a tab in a file is refused earlier, but here
    // it is simply empty. Where char is signed, \xff is a negative value. Failures show the
    // number, as many of these cannot be printed.
    for (char c : std::string(" \r\n\tx0!@%~\x7f\xff"))
        EXPECT_EQ(ToSym(c), Symbol::Empty) << int(c);
}

class VaultStamp : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        InitEffects();
        BuildElements({}, {}, {});
    }

    // Seeding comes first so that whatever is drawn at random afterwards repeats from run to run.
    // The plain pointer is taken before the map is handed over, for the unique_ptr is empty after
    // the move; the fixture only borrows the map.
    void SetUp() override {
        SeedRandom(seed);
        auto planet = std::make_unique<Map>(200, 20);
        planet->Risk = 30;
        map = planet.get();
        AdoptMap(std::move(planet));
    }
    void TearDown() override { ResetExpedition(); }

    void MakeWater(int x, int y) { PlaceNewTile(map, x, y, true, true, FloorGlyph, Water); }

    // Objects are matched with dynamic_cast, so subclasses of T count as well. Only the objects on
    // this one cell are looked at.
    template <class T> int CountOn(int x, int y) {
        return static_cast<int>(std::count_if(map->Cache[x][y].begin(), map->Cache[x][y].end(),
                                              [](GameObject* o) { return dynamic_cast<T*>(o); }));
    }

    uint32_t seed = 4711;
    // Lives as long as the fixture, so each failure in a test names the seed. It has to be
    // declared after seed, because members are initialised in the order they are declared and this
    // one reads it.
    testing::ScopedTrace trace{__FILE__, __LINE__, "seed " + std::to_string(seed)};
    Map* map = nullptr;
};

TEST_F(VaultStamp, StampsEachSymbolAsItsTile) {
    // The row lands on columns 3 to 6: wall, floor, treasure, trap with floor. Treasure and "&"
    // lay a floor under their object, so three cells are open and two objects exist.
    Vault v = MakeVault({"#.$&"});
    EXPECT_TRUE(v.Apply(map, 3, 4));
    const Tile& wall = map->Tiles[3][4];
    EXPECT_TRUE(wall.blocked);
    EXPECT_FALSE(wall.transparent);
    EXPECT_EQ(wall.Type, Peak);
    EXPECT_EQ(wall.Glyph.BGColor.b, VaultWallGlyph.BGColor.b);
    for (int x = 3; x <= 6; ++x) EXPECT_TRUE(map->Tiles[x][4].vaulted) << x;
    for (int x = 4; x <= 6; ++x) {
        const Tile& floor = map->Tiles[x][4];
        EXPECT_FALSE(floor.blocked) << x;
        EXPECT_TRUE(floor.transparent) << x;
        EXPECT_EQ(floor.Type, Ground) << x;
        EXPECT_EQ(floor.Glyph.c, VaultFloorGlyph.c) << x;
    }
    EXPECT_TRUE(map->Cache[4][4].empty());
    EXPECT_EQ(CountOn<LootObject>(5, 4), 1);
    EXPECT_EQ(CountOn<Trap>(6, 4), 1);
    EXPECT_EQ(map->Objects.size(), 2u);
}

TEST_F(VaultStamp, ClipsAtTheRightAndBottomEdges) {
    Vault v = MakeVault({"#####", "#####"});
    // Of the ten cells only columns 198 and 199 on row 19 lie on the map of 200 by 20; the other
    // eight are dropped and must not wrap round or shift the rest.
    v.Apply(map, 198, 19);
    EXPECT_TRUE(map->Tiles[198][19].vaulted);
    EXPECT_TRUE(map->Tiles[199][19].vaulted);
    EXPECT_FALSE(map->Tiles[197][19].vaulted);
    EXPECT_FALSE(map->Tiles[198][18].vaulted);
    // A vault larger than the whole map covers it.
    Vault huge = MakeVault(std::vector<std::string>(30, std::string(250, '.')));
    huge.Apply(map, 0, 0);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 20; ++y) ASSERT_EQ(map->Tiles[x][y].Type, Ground) << x << "," << y;
}

TEST_F(VaultStamp, EmptyAndTrapCellsKeepTheTerrain) {
    MakeWater(5, 5);
    MakeWater(6, 5);
    MakeWater(7, 5);
    // Set beforehand to show that a "^" cell leaves the flag as it finds it: still set here, still
    // unset on column 6. Unlike "&", it adds a trap and lays no floor, so the water stays.
    map->Tiles[7][5].vaulted = true;
    Vault v = MakeVault({" ^^#"});
    v.Apply(map, 5, 5);
    for (int x = 5; x <= 7; ++x) {
        EXPECT_EQ(map->Tiles[x][5].Type, Water) << x;
        EXPECT_TRUE(map->Tiles[x][5].blocked) << x;
    }
    EXPECT_FALSE(map->Tiles[5][5].vaulted);
    EXPECT_FALSE(map->Tiles[6][5].vaulted);
    EXPECT_TRUE(map->Tiles[7][5].vaulted);
    EXPECT_TRUE(map->Cache[5][5].empty());
    EXPECT_EQ(CountOn<Trap>(6, 5), 1);
    EXPECT_EQ(CountOn<Trap>(7, 5), 1);
    EXPECT_EQ(map->Tiles[8][5].Type, Peak);
}

TEST_F(VaultStamp, ObjectsAlreadyThereStayAndAMarkOnlyVaultStampsNothing) {
    Vault first = MakeVault({"$"});
    first.Apply(map, 2, 2);
    Vault second = MakeVault({"&"});
    // The second vault lays a new floor on a cell that holds loot. The loot must survive the
    // change of tile, leaving both objects there.
    second.Apply(map, 2, 2);
    EXPECT_EQ(CountOn<LootObject>(2, 2), 1);
    EXPECT_EQ(CountOn<Trap>(2, 2), 1);
    const auto parsed = ParseVaults("!3\n!4\n", "vaults.txt");
    // A vault without rows has nothing to stamp, and that counts as success: Apply returns true
    // and the map still has its two objects.
    EXPECT_TRUE(parsed[0]->Apply(map, 10, 10));
    EXPECT_FALSE(map->Tiles[10][10].vaulted);
    EXPECT_EQ(map->Objects.size(), 2u);
}

TEST_F(VaultStamp, TreasureIsRarelyAnArtifact) {
    // Three rows of 200 fit the map's width exactly, so none of the 600 treasures is clipped. The
    // parser would refuse this many, hence the vault made by hand.
    Vault v = MakeVault({std::string(200, '$'), std::string(200, '$'), std::string(200, '$')});
    v.Apply(map, 0, 0);
    int nice = 0, normal = 0;
    for (GameObject* o : map->Objects) {
        nice += dynamic_cast<NiceLoot*>(o) != nullptr;
        normal += dynamic_cast<NormalLoot*>(o) != nullptr;
    }
    EXPECT_EQ(nice + normal, 600);
    // One in 51 on average: about 12 of 600.
    EXPECT_GT(nice, 2);
    EXPECT_LT(nice, 30);
}

TEST(VaultChoice, GivesTheStoredVaultOrATurnedCopy) {
    // The line feed adds an empty fourth column, so the stored vault is 4 by 5 and a turned one 5
    // by 4. The trap at column 0, row 1 then sits at column 1, row 0. The weight is 2 because a
    // smaller total is refused.
    SetVaults(ParseVaults("!2\n#.$\n^&#\n..#\n$ .\n#&^\n", "vaults.txt"));
    const Vault* stored = AllVaults[0].get();
    const auto storedRows = Rows(*stored);
    int asStored = 0, turned = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        Vault* v = RandomVault();
        // Comparing addresses tells the two outcomes apart. A turned vault has to be a copy:
        // turning the stored one would change what later calls hand out, which is why its rows are
        // compared after each seed.
        if (v == stored) {
            ++asStored;
        } else {
            ++turned;
            EXPECT_EQ(v->width(), 5);
            EXPECT_EQ(v->height(), 4);
            EXPECT_EQ(v->Data[1][0], Symbol::Trap);
        }
        EXPECT_EQ(Rows(*stored), storedRows) << "seed " << seed;
    }
    EXPECT_GT(asStored, 0);
    EXPECT_GT(turned, 0);
    SetVaults({});
}

TEST_F(VaultStamp, ShippedVaultsFurnishAGeneratedPlanet) {
    // The vaults have to be loaded before the planet is generated, as that is where its drawings
    // come from.
    InitVaults("./vaults.txt");
    Map planet(200, 200);
    planet.generate(20);
    int vaulted = 0, loot = 0, traps = 0;
    // This counts cells and not vaults: walls and floors carry the flag, while empty cells and
    // bare traps do not.
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y) vaulted += planet.Tiles[x][y].vaulted;
    for (GameObject* o : planet.Objects) {
        loot += dynamic_cast<LootObject*>(o) != nullptr;
        traps += dynamic_cast<Trap*>(o) != nullptr;
    }
    // At least 19 vaults of the shipped drawings.
    EXPECT_GT(vaulted, 19 * 9);
    EXPECT_GT(loot, 0);
    EXPECT_GT(traps, 0);
    SetVaults({});
}
