// One number for the state a frame left behind.
#include "fingerprint.h"

#include <libtcod.h>

#include <cstring>
#include <random>

#include "expedition.h"
#include "flights.h"
#include "main.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "player.h"

namespace {
// FNV-1a over 64-bit words: a tile is two words, so a whole screen costs a few thousand steps.
class Fnv {
  public:
    void Word(uint64_t word) {
        hash ^= word;
        hash *= 0x100000001b3ULL;
    }
    template <class T> void Value(const T& value) {
        uint64_t word = 0;
        static_assert(sizeof(T) <= sizeof word);
        std::memcpy(&word, &value, sizeof value);
        Word(word);
    }
    uint64_t Result() const { return hash; }

  private:
    uint64_t hash = 0xcbf29ce484222325ULL;
};

uint64_t Rgb(const TCOD_ColorRGBA& c) { return c.r | (c.g << 8) | (c.b << 16); }

void HashConsole(Fnv& fnv) {
    if (!MainCon) return;
    for (const TCOD_ConsoleTile& tile : *MainCon) {
        // Under a blank the foreground colour shows nowhere; a cleared cell keeps whatever was
        // drawn there before, even from an earlier game.
        bool blank = tile.ch == ' ' || tile.ch == 0;
        fnv.Word(static_cast<uint32_t>(tile.ch) | (blank ? 0 : Rgb(tile.fg) << 32));
        fnv.Word(Rgb(tile.bg));
    }
}
} // namespace

uint64_t StateFingerprint() {
    Fnv fnv;
    HashConsole(fnv);
    fnv.Value(money);
    fnv.Value(Day.time_since_epoch().count());
    fnv.Value(Loot);
    fnv.Value(AllPanic);
    fnv.Value(ConfirmReturn);
    fnv.Value(static_cast<uint64_t>(AllPeople.size()));
    fnv.Value(static_cast<uint64_t>(AllFlights.size()));
    fnv.Value(static_cast<uint64_t>(LandedCrew.size()));
    if (TheMap) fnv.Value(static_cast<uint64_t>(TheMap->Objects.size()));
    if (ThePlayer) {
        fnv.Value(ThePlayer->x);
        fnv.Value(ThePlayer->y);
        fnv.Value(ThePlayer->Energy);
        for (int32_t health : ThePlayer->Health) fnv.Value(health);
    }
    // A copy draws the generator's next output without disturbing the game's own stream.
    std::mt19937 copy = Rng();
    fnv.Value(copy());
    return fnv.Result();
}
