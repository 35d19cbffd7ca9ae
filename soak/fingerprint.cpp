// One number for the state a frame left behind.
#include "fingerprint.h"

#include <libtcod.h>

#include <random>

#include "expedition.h"
#include "main.h"
#include "map.h"
#include "meta.h"
#include "people.h"
#include "player.h"

namespace {
class Fnv {
  public:
    void Bytes(const void* data, size_t size) {
        auto bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 0x100000001b3ULL;
        }
    }
    template <class T> void Value(const T& value) { Bytes(&value, sizeof value); }
    uint64_t Result() const { return hash; }

  private:
    uint64_t hash = 0xcbf29ce484222325ULL;
};

void HashConsole(Fnv& fnv) {
    if (!MainCon) return;
    for (const TCOD_ConsoleTile& tile : *MainCon) {
        fnv.Value(tile.ch);
        // Under a blank the foreground colour shows nowhere; a cleared cell keeps whatever was
        // drawn there before, even from an earlier game.
        if (tile.ch != ' ' && tile.ch != 0) {
            fnv.Value(tile.fg.r);
            fnv.Value(tile.fg.g);
            fnv.Value(tile.fg.b);
        }
        fnv.Value(tile.bg.r);
        fnv.Value(tile.bg.g);
        fnv.Value(tile.bg.b);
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
        fnv.Value(ThePlayer->Health);
    }
    // A copy draws the generator's next output without disturbing the game's own stream.
    std::mt19937 copy = Rng();
    fnv.Value(copy());
    return fnv.Result();
}
