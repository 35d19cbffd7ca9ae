// Rules of the game state that must hold between frames, checked from outside by the soak driver
// and by tests.
#include "invariants.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_set>

#include "ai.h"
#include "crew.h"
#include "crewui.h"
#include "effects.h"
#include "expedition.h"
#include "flights.h"
#include "gameobjects.h"
#include "gamestate.h"
#include "gameui.h"
#include "logui.h"
#include "main.h"
#include "map.h"
#include "messages.h"
#include "pathing.h"
#include "people.h"
#include "planetui.h"
#include "player.h"
#include "ui.h"

namespace {
// A broken rule tends to break everywhere at once; the first few reports tell the story.
constexpr size_t MAX_REPORTS = 20;

// Once out holds MAX_REPORTS entries, further texts are dropped silently. The cap counts per list,
// so a caller that merges the lists of several checks can end up with more than 20.
void Report(Failures& out, const std::string& text) {
    if (out.size() < MAX_REPORTS) out.push_back(text);
}

std::string KindName(const std::type_info& kind) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must be released with
    // std::free and not delete. On failure it returns null and kind.name() is used as it is.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : kind.name();
}

// Because typeid is applied to the dereferenced object, the report names the most derived class
// and not GameObject. Null is accepted, so callers can describe a bad list entry without testing
// it first.
std::string Describe(const GameObject* object) {
    if (!object) return "a null object";
    return KindName(typeid(*object)) + " at " + CellText(object->x, object->y);
}

// member itself must not be null; only its Who may be, and that shows as <nobody>.
std::string DescribeMember(const CrewMember* member) {
    std::string name = member->Who ? member->Who->name : std::string("<nobody>");
    return "crew member '" + name + "' (" + Describe(member) + ")";
}

// Both ranges are half-open: with MAXX 10, column 9 is inside and column 10 is not. CheckOneObject
// relies on this before it indexes Cache.
bool Inside(const Map& map, int x, int y) {
    return x >= 0 && x < map.MAXX && y >= 0 && y < map.MAXY;
}

// Stops at the first mismatch, because the result matters more than a full list: the checks that
// index Cache by MAXX and MAXY have no bounds tests of their own and may run only after this
// returned true.
bool GridHasMapSize(const Map& map, Failures& out) {
    if (static_cast<int>(map.Cache.size()) != map.MAXX) {
        Report(out, "Cache has " + std::to_string(map.Cache.size()) + " columns, the map " +
                        std::to_string(map.MAXX));
        return false;
    }
    for (const auto& column : map.Cache)
        if (static_cast<int>(column.size()) != map.MAXY) {
            Report(out, "a Cache column has " + std::to_string(column.size()) + " cells, the map " +
                            std::to_string(map.MAXY) + " rows");
            return false;
        }
    return true;
}

// Wrong ownership and having left the map are reported and the check goes on, but a null object or
// a position outside the map ends it, since the cell lookup below would then read through null or
// beyond Cache.
void CheckOneObject(const Map& map, const GameObject* object, size_t index, Failures& out) {
    if (!object) {
        Report(out, "Objects[" + std::to_string(index) + "] is null");
        return;
    }
    if (object->Owner != &map)
        Report(out, Describe(object) + " is listed on a map it does not own");
    if (!object->OnMap()) Report(out, Describe(object) + " is listed in Objects after leaving it");
    if (!Inside(map, object->x, object->y)) {
        Report(out, Describe(object) + " stands outside the map");
        return;
    }
    // The object must be in its cell's list exactly once: 0 means the cell does not know it, 2 or
    // more that it was entered again without being taken out.
    const auto& here = map.Cache[object->x][object->y];
    auto count = std::count(here.begin(), here.end(), object);
    if (count != 1)
        Report(out, Describe(object) + " is listed " + std::to_string(count) +
                        " times in the cell list of its own cell");
}

