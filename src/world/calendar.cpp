// The calendar and the purse: the date, the hours and days that pass, the station's charges and
// the money they take.
#include "calendar.h"

#include "events.h"
#include "flights.h"
#include "gamestate.h"
#include "harm.h"
#include "messages.h"
#include "meta.h"
#include "people.h"

#include <cstdio>
#include <vector>

using namespace std::chrono;

int32_t money = 0;
Clock Day = GameStart;

std::string DateText(Clock t) {
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_days date = floor<days>(t);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> time{t - date};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%s-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  months[static_cast<unsigned>(ymd.month()) - 1], static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string DurationText(seconds d) {
    // A character, not "-": GCC 12 warns falsely (-Wrestrict) at a literal before a temporary.
    if (d < seconds::zero()) return '-' + DurationText(-d);
    struct Unit {
        seconds length;
        const char* plural;
        const char* singular;
    };
    static const Unit units[] = {{weeks(1), "weeks", "week"},
                                 {days(1), "days", "day"},
                                 {hours(1), "hours", "hour"},
                                 {minutes(1), "minutes", "minute"},
                                 {seconds(1), "seconds", "second"}};
    std::vector<std::string> items;
    for (const Unit& unit : units) {
        const auto count = d / unit.length;
        d -= count * unit.length;
        if (count != 0)
            items.push_back(std::to_string(count) + " " +
                            (count == 1 ? unit.singular : unit.plural));
    }
    if (items.empty()) return "0 hnsecs";
    if (items.size() == 1) return items[0];
    if (items.size() == 2) return items[0] + " and " + items[1];
    std::string text;
    for (size_t i = 0; i + 1 < items.size(); ++i) text += items[i] + ", ";
    return text + "and " + items.back();
}

void SpendHours(int64_t hours) {
    // A game lost on the way (the money gone at midnight, the player's own person left) has no
    // more hours.
    for (int64_t i = 0; i < hours && GameGoesOn(); ++i) {
        Day += 1h;
        if (hh_mm_ss<seconds>{Day - floor<days>(Day)}.hours() == 0h) OneDay(false);
        if (!GameGoesOn()) return;
        LaunchDueFlights();
    }
}

void OneDay(bool Fast, bool PlayerAway) {
    if (!Fast) {
        Log("The station took its daily " + std::to_string(STATION_DAILY_CHARGE) + "$");
        SpendMoney(STATION_DAILY_CHARGE);
        if (!GameGoesOn()) return;
        Log("Today: " + DateText(Day));
    }
    if (dice(1, 3) == 0) {
        Flight* flight = NewFlight();
        if (!Fast) Log(flight->desc() + " is available");
    }
    if (dice(1, 50) == 0) {
        Man* P = RandomMan();
        // On the quick days the chosen crew is away; on the flight home the player's own person
        // travels with it, or it would vanish in flight and the next return would end the game
        // for no reason the player ever saw.
        const bool away = InCrew(P) || (P == PlayerGuy && PlayerAway);
        if (!P->dead && (!Fast || !away)) {
            Log(P->name + " left Quorvane forever");
            P->dead = true;
            RaiseGameEvent(GameEventKind::PersonLeft, P);
            // Losing the player's own person ends the game at once, however it happens.
            if (P == PlayerGuy) {
                NotePlayersEnd("Left Quorvane", EndPlace::Station);
                LoseGame(GameOverCause::LeftTheStation);
                return;
            }
        }
    }
    if (!Fast)
        for (Man* P : AllPeople)
            for (int32_t& health : P->MaxHealth) health += 1;
}

void SpendMoney(int32_t amount) {
    money -= amount;
    GameEvent spent{GameEventKind::MoneySpent};
    spent.Amount = amount;
    RaiseGameEvent(spent);
    if (money < MONEY_FLOOR) {
        Log("You are out of money");
        NotePlayersEnd("Your money fell to " + std::to_string(money) + "$", EndPlace::Station);
        LoseGame(GameOverCause::OutOfMoney);
    } else if (money < 100) {
        Log("WARNING! Funds are low!");
    }
}
