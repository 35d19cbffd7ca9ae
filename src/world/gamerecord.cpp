// The current game's record.
#include "gamerecord.h"

#include <algorithm>

namespace {
GameRecord record;
} // namespace

const GameRecord& TheRecord() { return record; }

int64_t DaysOnStation() {
    // Rounds down, so a part day counts for nothing.
    const auto days = std::chrono::floor<std::chrono::days>(Day - record.Started).count();
    // Flights are booked apart from the calendar, so their days can outnumber the whole days
    // elapsed: 3 elapsed with 4 away gives 0, not -1.
    return std::max<int64_t>(days - record.DaysAway, 0);
}

void StartRecord() {
    record = GameRecord{};
    record.Started = Day;
}

void RecordLaunch() { ++record.Expeditions; }
void RecordBuddy() { ++record.BuddiesMet; }
void RecordCrewLost(int32_t members) { record.CrewLost += members; }

void RecordReturn(int32_t loot, int64_t daysAway) {
    record.LootInAll += loot;
    record.BestLoot = std::max(record.BestLoot, loot);
    record.DaysAway += daysAway;
}
