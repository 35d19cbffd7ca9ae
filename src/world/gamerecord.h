// The figures of the current game that its summary tells at the end: kept as the game goes, in
// memory only.
#pragma once

#include <cstdint>

#include "calendar.h"
#include "people.h"

struct GameRecord {
    Clock Started;
    int64_t DaysAway = 0;    // on flights: from each launch to its landing at the station
    int32_t Expeditions = 0; // launched
    int64_t LootInAll = 0;   // brought home
    int32_t BestLoot = 0;    // the most one trip brought home
    int32_t CrewLost = 0;    // members (the player's own person not counted) who did not come back
    int32_t BuddiesMet = 0;  // in the bar
};

const GameRecord& TheRecord();
// The whole days since the game began that were not spent away on a flight.
int64_t DaysOnStation();

// A new game begins now.
void StartRecord();
void RecordLaunch();
void RecordBuddy();
void RecordCrewLost(int32_t members);
void RecordReturn(int32_t loot, int64_t daysAway);
