// The calendar and the purse: the station's date, the hours and days that pass on it, and the
// player's money with what the station charges.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

using Clock = std::chrono::sys_seconds;

// Every game starts on the same morning.
constexpr Clock GameStart =
    std::chrono::sys_days{std::chrono::year{2028} / std::chrono::September / 27} +
    std::chrono::hours{7} + std::chrono::seconds{22};

// What the station charges at every midnight the player spends on it.
constexpr int32_t STATION_DAILY_CHARGE = 200;
// Money below this loses the game.
constexpr int32_t MONEY_FLOOR = -1000;

extern int32_t money;
extern Clock Day;

// "2028-Sep-27 07:00:22"
std::string DateText(Clock t);
// "1 week and 2 days", "0 hnsecs"
std::string DurationText(std::chrono::seconds d);

void SpendHours(int64_t hours);
// The daily step. Fast days are the quick ones of waiting for a chosen flight and of the flight
// home; only on the flight home (PlayerAway) is the player's own person off the station and so
// beyond the daily departure draw.
void OneDay(bool Fast, bool PlayerAway = false);
void SpendMoney(int32_t amount);
