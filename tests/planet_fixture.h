// The small hand-made planet the unit tests play on: a seeded map of open ground with walls and
// water where a test wants them, fresh persons landed as crew, a message log, and a clean slate.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "crew.h"
#include "effects.h"
#include "elements.h"
#include "expedition.h"
#include "game.h"
#include "gameobjects.h"
#include "glyph.h"
#include "hints.h"
#include "log_capture.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "player.h"
#include "ui.h"

class PlanetTest : public testing::Test {
  protected:
    explicit PlanetTest(uint32_t aSeed) : seed(aSeed) {}

    // Every test leaves no planet and no persons behind for the next one.
    void TearDown() override {
        ResetExpedition();
        ResetGame();
        ForgetHints();
    }

    // Seeds the generators, then builds the effects, the built-in elements, the names and the
    // people of a new game.
    void StartNewGame() const {
        ForgetHints();
        SeedRandom(seed);
        InitEffects();
        BuildElements({}, {}, {});
        InitNames();
        NewGame();
    }

    // For tests that start no game: the effects, the built-in elements, and one name of each sex
    // and one profession unless some are there already.
    static void PrepareWithoutGame(Profession* ordinary) {
        InitEffects();
        BuildElements({}, {}, {});
        if (AllNames[0].empty()) AllNames[0] = {"Arlo"};
        if (AllNames[1].empty()) AllNames[1] = {"Bree"};
        if (Classes.empty()) Classes.push_back(ordinary);
    }

    // A width × height map of the map's own open tiles, made the current planet.
    Map* MakePlanet(int width, int height) {
        auto map = std::make_unique<Map>(width, height);
        planet = map.get();
        AdoptMap(std::move(map));
        return planet;
    }

    // A new game on a width × height plain of open ground with the shuttle at (2, 2).
    void StartOnPlain(int width, int height) {
        StartNewGame();
        MakePlanet(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                PlaceNewTile(planet, x, y, false, true, FloorGlyph, Ground);
        Shuttle = Spawn<CustomGameObject>(planet, 2, 2, ShuttleGlyph, "This is your shuttle");
    }

    // A peak and a pool that block as the generator's do, drawn as plain floor. The path finder
    // sees changed cells from the next run of the clock on (or a SyncTerrain).
    void Wall(int x, int y) { PlaceNewTile(planet, x, y, true, false, FloorGlyph, Peak); }
    void Flood(int x, int y) { PlaceNewTile(planet, x, y, true, true, FloorGlyph, Water); }

    // The player's character at (x, y), the first and so far only one of the landed crew.
    void LandPlayer(int x, int y) {
        ThePlayer = Spawn<Player>(planet, x, y);
        LandedCrew = {ThePlayer};
    }

    // A fresh person whose three health ceilings are all `health`; a name, if given, replaces
    // the drawn one.
    static Man* NewPerson(int32_t health = 90, const std::string& name = {}) {
        Man* person = ::NewPerson();
        if (!name.empty()) person->name = name;
        for (int32_t& ceiling : person->MaxHealth) ceiling = health;
        return person;
    }

    // Makes person like nobody and nobody like them, so no comrade's fate moves their morale.
    static Man* Indifferent(Man* person) {
        for (auto& entry : person->Like) entry.second = 0;
        for (Man* other : AllPeople) other->Like[person] = 0;
        return person;
    }

    // Person as a crew member at (x, y) on the current planet and in the landed crew.
    CrewMember* LandPerson(int x, int y, Man* person) {
        auto* member = Spawn<CrewMember>(planet, x, y, person);
        LandedCrew.push_back(member);
        return member;
    }

    const uint32_t seed;
    testing::ScopedTrace trace{__FILE__, __LINE__, "seed " + std::to_string(seed)};
    LogCapture log{1000};
    Map* planet = nullptr;
};

// A 20 × 20 plain of open ground with the shuttle at (2, 2) and the player's character at
// (10, 10); more crew members land wherever a test wants them.
class PlainLandingTest : public PlanetTest {
  protected:
    using PlanetTest::PlanetTest;
    void SetUp() override {
        StartOnPlain(20, 20);
        LandPlayer(10, 10);
        log.Lines.clear();
    }

    // A fresh person who likes nobody and whom nobody likes, on the map and in the landed crew.
    CrewMember* Land(int x, int y, int32_t health = 90) {
        return LandPerson(x, y, Indifferent(NewPerson(health)));
    }
};