// Works on a sorted copy of the pointers, which brings equal ones together and leaves the order of
// map.Objects alone.
void CheckNoDuplicates(const Map& map, Failures& out) {
    std::vector<const GameObject*> sorted(map.Objects.begin(), map.Objects.end());
    std::sort(sorted.begin(), sorted.end());
    // The search resumes one element after each hit, so an object listed three times is reported
    // twice. it + 1 stays in range because adjacent_find returns the first of two neighbours or
    // the end.
    for (auto it = std::adjacent_find(sorted.begin(), sorted.end()); it != sorted.end();
         it = std::adjacent_find(it + 1, sorted.end()))
        Report(out, Describe(*it) + " is listed more than once in Objects");
}

// The reverse of CheckOneObject: it goes from the cells to the objects and so finds entries left
// behind in a cell the object no longer stands in. It needs a grid that passed GridHasMapSize.
void CheckCellLists(const Map& map, Failures& out) {
    std::unordered_set<const GameObject*> listed(map.Objects.begin(), map.Objects.end());
    for (int x = 0; x < map.MAXX; ++x)
        for (int y = 0; y < map.MAXY; ++y)
            for (const GameObject* entry : map.Cache[x][y]) {
                // An entry gets at most one of the two reports. For a listed object in the wrong
                // cell the text shows both places: "cell (3,5) lists" comes from the loop, and "at
                // (3,4)" from the object's own coordinates.
                if (!listed.count(entry))
                    Report(out, "cell " + CellText(x, y) + " lists " + Describe(entry) +
                                    ", which is not in Objects");
                else if (entry->x != x || entry->y != y)
                    Report(out, "cell " + CellText(x, y) + " lists " + Describe(entry));
            }
}

// False for a null object and for everything while there is no TheMap. Owner alone is not enough,
// as an object can still name the map after OnMap() has turned false.
bool OnCurrentMap(const GameObject* object) {
    return object && TheMap && object->Owner == TheMap && object->OnMap();
}

// A null entry in Carried also fails OnCurrentMap, which is why the report has to tell the two
// cases apart before describing the carried member.
void CheckCarried(const CrewMember* member, Failures& out) {
    for (const CrewMember* carried : member->Carried)
        if (!OnCurrentMap(carried))
            Report(out, DescribeMember(member) + " carries " +
                            (carried ? DescribeMember(carried) : std::string("a null member")) +
                            ", who is not on the map");
}

// Goes through Objects instead of LandedCrew, so it also reaches crew members on the map who are
// not in that list. A null object gives a null dynamic_cast and is passed over.
void CheckCarriedByEveryMember(const Map& map, Failures& out) {
    for (const GameObject* object : map.Objects)
        if (auto member = dynamic_cast<const CrewMember*>(object)) CheckCarried(member, out);
}

// Scroll may be 0 to count - 1, and an empty list must be at 0. UIList::CheckScroll keeps to this
// when the selection changes, so a failure here points to Elements having shrunk without a new
// call to it.
void CheckList(const UIList& list, Failures& out) {
    int count = static_cast<int>(list.Elements.size());
    std::string name = KindName(typeid(list)) + " '" + list.Label + "'";
    if (list.Scroll < 0 || list.Scroll > std::max(0, count - 1))
        Report(out, name + " scrolled to " + std::to_string(list.Scroll) + " with " +
                        std::to_string(count) + " items");
    // The crew lists keep their selection from one crew to the next, while their items come and
    // go; a choice of an index that names nobody does nothing there.
    if (count == 0 || dynamic_cast<const CrewList*>(&list)) return;
    int selected = list.Selected();
    // -1 stands for nothing selected and is allowed. Empty lists have returned above, because Down
    // leaves them at 0, which would fail this test against count - 1 = -1.
    if (selected > count - 1 || selected < -1)
        Report(out,
               name + " selects item " + std::to_string(selected) + " of " + std::to_string(count));
}

// A hidden element ends the descent, just as UIPanel::render skips it with all it contains, so
// lists inside a closed screen may hold outdated positions without a report.
void CheckVisibleLists(const UIElement& element, Failures& out) {
    if (!element.visible) return;
    if (auto list = dynamic_cast<const UIList*>(&element)) CheckList(*list, out);
    if (auto panel = dynamic_cast<const UIPanel*>(&element))
        for (const auto& child : panel->Children)
            if (child) CheckVisibleLists(*child, out);
}

