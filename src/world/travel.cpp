// The player's walks: what the crew can see of the dangers, the marks that send a walk round
// them, the news that stops it, and the choice of where exploring goes next.
#include "travel.h"

#include <algorithm>
#include <iterator>

#include "crew.h"
#include "crewstatus.h"
#include "effects.h"
#include "expedition.h"
#include "gamestate.h"
#include "map.h"
#include "messages.h"
#include "people.h"
#include "player.h"
#include "trap.h"

namespace {
// Indexed by the same number as Player::Health, so the order of the names must follow that array.
const char* const ValueNames[3] = {"Phys", "Psy", "Will"};

// The list must be sorted, or the binary search can miss a key that is there. SortUnique puts
// lists into that state.
bool Contains(const std::vector<uint64_t>& sorted, uint64_t key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

// Sorting has to come first because std::unique only drops equal neighbours.
void SortUnique(std::vector<uint64_t>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

bool InsideMap(const Map& map, int x, int y) {
    return x >= 0 && y >= 0 && x < map.MAXX && y < map.MAXY;
}

// A monster bites whoever stands beside it, so its own cell and the eight round it are marked.
void MarkAround(std::vector<DangerView::Cell>& cells, const Map& map, int mx, int my) {
    for (int x = mx - 1; x <= mx + 1; ++x)
        for (int y = my - 1; y <= my + 1; ++y)
            if (InsideMap(map, x, y)) cells.push_back({x, y, Danger::Monster});
}

std::string StopLine(const std::string& why) { return "You stop: " + why + "."; }

// A carried body that did not come along with the last step.
bool LeftBehind(const Player& player, const CrewMember* member) {
    const auto& carried = player.Carried;
    // Only a carried member can be left behind; one who walks alone is not reported, however far
    // away.
    return std::find(carried.begin(), carried.end(), member) != carried.end() &&
           distance(&player, member) >= 2;
}
} // namespace

std::string BlockedLine(Danger kind) {
    switch (kind) {
    case Danger::Fumes:
        return "Your way is blocked by fumes.";
    case Danger::Trap:
        return "Your way is blocked by a trap.";
    case Danger::Monster:
        return "Your way is blocked by a monster.";
    }
    // An unnamed kind gives an empty line, which PlayerWalk::Step reads as a way that is not
    // blocked.
    return "";
}

// --- what the crew sees --------------------------------------------------------------------------

void DangerView::Read(const Map& map) {
    // The view holds one reading only and starts empty. What earlier readings showed is remembered
    // by WalkWatch, which compares the two.
    Cells.clear();
    Monsters.clear();
    Vents.clear();
    TrapsInView.clear();
    for (GameObject* object : map.Objects) {
        const Tile& tile = map.Tiles[object->x][object->y];
        const bool inView = tile.lighted;
        // Out of view only a trap that has shown itself is still known where it is.
        if (!inView && object->Glyph.c != Trap::RevealedChar) continue;
        if (dynamic_cast<DemoUnit*>(object)) {
            Monsters.push_back(ObjectRef(object).Key());
            MarkAround(Cells, map, object->x, object->y);
        } else if (auto* cloud = dynamic_cast<Fumes*>(object)) {
            // The key kept is that of the vent, not of the cloud, so several clouds from one vent
            // count once and a further cloud from a known vent is no news.
            Vents.push_back(cloud->MyTrap.Key());
            Cells.push_back({object->x, object->y, Danger::Fumes});
        } else if (auto* trap = dynamic_cast<Trap*>(object)) {
            // A hidden trap in view is noted in TrapsInView but gets no danger cell. The walk
            // therefore does not swerve round something the player has not been shown, yet can
            // still notice when it goes off.
            if (trap->Revealed() && tile.explored)
                Cells.push_back({object->x, object->y, Danger::Trap});
            if (inView) TrapsInView.push_back({Ref<Trap>(trap), trap->Revealed()});
        }
    }
    SortUnique(Monsters);
    SortUnique(Vents);
}

// --- the news that stops a walk ------------------------------------------------------------------

void WalkWatch::Begin(const Player& player, const DangerView& view) {
    // The monsters are taken once and stay fixed for the whole walk, so one that leaves the view
    // and returns does not stop it. Vents start afresh here and then gather as the walk goes on.
    monstersAtStart = view.Monsters;
    ventsKnown.clear();
    remember(player, view);
}

// Sets what the next Check compares with. Health, effects, traps and comrades are replaced by
// their present state, while newly seen vents are added to those already known.
void WalkWatch::remember(const Player& player, const DangerView& view) {
    std::copy(std::begin(player.Health), std::end(player.Health), std::begin(health));
    effects = player.Effects.size();
    ventsKnown.insert(ventsKnown.end(), view.Vents.begin(), view.Vents.end());
    SortUnique(ventsKnown);
    traps = view.TrapsInView;
    comrades.clear();
    for (CrewMember* member : LandedCrew) {
        // The person is stored beside the reference to the member, so crewNews can still give a
        // name when the member itself is gone.
        if (member == &player) continue;
        comrades.push_back({Ref<CrewMember>(member), member->Who, member->IsUnconscious(),
                            IsPanicking(*member), LeftBehind(player, member)});
    }
}

// The player's own harm comes before the crew's news and that before the view's; only the first
// line found is returned. The state is remembered afterwards in either case, so a lesser change in
// the same turn, such as a lost point of health in a second value, is not told later.
std::string WalkWatch::Check(const Player& player, const DangerView& view) {
    std::string line = ownHarm(player);
    if (line.empty()) line = crewNews(player);
    if (line.empty()) line = viewNews(view);
    remember(player, view);
    return line;
}

// Compares with the last remembered state. Health falling from 10 to 7 in the first value gives
// "You stop: you lost 3 Phys."; a gain is no news. For effects only a grown count matters, and the
// last in the list is named.
std::string WalkWatch::ownHarm(const Player& player) const {
    for (int kind = 0; kind < 3; ++kind)
        if (player.Health[kind] < health[kind])
            return StopLine("you lost " + std::to_string(health[kind] - player.Health[kind]) + " " +
                            ValueNames[kind]);
    if (player.Effects.size() > effects)
        return StopLine("you are " + player.Effects.back()->name());
    return "";
}

// Most tests ask for a change since the last reading, so a comrade who was already unconscious,
// panicking or left behind does not stop the walk again.
std::string WalkWatch::crewNews(const Player& player) const {
    for (const Comrade& was : comrades) {
        const CrewMember* member = was.member.get();
        const std::string& name = was.person->name;
        // This test must stay first: the reference may give nullptr once the member is gone, and
        // the lines below use it freely.
        if (!member || !member->OnMap() || was.person->dead) return StopLine(name + " is dead");
        if (member->IsZombie()) return StopLine(name + " turned zombie");
        if (!was.down && member->IsUnconscious()) return StopLine(name + " fell unconscious");
        if (!was.panicking && IsPanicking(*member)) return StopLine(name + " panics");
        if (!was.behind && LeftBehind(player, member)) return StopLine(name + " is left behind");
    }
    return "";
}

std::string WalkWatch::viewNews(const DangerView& view) const {
    for (uint64_t monster : view.Monsters)
        if (!Contains(monstersAtStart, monster)) return StopLine("a monster comes into view");
    for (const DangerView::TrapSeen& seen : traps) {
        // A trap that was already showing itself has no surprise left. For a hidden one, being
        // gone, being off the map or having revealed itself since the last reading counts as going
        // off.
        if (seen.revealed) continue;
        const Trap* trap = seen.trap.get();
        if (!trap || !trap->OnMap() || trap->Revealed()) return StopLine("a trap went off");
    }
    for (uint64_t vent : view.Vents)
        if (!Contains(ventsKnown, vent)) return StopLine("fumes rise in view");
    return "";
}

// --- the walk ------------------------------------------------------------------------------------

PlayerWalk::PlayerWalk() = default;
PlayerWalk::~PlayerWalk() = default;

// The view is read before the watch begins, so dangers already in sight become the starting state
// and do not stop the first step.
void PlayerWalk::Begin(Player& player, WalkKind aKind) {
    kind = aKind;
    if (player.Owner) view.Read(*player.Owner);
    watch.Begin(player, view);
}

// Takes the starting state before a single step; CheckHeldStep compares with it afterwards.
// Without this call the check does nothing.
void PlayerWalk::WatchHeldStep(Player& player) {
    if (!player.Owner) return;
    view.Read(*player.Owner);
    watch.Begin(player, view);
    heldStep = true;
}

void PlayerWalk::CheckHeldStep(Player& player) {
    if (!heldStep) return;
    // Cleared before the other tests, so one starting state is judged at most once, even when the
    // step ended the game or took the player off the map.
    heldStep = false;
    if (!player.Owner || !GameGoesOn() || !player.OnMap()) return;
    view.Read(*player.Owner);
    if (const std::string news = watch.Check(player, view); !news.empty()) {
        Log(news);
        pause = PauseFrames;
    }
}

// Begin comes first because choosing a target marks the dangers from the view it reads. When
// nothing can be reached the walk is ended again and the answer is false.
bool PlayerWalk::BeginExploring(Player& player) {
    Begin(player, WalkKind::Explore);
    if (nextExploreTarget(player)) return true;
    End();
    return false;
}

bool PlayerWalk::nextExploreTarget(Player& player) {
    Map* map = player.Owner;
    if (!map) return false;
    markDangers(*map);
    int cx = 0, cy = 0;
    // The first search keeps clear of marked cells; only when it finds nothing does the second go
    // through them. A target found that way can still end the walk, as Step refuses to go from
    // unmarked ground into a danger.
    if (!NearestUnexplored(*map, player.x, player.y, true, cx, cy) &&
        !NearestUnexplored(*map, player.x, player.y, false, cx, cy)) {
        player.SetTarget(nullptr);
        Log("Nothing left to explore within reach.");
        return false;
    }
    // One marker is made and then moved from target to target. The walk owns it and the player
    // gets only a plain pointer, so the marker must outlive its use as a target.
    if (!exploreMarker) exploreMarker = std::make_unique<CustomGameObject>(nullptr, cx, cy);
    exploreMarker->x = cx;
    exploreMarker->y = cy;
    player.SetTarget(exploreMarker.get());
    return true;
}

// Old marks are cleared first, or cells that monsters and clouds have left would still turn the
// walk aside. The mark is the Danger value itself, which Step turns back into the line it tells.
void PlayerWalk::markDangers(Map& map) const {
    map.ClearWalkMarks();
    for (const DangerView::Cell& cell : view.Cells)
        map.MarkForWalks(cell.x, cell.y, static_cast<uint8_t>(cell.kind));
}

// Standing beside the shuttle is enough, while a cell has to be reached itself. A missing shuttle
// or target also counts as arrived, so a walk cannot go on towards nothing.
bool PlayerWalk::arrived(const Player& player) const {
    if (kind == WalkKind::ToShuttle) return !Shuttle || distance(&player, Shuttle) < 2;
    const GameObject* target = player.Target();
    return !target || distance(&player, target) < 1;
}

void PlayerWalk::stop(Player& player, const std::string& line) {
    Log(line);
    End();
    // Without this the next Step would find a target and begin a new walk towards it.
    player.SetTarget(nullptr);
    pause = PauseFrames;
}

// Takes one step and lets the world have its turn. True means that a turn was spent, even if the
// player stood still before a danger; false means that nothing moved.
bool PlayerWalk::Step(Player& player) {
    Map* map = player.Owner;
    if (!player.Target() || !map) {
        End();
        return false;
    }
    // A target set without a walk (by hand, in a test) is walked to like a click.
    if (kind == WalkKind::None) Begin(player, WalkKind::ToCell);
    // An exploring walk wants to see its target, not to stand on it: once the cell is explored,
    // even from afar, the next one is chosen.
    if (kind == WalkKind::Explore && map->Tiles[player.Target()->x][player.Target()->y].explored &&
        !nextExploreTarget(player)) {
        End();
        return false;
    }
    if (arrived(player)) {
        // A click's target stays where it was; a travel is over.
        if (kind == WalkKind::ToShuttle) {
            End();
            player.SetTarget(nullptr);
        }
        return false;
    }
    const GameObject* target = player.Target();
    // The marks must be set before the path is computed, and they are put back here from the
    // latest view.
    markDangers(*map);
    std::string blocked;
    if (player.ComputePath(target->x, target->y, true) && !player.Path->IsEmpty()) {
        int nx = 0, ny = 0;
        // The next cell is only looked at here; the path advances further down, after the cell's
        // mark has been tested.
        player.Path->Get(0, nx, ny);
        const WalkGrid& grid = *map->Walkability();
        const uint8_t ahead = grid.Mark(nx, ny);
        // From safe ground the walk never steps into a danger; once in one it walks out.
        if (ahead >= WalkGrid::Costly && grid.Mark(player.x, player.y) < WalkGrid::Costly) {
            blocked = BlockedLine(static_cast<Danger>(ahead));
        } else {
            player.Path->Walk(nx, ny);
            player.step(nx - player.x, ny - player.y);
        }
    } else if (kind == WalkKind::ToShuttle) {
        blocked = "There is no way to the shuttle from here.";
    }
    // Called for a refused step too, so waiting before a danger costs a turn.
    Player::EndTurn(map);
    // The turn may have ended the game or removed the player, so this comes before the view and
    // the news are read.
    if (!GameGoesOn() || !player.OnMap()) {
        End();
        return true;
    }
    // A refused step gives its own line, and the watch is not asked in that turn.
    if (!blocked.empty()) {
        stop(player, blocked);
        return true;
    }
    // The world has just moved, so the view is read anew before it is compared.
    view.Read(*map);
    if (const std::string news = watch.Check(player, view); !news.empty()) {
        // Arrival is tested in the same turn, so the trip ends now and not at the next call.
        stop(player, news);
    } else if (kind == WalkKind::ToShuttle && arrived(player)) {
        End();
        player.SetTarget(nullptr);
    }
    return true;
}

// --- exploring -----------------------------------------------------------------------------------

bool NearestUnexplored(const Map& map, int ox, int oy, bool avoidMarks, int& cx, int& cy) {
    // Searches breadth first: cells leave the queue in order of their number of steps from the
    // start, a diagonal counting as one, so the first unexplored cell met is a nearest one.
    const WalkGrid& grid = *map.Walkability();
    if (!InsideMap(map, ox, oy)) return false;
    const uint8_t* cells = grid.Cells();
    const int shift = grid.Shift();
    const uint32_t mask = (1u << shift) - 1, row = 1u << shift;
    // The buffers are kept between calls to save allocating them. A cell counts as seen only if it
    // holds the current stamp, so raising the stamp forgets the previous search without clearing
    // the buffer.
    thread_local std::vector<uint32_t> seen;
    thread_local uint32_t stamp = 0;
    thread_local std::vector<uint32_t> queue;
    if (seen.size() < static_cast<size_t>(grid.Size())) {
        seen.assign(grid.Size(), 0);
        stamp = 0;
    }
    ++stamp;
    queue.clear();
    const uint32_t origin = grid.Index(ox, oy);
    // The start is queued without looking at its mark, so a search can begin on a dangerous cell
    // even when marks are avoided.
    seen[origin] = stamp;
    queue.push_back(origin);
    const int32_t offsets[8] = {-int32_t(row) - 1, -int32_t(row), -int32_t(row) + 1, -1, 1,
                                int32_t(row) - 1,  int32_t(row),  int32_t(row) + 1};
    // The queue grows inside the loop, so it is walked by index and the cell is copied out; an
    // iterator or reference could be invalidated by push_back.
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint32_t cell = queue[head];
        // The low bits hold x + 1 and the rest y + 1, the added one being the border. With a shift
        // of 6, cell 196 has 4 in the low bits and 3 above them, which is x = 3, y = 2.
        const int x = static_cast<int>(cell & mask) - 1, y = static_cast<int>(cell >> shift) - 1;
        if (!map.Tiles[x][y].explored) {
            cx = x;
            cy = y;
            return true;
        }
        // The border of the grid is blocked, so no neighbour is ever outside it.
        for (int32_t offset : offsets) {
            // A negative offset wraps round in unsigned arithmetic and gives the right index: with
            // rows of 64, 196 - 65 is 131, the cell x = 2, y = 1 up and to the left.
            const uint32_t next = cell + offset;
            const uint8_t mark = cells[next];
            if (mark == WalkGrid::Closed || seen[next] == stamp) continue;
            if (avoidMarks && mark >= WalkGrid::Costly) continue;
            // Stamped when queued, not when taken out, so a cell reached from several neighbours
            // enters the queue once.
            seen[next] = stamp;
            queue.push_back(next);
        }
    }
    // When nothing is found cx and cy keep the caller's values.
    return false;
}
