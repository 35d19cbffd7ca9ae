// The recall to the shuttle: everyone on their feet who can get beside the shuttle gets there,
// crowded ways in included, and whoever cannot is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai.h"
#include "crew.h"
#include "expedition.h"
#include "game.h"
#include "gamedata.h"
#include "gamestate.h"
#include "keys.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "planet_fixture.h"
#include "player.h"

namespace {

// Turns of waiting by the shuttle that a gathering of a few cells needs many times over.
constexpr int PatientWaits = 200;

class Recall : public PlanetTest {
  protected:
    Recall() : PlanetTest(33) {}

    // A 12 × 12 map of walls with the shuttle at (5, 5), the player's character on it, and open
    // ground where a test digs it.
    void SetUp() override {
        StartNewGame();
        MakePlanet(12, 12);
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 12; ++y) Wall(x, y);
        Dig(5, 5);
        Shuttle = Spawn<CustomGameObject>(planet, 5, 5, ShuttleGlyph, "This is your shuttle");
        ThePlayer = Spawn<Player>(planet, 5, 5);
        LandedCrew = {ThePlayer};
    }

    void Dig(int x, int y) { PlaceNewTile(planet, x, y, false, true, FloorGlyph, Ground); }
    void DigAll(std::initializer_list<std::pair<int, int>> cells) {
        for (auto [x, y] : cells) Dig(x, y);
    }
    CrewMember* Land(int x, int y, const std::string& name) {
        return LandPerson(x, y, Indifferent(NewPerson(90, name)));
    }

    // "<" by the shuttle, then waits in place until the crew has gathered or patience ends.
    bool RecallAndWait(int waits = PatientWaits) {
        planet->SyncTerrain();
        log.Lines.clear();
        ThePlayer->process(MakeKey(TCODK_CHAR, '<'));
        for (int i = 0; i < waits && !ConfirmReturn; ++i) ThePlayer->process(MakeKey(TCODK_KP5));
        return ConfirmReturn;
    }

    bool Logged(const std::string& line) const {
        return std::count(log.Lines.begin(), log.Lines.end(), line) > 0;
    }
};

// Each way in that once left a member two cells out for as long as the recall lasted: the
// straight way through a comrade already there with free room on either side, a comrade in
// front on the same way, and a way in whose only door is a comrade who could move along.
TEST_F(Recall, EveryoneWhoCanGetBesideTheShuttleDoes) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> open;
        std::vector<std::pair<int, int>> crew; // landed in this order: the first acts first
        bool shuttleOnAWall = false;           // as it lands on a vault's wall now and then
    };
    const Case cases[] = {
        {"through a comrade with room beside",
         {{4, 6}, {5, 6}, {6, 6}, {4, 7}, {5, 7}, {6, 7}},
         {{5, 7}, {5, 6}}},
        {"behind a comrade on the same way",
         {{4, 6}, {5, 6}, {6, 6}, {5, 7}, {5, 8}, {5, 9}},
         {{5, 9}, {5, 8}}},
        {"the only door taken by one who can move along",
         {{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}},
         {{3, 6}, {4, 6}}},
        {"to a shuttle on a wall",
         {{4, 6}, {5, 6}, {6, 6}, {5, 7}, {5, 8}, {5, 9}},
         {{5, 9}, {5, 8}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (auto [x, y] : c.open) Dig(x, y);
        if (c.shuttleOnAWall) {
            // Nobody stands on a wall: the character waits beside it.
            Wall(5, 5);
            ThePlayer->Relocate(6, 6);
        }
        std::vector<CrewMember*> crew;
        for (auto [x, y] : c.crew) crew.push_back(Land(x, y, "Luca Rossi"));
        EXPECT_TRUE(RecallAndWait());
        for (CrewMember* member : crew) EXPECT_LE(distance(member, Shuttle), 1);
        EXPECT_FALSE(Logged("Luca Rossi cannot reach the shuttle."));
        TearDown();
    }
}

TEST_F(Recall, WhoCannotGetBesideTheShuttleIsNamedOnce) {
    // Walled off from the start; and two cells out in a corridor whose one place on this side of
    // the shuttle is taken, the place beyond it out of reach.
    DigAll({{5, 3}, {5, 4}, {5, 6}, {9, 9}});
    Land(9, 9, "Ada Obi");
    CrewMember* inside = Land(5, 4, "Bas Visser");
    CrewMember* outside = Land(5, 3, "Luca Rossi");
    // Not so long that the walled-off one's go-to order, failing turn after turn, fills the log.
    EXPECT_FALSE(RecallAndWait(20));
    EXPECT_EQ(std::count(log.Lines.begin(), log.Lines.end(), "Ada Obi cannot reach the shuttle."),
              1);
    EXPECT_EQ(
        std::count(log.Lines.begin(), log.Lines.end(), "Luca Rossi cannot reach the shuttle."), 1);
    EXPECT_FALSE(Logged("Bas Visser cannot reach the shuttle."));
    EXPECT_EQ(distance(inside, Shuttle), 1) << "the one beside it is not pushed out";
    EXPECT_EQ(distance(outside, Shuttle), 2);
}

// A generated planet on which, before the mend, a member ended the recall two cells from the
// shuttle with free room beside it, swapping places with a comrade there turn after turn.
TEST(RecallOnAPlanet, TheMemberTwoCellsOutReachesTheShuttle) {
    constexpr uint32_t seed = 282;
    SCOPED_TRACE("seed " + std::to_string(seed));
    LogCapture log;
    LoadGameData();
    SeedRandom(seed);
    ResetGame();
    NewGame();
    for (int i = 0; i < 4; ++i) Crew.push_back(NewPerson());
    NewPlanet(uniform(10, 101));
    const int waits = uniform(5, 200);
    for (int i = 0; i < waits && !ConfirmReturn; ++i) ThePlayer->process(MakeKey(TCODK_KP5));
    ThePlayer->Relocate(Shuttle->x, Shuttle->y);
    ThePlayer->process(MakeKey(TCODK_CHAR, '<'));
    for (int i = 0; i < 600 && !ConfirmReturn; ++i) ThePlayer->process(MakeKey(TCODK_KP5));
    ASSERT_FALSE(GameIsLost());
    for (CrewMember* member : LandedCrew)
        if (member->IsOk()) {
            EXPECT_LE(distance(member, Shuttle), 1) << member->Who->name;
        }
    EXPECT_TRUE(ConfirmReturn);
    ResetGame();
}

} // namespace