// Whether target lies in the tree under element; visible tells whether the whole way is shown.
bool FindInTree(const UIElement& element, const UIElement* target, bool& visible) {
    // The match is by address. visible is written only when the target is found; after a false
    // result it still has the caller's value.
    if (&element == target) {
        visible = element.visible;
        return true;
    }
    auto panel = dynamic_cast<const UIPanel*>(&element);
    if (!panel) return false;
    for (const auto& child : panel->Children)
        if (child && FindInTree(*child, target, visible)) {
            // On the way back up each ancestor adds its own flag, so a shown widget inside a
            // hidden panel comes out as not visible.
            visible = visible && element.visible;
            return true;
        }
    return false;
}
} // namespace

// Without fullScan the work follows the number of objects and the lengths of their cell lists;
// with it every cell of the map is visited too, and duplicates and stray cell entries are found.
Failures CheckObjectPlacement(const Map& map, bool fullScan) {
    Failures out;
    // Everything after this indexes Cache by the map's size, so a grid of another size ends the
    // check with that one report.
    if (!GridHasMapSize(map, out)) return out;
    for (size_t i = 0; i < map.Objects.size(); ++i) CheckOneObject(map, map.Objects[i], i, out);
    if (fullScan) {
        CheckNoDuplicates(map, out);
        CheckCellLists(map, out);
    }
    return out;
}

Failures CheckTiles(const Map& map) {
    Failures out;
    if (static_cast<int>(map.Tiles.size()) != map.MAXX)
        Report(out, "Tiles has " + std::to_string(map.Tiles.size()) + " columns, the map " +
                        std::to_string(map.MAXX));
    // Runs over the columns that exist and not up to MAXX, so a wrong column count, reported
    // above, cannot lead outside Tiles.
    for (int x = 0; x < static_cast<int>(map.Tiles.size()); ++x) {
        if (static_cast<int>(map.Tiles[x].size()) != map.MAXY) {
            Report(out, "Tiles column " + std::to_string(x) + " has " +
                            std::to_string(map.Tiles[x].size()) + " cells");
            // The row loop below counts to MAXY and would run past the end of a shorter column.
            continue;
        }
        for (int y = 0; y < map.MAXY; ++y) {
            const Tile& tile = map.Tiles[x][y];
            if (tile.x != x || tile.y != y)
                Report(out, "the tile in cell " + CellText(x, y) + " believes it is at " +
                                CellText(tile.x, tile.y));
            if (tile.Owner != &map)
                Report(out, "the tile in cell " + CellText(x, y) + " has another owner");
        }
    }
    // The order of this chain matters: the field-of-view map must exist before its size is asked
    // for, and the walkability is compared only once the sizes agree. A missing walkability counts
    // as a difference.
    if (!map.Internal)
        Report(out, "the map has no field-of-view map");
    else if (TCOD_map_get_width(map.Internal) != map.MAXX ||
             TCOD_map_get_height(map.Internal) != map.MAXY)
        Report(out, "the field-of-view map has another size than the map");
    else if (!map.Walkability() || !map.Walkability()->Matches(map.Internal))
        Report(out, "the path search's walkability differs from the field-of-view map's");
    // The result can be ignored here, since nothing after this reads Cache.
    GridHasMapSize(map, out);
    return out;
}

