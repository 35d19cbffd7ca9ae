// Vaults in the real game, played headless through the frame body: a landing stamps vaults with
// their treasure and traps, and on the planet a treasure is carried into the loot, a trap strikes
// the character, and the character, a doctor, treats a wounded comrade.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crew.h"
#include "crewui.h"
#include "elements.h"
#include "expedition.h"
#include "flights.h"
#include "gameobjects.h"
#include "gameui.h"
#include "harness.h"
#include "map.h"
#include "people.h"
#include "planet_view.h"
#include "planetui.h"
#include "player.h"
#include "profession.h"
#include "trap.h"

namespace {
// The rows inside the log window's frame.
constexpr int LogTop = 33, LogBottom = 38;

bool LogWindowShows(const std::string& text) {
    for (int y = LogTop; y <= LogBottom; ++y)
        if (GameHarness::Row(y).find(text) != std::string::npos) return true;
    return false;
}

std::string LogDump() {
    std::string text;
    for (const std::string& line : GameHarness::LogLines()) text += line + "\n";
    return text;
}

bool FreeCell(int x, int y) {
    return x >= 0 && x < TheMap->MAXX && y >= 0 && y < TheMap->MAXY && !TheMap->blocked(x, y) &&
           TheMap->Cache[x][y].empty();
}

// A direction whose neighbouring cell of the character is open ground with nothing on it.
std::optional<Direction> FreeNeighbour() {
    for (const Direction& d : Directions)
        if (FreeCell(ThePlayer->x + d.dx, ThePlayer->y + d.dy)) return d;
    return std::nullopt;
}

std::vector<LootObject*> TreasuresOnMap() {
    std::vector<LootObject*> treasures;
    for (GameObject* object : TheMap->Objects)
        if (auto* treasure = dynamic_cast<LootObject*>(object)) treasures.push_back(treasure);
    return treasures;
}

Element* ElementNamed(const std::string& name) {
    for (const auto& element : AllElements)
        if (element->name == name) return element.get();
    return nullptr;
}

// From the start menu to the flights pop-up, then to the crew selection for flight number i.
void ChooseFlight(GameHarness& h, size_t i) {
    for (int k = 0; k < 3; ++k) h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER); // "Check flights"
    ASSERT_TRUE(Flights->visible);
    for (size_t k = 0; k <= i + 1; ++k) h.Key(TCODK_DOWN);
    h.Key(TCODK_ENTER);
    h.Char('y'); // "Wait ... for flight ...?"
    ASSERT_TRUE(SelectCrew->visible);
}

// Tab twice gives the keyboard to the action list, whose first item lands.
void Land(GameHarness& h) {
    h.Key(TCODK_TAB);
    h.Key(TCODK_TAB);
    h.Key(TCODK_ENTER);
    ASSERT_TRUE(PlanetUI->visible);
    ASSERT_NE(ThePlayer, nullptr);
}
} // namespace

TEST(PlaythroughVault, LandingStampsVaultsWithTreasureAndTraps) {
    GameHarness h(7);
    h.Key(TCODK_ENTER); // "New game"
    ASSERT_TRUE(BarUI->visible);
    ASSERT_NO_FATAL_FAILURE(ChooseFlight(h, 0));
    EXPECT_TRUE(GameHarness::ScreenHas("Start alone"));
    ASSERT_NO_FATAL_FAILURE(Land(h));
    EXPECT_TRUE(GameHarness::ScreenHas("Loot: 0$"));

    int vaultedCells = 0;
    for (int x = 0; x < TheMap->MAXX; ++x)
        for (int y = 0; y < TheMap->MAXY; ++y)
            if (TheMap->Tiles[x][y].vaulted) ++vaultedCells;
    EXPECT_GT(vaultedCells, 0);

    const std::vector<LootObject*> treasures = TreasuresOnMap();
    ASSERT_FALSE(treasures.empty());
    // Treasure lies only on a vault's floor; later vaults may wall it in, but never unvault it.
    for (const LootObject* treasure : treasures) {
        EXPECT_TRUE(TheMap->Tiles[treasure->x][treasure->y].vaulted)
            << "treasure at " << treasure->x << "," << treasure->y;
        EXPECT_GE(treasure->Value, 10);
    }
    const auto traps = std::count_if(TheMap->Objects.begin(), TheMap->Objects.end(),
                                     [](GameObject* o) { return dynamic_cast<Trap*>(o); });
    EXPECT_GT(traps, 0);
}