// With no map there is nothing to compare with, so the result is empty whatever LandedCrew holds.
// Apart from a null entry, one broken rule does not stop the others from being tested for the same
// member.
Failures CheckLandedCrew() {
    Failures out;
    if (!TheMap) return out;
    std::unordered_set<const CrewMember*> seen;
    for (size_t i = 0; i < LandedCrew.size(); ++i) {
        const CrewMember* member = LandedCrew[i];
        if (!member) {
            Report(out, "LandedCrew[" + std::to_string(i) + "] is null");
            continue;
        }
        if (!seen.insert(member).second) Report(out, DescribeMember(member) + " is landed twice");
        if (!OnCurrentMap(member))
            Report(out, DescribeMember(member) + " is landed but not on the map");
        if (!member->Who)
            Report(out, "LandedCrew[" + std::to_string(i) + "] has no person");
        else if (member->Who->dead && member != ThePlayer)
            // The player's own person may leave the station by the daily draw and still fly
            // out; the game only notices at the next return.
            Report(out, DescribeMember(member) + " is landed although the person is dead");
        if (member->IsZombie()) Report(out, DescribeMember(member) + " is landed as a zombie");
        // Looks only at earlier entries, so each pair is compared once and reported under the
        // later member. The same pointer met again is left out, because seen has already reported
        // it as landed twice.
        for (size_t j = 0; j < i; ++j)
            if (LandedCrew[j] && LandedCrew[j] != member && member->Who &&
                LandedCrew[j]->Who == member->Who)
                Report(out, DescribeMember(member) + " stands for a person landed already");
        CheckCarried(member, out);
    }
    // The empty() test has to come first, as front() on an empty vector is undefined. Without a
    // ThePlayer the rule does not apply.
    if (ThePlayer && (LandedCrew.empty() || LandedCrew.front() != ThePlayer))
        Report(out, "the player's character is not the first of LandedCrew");
    return out;
}

// Both bounds are inclusive. Objects that are not a Unit are skipped, whatever their energy.
Failures CheckUnitEnergy(const Map& map, int32_t floor, int32_t ceiling) {
    Failures out;
    for (const GameObject* object : map.Objects) {
        if (!object || !dynamic_cast<const Unit*>(object)) continue;
        // A body dragged by two carriers pays for both moves; it never acts again (even when it
        // turns zombie where it lies), so its debt grows harmlessly.
        auto member = dynamic_cast<const CrewMember*>(object);
        // A null effect does no harm here: dynamic_cast gives null for it and the search goes on.
        bool body = member && std::any_of(member->Effects.begin(), member->Effects.end(),
                                          [](const Effect* e) {
                                              return dynamic_cast<const Unconsciousness*>(e);
                                          });
        // A body is excused from the floor only; energy above the ceiling is reported for it like
        // for any other unit.
        if (object->Energy > ceiling || (object->Energy < floor && !body))
            Report(out, Describe(object) + " has energy " + std::to_string(object->Energy));
    }
    return out;
}

Failures CheckWidgets(const UIElement& root) {
    Failures out;
    CheckVisibleLists(root, out);
    // No focus at all is fine. A focused widget must be in the tree and shown, because
    // UIPanel::process_key passes keys to Focused without looking at its visible flag.
    if (Focused) {
        bool visible = false;
        if (!FindInTree(root, Focused, visible))
            Report(out, "the focused " + KindName(typeid(*Focused)) + " is not in the screen tree");
        else if (!visible)
            Report(out, "the focused " + KindName(typeid(*Focused)) + " is not shown");
    }
    if (LOG) {
        // Two rows of the widget's height are not counted as room: a height of 10 gives 8 lines.
        // The max keeps a height below 2 from turning into a huge number in the cast to size_t.
        size_t room = static_cast<size_t>(std::max(0, LOG->Position.height - 2));
        if (Messages().Lines.size() > room)
            Report(out, "the log holds " + std::to_string(Messages().Lines.size()) +
                            " lines, room for " + std::to_string(room));
    }
    return out;
}

// The listener holds this, so it writes into the very object it was made in. It only records; the
// reports come from AfterFrame.
LossWatch::LossWatch()
    : listen([this](const GameEvent& event) {
          // The first loss fixes the values to compare with, and further GameLost events are
          // ignored until AfterFrame sees a new game. Otherwise a repeated event would take over
          // changed money or a changed day as the new baseline.
          if (event.Kind == GameEventKind::GameLost && !lost) {
              lost = true;
              lostGame = GamesBegun();
              moneyAtLoss = money;
              dayAtLoss = Day.time_since_epoch().count();
          } else if (event.Kind == GameEventKind::ReturnSettled && lost) {
              settledAfterLoss = true;
          }
      }) {}

Failures LossWatch::AfterFrame() {
    Failures out;
    // A changed count of games begun means another game is running, whose money and calendar may
    // move freely, so the watch ends before anything is compared.
    if (lost && GamesBegun() != lostGame) lost = settledAfterLoss = false;
    if (!lost) return out;
    if (settledAfterLoss) Report(out, "a return was settled after the game was lost");
    if (money != moneyAtLoss)
        Report(out, "the money went from " + std::to_string(moneyAtLoss) + " to " +
                        std::to_string(money) + " after the game was lost");
    if (Day.time_since_epoch().count() != dayAtLoss)
        Report(out, "the calendar moved to " + DateText(Day) + " after the game was lost");
    // Clearing the flag makes each settled return show up in one frame's result only. The money
    // and the day keep their baselines, so a change there is reported on every call until a new
    // game begins.
    settledAfterLoss = false;
    return out;
}

QuietAfterLoss::QuietAfterLoss()
    : listen([this](const GameEvent& event) {
          // Only the first GameLost counts while the watch runs; a second one would move
          // linesAtLoss forward and hide the lines logged in between.
          if (event.Kind != GameEventKind::GameLost || lost) return;
          lost = true;
          lostGame = GamesBegun();
          logGeneration = Messages().Generation();
          linesAtLoss = Messages().Added();
      }) {}

Failures QuietAfterLoss::AfterFrame() {
    Failures out;
    // A new log generation ends the watch as a new game does, so linesAtLoss is only ever compared
    // with a count from the same generation.
    if (lost && (GamesBegun() != lostGame || Messages().Generation() != logGeneration))
        lost = false;
    if (!lost) return out;
    const MessageLog& log = Messages();
    if (log.Added() == linesAtLoss) return out;
    // With 40 lines added at the loss and 43 now, the report says 3. The count comes from Added()
    // and not from Lines, which may even be empty when the last line is to be quoted.
    const uint64_t after = log.Added() - linesAtLoss;
    Report(out, std::to_string(after) + " line(s) logged after GAME OVER!, the last \"" +
                    (log.Lines.empty() ? std::string() : log.Lines.back()) + "\"");
    // Moving the baseline up reports each late line once instead of again in every following
    // frame.
    linesAtLoss = log.Added();
    return out;
}

// Exactly one of the four must be visible; none is as much a failure as two. A screen that is
// still null counts as not shown.
Failures CheckOneScreen() {
    Failures out;
    // The help, the history and the win screen lie over one of these, which stays shown.
    const std::pair<const UIElement*, const char*> screens[] = {{MenuUI, "the start menu"},
                                                                {BarUI, "the bar"},
                                                                {SelectCrew, "the crew selection"},
                                                                {PlanetUI, "the planet"}};
    std::string shown;
    int count = 0;
    for (const auto& [screen, name] : screens) {
        if (!screen || !screen->visible) continue;
        // count++ yields 0 for the first name, so only later ones get a separator: with the bar
        // and the planet both visible the report reads "2 screens are shown: the bar, the planet".
        shown += (count++ ? ", " : "") + std::string(name);
    }
    if (count != 1)
        Report(out, std::to_string(count) + " screens are shown" +
                        (shown.empty() ? std::string() : ": " + shown));
    return out;
}

Failures CheckStation() {
    Failures out;
    // Compares neighbours, so it starts at 1. Equal risks are in order, and a pair with a null
    // flight is skipped.
    for (size_t i = 1; i < AllFlights.size(); ++i)
        if (AllFlights[i - 1] && AllFlights[i] && AllFlights[i - 1]->Risk > AllFlights[i]->Risk)
            Report(out, "the flights are not sorted by risk at " + std::to_string(i));
    std::unordered_set<const Man*> people(AllPeople.begin(), AllPeople.end());
    // A set keeps each pointer once, so any repetition leaves it smaller than the vector.
    if (people.size() != AllPeople.size()) Report(out, "a person is listed twice in AllPeople");
    if (!AllPeople.empty() && !people.count(PlayerGuy))
        Report(out, "the player's own person is not among the people");
    for (const Man* person : AllPeople) {
        if (!person) continue;
        if (person->Like.count(person))
            Report(out, "'" + person->name + "' has a liking for themselves");
        // Likings are directed: A's for B and B's for A are separate entries and both must exist,
        // which makes 6 lookups for 3 people.
        for (const Man* other : AllPeople)
            if (other && other != person && !person->Like.count(other))
                Report(out, "'" + person->name + "' has no liking for '" + other->name + "'");
    }
    return out;
}