TEST(PlaythroughVault, TreasureTrapAndTreatmentOnAPlanet) {
    // Seeds are tried until the character is a doctor and a flight takes at least one comrade.
    std::optional<GameHarness> game;
    std::optional<size_t> flightIndex;
    for (uint32_t seed = 1; seed < 300 && !flightIndex; ++seed) {
        game.emplace(seed);
        game->Key(TCODK_ENTER); // "New game"
        if (!PlayerGuy->Class || PlayerGuy->Class->name() != "doctor") continue;
        for (size_t i = 0; i < AllFlights.size() && !flightIndex; ++i)
            if (AllFlights[i]->MaxCommand >= 2) flightIndex = i;
    }
    ASSERT_TRUE(flightIndex.has_value());
    GameHarness& h = *game;
    ASSERT_NO_FATAL_FAILURE(ChooseFlight(h, *flightIndex));

    // A comrade who surely agrees, taken by a click on the possible members' list.
    ASSERT_FALSE(SelectCrew->Persons.empty());
    Man* mate = SelectCrew->Persons[0];
    for (Man* P : AllPeople)
        if (P != mate) mate->Like[P] = 70;
    h.Frame();
    const auto listed = std::find(SelectCrew->Persons.begin(), SelectCrew->Persons.end(), mate);
    ASSERT_NE(listed, SelectCrew->Persons.end());
    h.Click(3, 7 + static_cast<int>(listed - SelectCrew->Persons.begin()));
    h.Frame();
    ASSERT_EQ(Crew, std::vector<Man*>{mate});
    ASSERT_NO_FATAL_FAILURE(Land(h));
    ASSERT_EQ(LandedCrew.size(), 2u);

    // --- a treasure beside the character, stepped onto with a direction key ---
    std::optional<Direction> dir = FreeNeighbour();
    ASSERT_TRUE(dir.has_value()) << "no open ground beside the landing site";
    auto* treasure = Spawn<NormalLoot>(TheMap, ThePlayer->x + dir->dx, ThePlayer->y + dir->dy);
    // The comrade may carry off other treasure nearby during the same turn; that counts too.
    const std::vector<LootObject*> before = TreasuresOnMap();
    const int32_t lootBefore = Loot;
    h.Key(dir->key);
    EXPECT_FALSE(treasure->OnMap());
    int32_t carried = 0;
    for (const LootObject* t : before)
        if (!t->OnMap()) carried += t->Value;
    EXPECT_EQ(Loot, lootBefore + carried);
    EXPECT_GE(Loot, lootBefore + treasure->Value);
    EXPECT_TRUE(GameHarness::ScreenHas("Loot: " + std::to_string(Loot) + "$"));

    // --- an armed trap beside the character: a fire striker of known strength ---
    dir = FreeNeighbour();
    ASSERT_TRUE(dir.has_value());
    const int trapX = ThePlayer->x + dir->dx, trapY = ThePlayer->y + dir->dy;
    auto* trap = Spawn<DemoTrap>(TheMap, trapX, trapY);
    trap->active = true;
    trap->damage = 10;
    trap->elem = ElementNamed("Fire");
    ASSERT_NE(trap->elem, nullptr);
    EXPECT_EQ(trap->Glyph.c, TheMap->Tiles[trapX][trapY].Glyph.c)
        << "a hidden trap looks like floor";
    const int32_t physBefore = ThePlayer->Health[Phys];
    h.Key(dir->key);
    EXPECT_TRUE(LogWindowShows("You burned with fire, health damaged")) << LogDump();
    EXPECT_EQ(ThePlayer->Health[Phys], physBefore - 10);
    EXPECT_NE(GameHarness::Row(0).find("Phys: " + std::to_string(ThePlayer->Health[Phys]) + "%"),
              std::string::npos)
        << GameHarness::Row(0);
    // Struck, the trap shows itself once the character has stepped off it.
    EXPECT_EQ(trap->Glyph.c, '^');
    dir = FreeNeighbour();
    ASSERT_TRUE(dir.has_value());
    h.Key(dir->key);
    ASSERT_FALSE(ThePlayer->x == trapX && ThePlayer->y == trapY);
    EXPECT_EQ(ShownAt(trapX, trapY), '^');
    EXPECT_EQ(ThePlayer->Health[Phys], physBefore - 10)
        << "an armed trap strikes only when entered";

    // --- a wounded comrade beside the character, picked in skill mode with the keyboard ---
    CrewMember* patient = LandedCrew[1];
    ASSERT_EQ(patient->Who, mate);
    patient->Damaged(Phys, 10);
    ASSERT_LT(patient->Health[Phys], mate->MaxHealth[Phys]);
    dir = FreeNeighbour();
    ASSERT_TRUE(dir.has_value());
    patient->Relocate(ThePlayer->x + dir->dx, ThePlayer->y + dir->dy);
    const int32_t deficit = mate->MaxHealth[Phys] - patient->Health[Phys];
    h.Char('a');
    EXPECT_TRUE(GameHarness::ScreenHas("Targetting"));
    h.Key(dir->key);
    EXPECT_EQ(TheMap->SelX, patient->x);
    EXPECT_EQ(TheMap->SelY, patient->y);
    h.Key(TCODK_ENTER);
    EXPECT_TRUE(LogWindowShows("You treats " + mate->name)) << LogDump();
    EXPECT_EQ(patient->Health[Phys], mate->MaxHealth[Phys]);
    EXPECT_EQ(ThePlayer->exhausted, deficit);
    EXPECT_FALSE(GameHarness::ScreenHas("Targetting"));

    // The treatment tired the doctor: the next pick, by a click on the doctor's own cell, is
    // refused while the exhaustion lasts.
    h.Frame();
    ASSERT_GE(ThePlayer->exhausted, 1);
    h.Char('a');
    ASSERT_EQ(TheMap->TargetMode, TTargetMode::Skill);
    h.Click(ScreenX(ThePlayer->x), ScreenY(ThePlayer->y));
    EXPECT_TRUE(LogWindowShows("You are too exhausted!")) << LogDump();
    EXPECT_EQ(TheMap->TargetMode, TTargetMode::None);
}