// No selection is fine. A selected object must still belong to this very map and be on it, since
// the hint goes on describing it.
Failures CheckSelection(const Map& map) {
    Failures out;
    if (map.Selected && (map.Selected->Owner != &map || !map.Selected->OnMap()))
        Report(out, "the hint shows " + Describe(map.Selected) + ", which left the map");
    return out;
}

// Holds only directly after a landing: loot, the call back and the members' positions are compared
// with their starting values, which play then changes.
Failures CheckFreshLanding() {
    Failures out;
    // All three pointers are needed further down, so one missing ends the check with a single
    // report.
    if (!TheMap || !ThePlayer || !Shuttle) {
        Report(out, "a landing left no map, player or shuttle");
        return out;
    }
    if (!OnCurrentMap(Shuttle)) Report(out, "the shuttle is not on the new map");
    if (Loot != 0) Report(out, "a fresh landing starts with loot " + std::to_string(Loot));
    if (AllPanic || ConfirmReturn) Report(out, "a fresh landing starts called back");
    // The player's character lands in addition to Crew, so a crew of 4 must give 5 landed members.
    if (LandedCrew.size() != Crew.size() + 1)
        Report(out, std::to_string(LandedCrew.size()) + " members landed for a crew of " +
                        std::to_string(Crew.size()));
    for (const CrewMember* member : LandedCrew)
        if (member && (member->x != Shuttle->x || member->y != Shuttle->y))
            Report(out, DescribeMember(member) + " did not land on the shuttle's cell");
    return out;
}

// The selection for every frame: it leaves out the scan of all cells, the tiles and the station,
// which CheckThoroughInvariants adds. Map rules are skipped while there is no TheMap.
Failures CheckFrameInvariants() {
    Failures out;
    auto add = [&out](const Failures& more) { out.insert(out.end(), more.begin(), more.end()); };
    if (CurUI) add(CheckWidgets(*CurUI));
    if (TheMap) {
        add(CheckObjectPlacement(*TheMap, false));
        add(CheckSelection(*TheMap));
        add(CheckLandedCrew());
        add(CheckUnitEnergy(*TheMap, UNIT_ENERGY_FLOOR, UNIT_ENERGY_CEILING));
    }
    return out;
}

Failures CheckThoroughInvariants() {
    Failures out;
    auto add = [&out](const Failures& more) { out.insert(out.end(), more.begin(), more.end()); };
    if (CurUI) add(CheckWidgets(*CurUI));
    // Needs no map, so the flights and people are checked between expeditions as well.
    add(CheckStation());
    if (TheMap) {
        add(CheckObjectPlacement(*TheMap, true));
        add(CheckSelection(*TheMap));
        add(CheckTiles(*TheMap));
        add(CheckLandedCrew());
        add(CheckUnitEnergy(*TheMap, UNIT_ENERGY_FLOOR, UNIT_ENERGY_CEILING));
        // A list of its own gives this check its own 20 reports; written straight into out, they
        // would be lost once the earlier checks had filled it. A landed member's fault can appear
        // twice, as CheckLandedCrew tests Carried too.
        Failures carried;
        CheckCarriedByEveryMember(*TheMap, carried);
        add(carried);
    }
    return out;
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) when a literal is put before a
// temporary string.
std::string CellText(int x, int y) {
    // CellText(3, 12) gives "(3,12)", with no blank after the comma.
    std::string text(1, '(');
    text += std::to_string(x);
    text += ',';
    text += std::to_string(y);
    return text + ')';
}
