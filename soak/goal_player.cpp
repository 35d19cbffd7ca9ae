// The goal-directed player: starts a game, sleeps off its wounds, takes the riskiest flight it
// dares, sometimes with a crew, walks around traps and monsters to the valuable artifacts, now and
// then looks, asks for help, gives orders and uses its skill, and flies home when the trip has
// gone on long enough or its health runs low, trip after trip until it wins or loses.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crew.h"
#include "crewui.h"
#include "elements.h"
#include "expedition.h"
#include "flights.h"
#include "gameobjects.h"
#include "gameui.h"
#include "map.h"
#include "menus.h"
#include "navigator.h"
#include "observer.h"
#include "people.h"
#include "ordersui.h"
#include "planetui.h"
#include "player.h"
#include "players.h"
#include "profession.h"
#include "questionui.h"
#include "rosterui.h"
#include "screens.h"
#include "trap.h"

namespace {
// Marks the errand among the acquaintances as finished. It must stay outside 0 to 4, the menu
// indices drawn in AtBuddies, and differ from -1, which means nothing chosen yet.
constexpr int BUDDY_DONE = 99;

// True only for an input that confirms a menu item. Callers do their bookkeeping on such an entry
// alone, so inputs that merely move the cursor leave the current wish in place.
bool Activates(const TraceEntry& entry) {
    return entry.mouse.lbutton_pressed ||
           (entry.key.pressed && (entry.key.vk == TCODK_ENTER || entry.key.vk == TCODK_SPACE));
}

// Distance in king's moves: (0, 0) to (3, -2) gives 3, and 1 means any of the eight neighbours.
int Chebyshev(int x1, int y1, int x2, int y2) {
    return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
}

// One game's temper, drawn when it starts.
struct GamePlan {
    int riskCap = 200;
    double crewChance = 0.2;
    int buddyVisits = 1;
    // Trips in a row that brought nothing home: time for riskier planets.
    int emptyTrips = 0;
};

// One expedition's state.
struct TripPlan {
    // Counts calls of AtPlanet, so frames spent on other screens or on planned inputs do not use
    // up the budget.
    int frames = 0;
    int budget = 1500;
    int physFloor = 40, psyFloor = 35, willFloor = 15;
    bool brave = false;
    bool returning = false;
    bool newMap = true;
    bool triedNoSkill = false;
    int waitFrames = 0;
    int stuckFrames = 0;
    int lastX = -1, lastY = -1;
    // Far enough back that the pause of more than 20 frames is already over on the first planet
    // frame: 1 - (-100) = 101.
    int lastSkillFrame = -100;
    // May outlive the member it points to, so Heal looks for it in LandedCrew before reading
    // through it.
    const CrewMember* patient = nullptr;
    Navigator::Path path;
    // Index of the next cell to enter. The cell before it, or pathFrom for step 0, is where the
    // player must be standing for the path to hold.
    size_t pathStep = 0;
    bool pathHome = false;
    int pathFromX = -1, pathFromY = -1;
};

// Each frame Next picks one input from the current screen, and AfterFrame tells the player when a
// game, trip or station stay begins. Plans live at three lengths: game, visit and trip, each reset
// at its own event.
class GoalPlayer : public SoakPlayer {
  public:
    GoalPlayer(std::mt19937& aRng, InputMaker& aInput, double aRandomShare)
        : rng(aRng), input(aInput), randomShare(aRandomShare),
          random(MakeRandomPlayer(aRng, aInput)) {
        StartGame();
    }

    // Planned inputs come first, and each is tied to the screen it was meant for. If another
    // screen has opened, the whole rest of the plan is dropped, since its keys would mean
    // something else there.
    TraceEntry Next() override {
        ScreenId screen = CurrentScreen();
        if (!planned.empty()) {
            // Taken by value on purpose: pop_front destroys the queue's element, and make is still
            // called afterwards.
            auto [expected, make] = planned.front();
            planned.pop_front();
            if (expected == screen) return make();
            planned.clear();
        }
        // Tested after the plan, so random input never cuts into a planned sequence. With a share
        // of 0 no number is drawn for it.
        if (randomShare > 0 && Chance(rng, randomShare)) return random->Next();
        switch (screen) {
        case ScreenId::Menu:
            return AtMenu();
        case ScreenId::Bar:
            return AtBar();
        case ScreenId::Buddies:
            return AtBuddies();
        case ScreenId::BuddyActions:
            return AtBuddyActions();
        case ScreenId::Flights:
            return AtFlights();
        case ScreenId::SelectCrew:
            return AtCrew();
        case ScreenId::Planet:
            return AtPlanet();
        case ScreenId::Look:
        case ScreenId::Skill:
            return input.Key(TCODK_ENTER);
        case ScreenId::Go:
            return AtGo();
        case ScreenId::Orders:
            return AtOrders();
        case ScreenId::Help:
        case ScreenId::Report:
        case ScreenId::Summary:
            return input.Char('z');
        case ScreenId::Question:
            return AtQuestion();
        case ScreenId::Roster:
            return input.Key(TCODK_ESCAPE);
        default:
            return input.Key(TCODK_ENTER);
        }
    }

    // Mostly "Yes", so the game goes on; now and then "No", which must leave it as it was.
    TraceEntry AtQuestion() {
        // Ten in a hundred answers are 'n' and ten Escape. Of the other eighty, 24 are clicks on
        // the Yes box when the question panel exists, the rest 'y'.
        if (!Chance(rng, 0.8)) return Chance(rng, 0.5) ? input.Char('n') : input.Key(TCODK_ESCAPE);
        if (QuestionUI && Chance(rng, 0.3))
            return input.Click(QuestionUI->YesBox().x + 1, QuestionUI->YesBox().y);
        return input.Char('y');
    }

    // The random player hears of every frame too, even those it did not play, so it can take over
    // on any of them.
    void AfterFrame(const Observer& observer) override {
        random->AfterFrame(observer);
        if (observer.GameStarted()) StartGame();
        if (observer.Landed()) StartTrip();
        if (observer.Returned()) {
            visit = Visit{};
            // Counts trips without loot in a row: after the third, FlightChoice lifts the risk
            // cap. One trip with loot sets it back to 0.
            game.emptyTrips = Loot > 0 ? 0 : game.emptyTrips + 1;
        }
    }

    // Planned inputs belong to the screens before the rebuild, so they go, and a new temper is
    // drawn as for a new game.
    void OnRebuild() override {
        random->OnRebuild();
        planned.clear();
        StartGame();
    }

  private:
    using Plan = std::pair<ScreenId, std::function<TraceEntry()>>;

    // One stay at the station between two trips.
    struct Visit {
        int sleeps = 0, wanders = 0, drinks = 0;
        // The chosen bar item, or -1 when BarIntent has to choose again.
        int intent = -1;
        bool flightsEmpty = false;
        bool buddyDone = false;
        int buddyPerson = -1;
        int buddyAction = -1;
        bool crewPlanned = false;
        int crewWanted = 0;
        int crewFrames = 0;
        // Compared by address only, to find the same person again in the list.
        const Man* crewPick = nullptr;
    };

    void StartGame() {
        // The doubled 200 makes the boldest temper come up in two games out of five.
        static const int caps[] = {200, 200, 90, 70, 50};
        game.riskCap = caps[Roll(rng, 5)];
        static const double crew[] = {0.0, 0.2, 0.5, 0.8};
        game.crewChance = crew[Roll(rng, 4)];
        // 0 to 2 for the whole game; buddyDone also limits each stay to one.
        game.buddyVisits = Roll(rng, 3);
        visit = Visit{};
    }

    void StartTrip() {
        trip = TripPlan{};
        trip.budget = 500 + Roll(rng, 2500);
        trip.brave = Chance(rng, 0.15);
        if (ThePlayer) {
            // Home before unconsciousness and panic become likely, but always some way below the
            // health the trip began with: a worn-out explorer still has to earn a living.
            const int32_t* health = ThePlayer->Health;
            // The floor is 45 to 64 percent of the starting health, at least 30, yet at least 10
            // below the start. With 100 and a roll of 10 it is 55; with 35 the percentage is too
            // low, 30 is taken, and the second limit makes it 25.
            trip.physFloor = std::min(std::max(30, health[Phys] * (45 + Roll(rng, 20)) / 100),
                                      health[Phys] - 10);
            trip.psyFloor = std::min(35, health[Psy] - 10);
            trip.willFloor = std::min(15, health[Will] - 10);
        }
        // Leftovers from an earlier trip name planet screens and would match again on this one.
        planned.clear();
    }

    // --- station ---------------------------------------------------------------------------

    TraceEntry AtMenu() {
        StartMenu* menu = FindStartMenu();
        if (!menu) return input.Key(TCODK_ENTER);
        return ChooseItem(input, rng, *menu, ItemIndex(StartItem::NewGame));
    }

    // The order of the tests is the order of priorities. The counters for sleeps, wanders and
    // drinks bound each of these, so a value that will not rise cannot hold the player at the
    // station.
    int BarIntent() {
        if (!PlayerGuy) return ItemIndex(BarItem::CheckFlights);
        // With no flight on offer the only thing to do is to let time pass.
        if (visit.flightsEmpty) return ItemIndex(BarItem::Sleep);
        if (game.buddyVisits > 0 && !visit.buddyDone) return ItemIndex(BarItem::BuddiesList);
        bool rich = money > 2500;
        if (rich && PlayerGuy->MaxHealth[Phys] < 75 && visit.sleeps < 12)
            return ItemIndex(BarItem::Sleep);
        if (rich && PlayerGuy->MaxHealth[Psy] < 65 && visit.wanders < 6)
            return ItemIndex(BarItem::Wander);
        // Persons leave the station all the time; a crew needs new acquaintances from the bar.
        int others = static_cast<int>(std::count_if(
            AllPeople.begin(), AllPeople.end(), [](Man* p) { return !p->dead && p != PlayerGuy; }));
        if (money > 1500 && game.crewChance > 0 && others < 4 && visit.drinks < 5)
            return ItemIndex(BarItem::Drink);
        return ItemIndex(BarItem::CheckFlights);
    }

    TraceEntry AtBar() {
        BarMenu* menu = FindBarMenu();
        if (!menu) return input.Key(TCODK_ENTER);
        // Chosen once and kept until confirmed, so that several key presses steer towards the same
        // item.
        if (visit.intent < 0) visit.intent = BarIntent();
        TraceEntry entry = ChooseItem(input, rng, *menu, visit.intent);
        if (Activates(entry)) {
            switch (visit.intent) {
            case ItemIndex(BarItem::Sleep):
                // After the 3rd, 6th, 9th sleep the flag falls and BarIntent weighs its other
                // choices again; AtFlights raises it anew if the list is still empty.
                ++visit.sleeps;
                // A night may bring new flights; look again after it.
                if (visit.flightsEmpty && visit.sleeps % 3 == 0) visit.flightsEmpty = false;
                break;
            case ItemIndex(BarItem::Wander):
                ++visit.wanders;
                break;
            case ItemIndex(BarItem::Drink):
                ++visit.drinks;
                break;
            case ItemIndex(BarItem::BuddiesList):
                visit.buddyDone = true;
                --game.buddyVisits;
                break;
            default:
                break;
            }
            // The next frame at the bar chooses afresh, with the counters just updated.
            visit.intent = -1;
        }
        return entry;
    }

    TraceEntry AtBuddies() {
        if (!Buddies) return input.Key(TCODK_ENTER);
        int count = static_cast<int>(Buddies->Elements.size());
        if (visit.buddyPerson < 0) {
            // Entry 0 is kept out of the draw when there are others, because it serves as the way
            // out. With 5 entries the pick is 1 to 4.
            visit.buddyPerson = count > 1 ? 1 + Roll(rng, count - 1) : 0;
            // The weights add up to 100, so the fourth action comes up in 2 of 100 cases. The
            // index drawn is used directly as the menu item.
            visit.buddyAction = PickWeighted(rng, {30, 30, 30, 2, 8});
        }
        // The list may have become shorter since the draw, hence the upper limit. An empty list
        // would give -1, which the next line lifts to 0.
        int want = visit.buddyAction == BUDDY_DONE ? 0 : std::min(visit.buddyPerson, count - 1);
        return ChooseItem(input, rng, *Buddies, std::max(want, 0));
    }

    TraceEntry AtBuddyActions() {
        if (!BuddyActions) return input.Key(TCODK_ENTER);
        int want = visit.buddyAction < 0 || visit.buddyAction == BUDDY_DONE
                       ? ItemIndex(BuddyAction::Cancel)
                       : visit.buddyAction;
        TraceEntry entry = ChooseItem(input, rng, *BuddyActions, want);
        // Back on the list of acquaintances, this makes AtBuddies head for entry 0 instead of the
        // same person.
        if (Activates(entry)) visit.buddyAction = BUDDY_DONE;
        return entry;
    }

    // The riskiest flight within the cap; on equal risk the earlier one stays. With a cap of 70
    // and risks 40, 90 and 65 the answer is index 2. If none fits, the first flight is taken, so
    // the player never waits for a mild one.
    int FlightChoice() const {
        int best = -1;
        for (size_t i = 0; i < AllFlights.size(); ++i) {
            int risk = AllFlights[i]->Risk;
            int cap = game.emptyTrips >= 3 ? 1000 : game.riskCap;
            if (risk <= cap && (best < 0 || risk > AllFlights[best]->Risk))
                best = static_cast<int>(i);
        }
        return best < 0 ? 0 : best;
    }

    TraceEntry AtFlights() {
        if (!Flights) return input.Key(TCODK_ENTER);
        if (AllFlights.empty()) {
            // Tells BarIntent to sleep instead of coming straight back here.
            visit.flightsEmpty = true;
            return ChooseItem(input, rng, *Flights, 0);
        }
        // Flights start at menu entry 1, so flight index 2 is entry 3.
        return ChooseItem(input, rng, *Flights, FlightChoice() + 1);
    }

    TraceEntry AtCrew() {
        if (!SelectCrew) return input.Key(TCODK_ENTER);
        CrewList* left = SelectCrew->Lists[0];
        CrewList* action = SelectCrew->Lists[2];
        // The crew size is drawn once per stay; drawing it every frame would move the goal while
        // people are being picked.
        if (!visit.crewPlanned) {
            visit.crewPlanned = true;
            // One place is the player's own. With 5 left the wish is 1 to 3 people; with none left
            // Roll is not reached, as it needs a positive range.
            int room = SelectCrew->MyFlight ? SelectCrew->MyFlight->MaxCommand - 1 : 0;
            visit.crewWanted =
                room > 0 && Chance(rng, game.crewChance) ? 1 + Roll(rng, std::min(3, room)) : 0;
        }
        ++visit.crewFrames;
        // The frame limit ends the search even if the crew never reaches the wanted size; after
        // it, or when nobody agrees, the action list's first entry is chosen.
        if (static_cast<int>(Crew.size()) < visit.crewWanted && visit.crewFrames < 60) {
            int pick = PickCrewMember(*left);
            if (pick >= 0) return ChooseCrewItem(left, pick);
        }
        return ChooseCrewItem(action, 0);
    }

    // A person who agrees, a healer (doctor or psychologist) first; kept until taken, so that
    // several key presses aim at the same person.
    int PickCrewMember(const CrewList& left) {
        std::vector<int> agreeing, healers;
        // List entries and Persons run in parallel by index, so the loop stops at the shorter of
        // the two.
        for (size_t i = 0; i < left.Elements.size() && i < SelectCrew->Persons.size(); ++i) {
            // Tested before the remembered pick, so a person whose entry now carries this mark is
            // given up.
            if (left.Elements[i].rfind("(NO) ", 0) == 0) continue;
            if (SelectCrew->Persons[i] == visit.crewPick) return static_cast<int>(i);
            // A null profession is harmless here: dynamic_cast of null yields null, and the person
            // still counts as agreeing.
            const Profession* job = SelectCrew->Persons[i]->Class;
            agreeing.push_back(static_cast<int>(i));
            if (dynamic_cast<const Medic*>(job) || dynamic_cast<const Psychologist*>(job))
                healers.push_back(static_cast<int>(i));
        }
        const auto& pool = healers.empty() ? agreeing : healers;
        if (pool.empty()) return -1;
        int pick = pool[Roll(rng, static_cast<int>(pool.size()))];
        visit.crewPick = SelectCrew->Persons[pick];
        return pick;
    }

    TraceEntry ChooseCrewItem(CrewList* list, int want) {
        // Several lists share this screen, so ChooseItem is told whether this one is the list that
        // KeyLock points to.
        bool keys = SelectCrew->KeyLock == list;
        return ChooseItem(input, rng, *list, want, true, keys);
    }

    // --- planet ----------------------------------------------------------------------------

    TraceEntry StepKey(int dx, int dy) { return input.Key(DirectionKey(dx, dy, Chance(rng, 0.6))); }

    // The order sets what matters more: a recall comes before everything, then the decision to go
    // home, then fleeing, then side activities, and only then the walk. Each frame yields exactly
    // one input.
    TraceEntry AtPlanet() {
        if (!TheMap || !ThePlayer || !Shuttle) return input.Nothing();
        ++trip.frames;
        // Must come before any question to nav in this frame: Flee, PathTo and Walkable answer
        // from what was surveyed. The flag is true only on the first planet frame of a trip.
        nav.Survey(*TheMap, trip.newMap);
        trip.newMap = false;
        const Player& me = *ThePlayer;
        TrackProgress(me);
        if (AllPanic) return WhileRecalled(me);
        // Once set, the flag stays until the next landing, so health that recovers does not send
        // the player out again.
        if (!trip.returning && ShouldReturn(me)) {
            trip.returning = true;
            trip.path = {};
        }
        if (auto flee = nav.Flee(me.x, me.y)) {
            // Fleeing leaves the track, so the remembered path no longer starts where the player
            // stands.
            trip.path = {};
            return StepKey(flee->first, flee->second);
        }
        if (auto extra = Extras(me)) return *extra;
        return trip.returning ? GoHome(me) : GoLoot(me);
    }

    void TrackProgress(const Player& me) {
        // The starting position of -1, -1 lies off the map, so the first frame counts as movement.
        if (me.x == trip.lastX && me.y == trip.lastY)
            ++trip.stuckFrames;
        else
            trip.stuckFrames = 0;
        trip.lastX = me.x;
        trip.lastY = me.y;
    }

    bool ShouldReturn(const Player& me) const {
        return trip.frames > trip.budget || me.Health[Phys] < trip.physFloor ||
               me.Health[Psy] < trip.psyFloor || me.Health[Will] < trip.willFloor ||
               trip.stuckFrames > 200;
    }

    // Standing on the shuttle's own cell counts as well, at distance 0.
    bool NextToShuttle(int x, int y) const { return Chebyshev(x, y, Shuttle->x, Shuttle->y) <= 1; }

    TraceEntry WhileRecalled(const Player& me) {
        if (!NextToShuttle(me.x, me.y)) return GoHome(me);
        // Time passes only while the player acts: step in place while the crew runs home.
        if (++trip.waitFrames > 25) return input.Char('<');
        return input.Key(TCODK_KP5);
    }

    // Follows the remembered path while it still holds, else looks for a new one.
    std::optional<TraceEntry> FollowPath(const Player& me,
                                         const std::function<bool(int, int)>& goal, bool home) {
        // This test comes first because the block below reads the last and the next cell, which an
        // empty or finished path does not have. A path to loot is also never reused for the way
        // home.
        bool valid = trip.pathHome == home && trip.pathStep < trip.path.cells.size();
        if (valid) {
            auto [gx, gy] = trip.path.cells.back();
            auto [nx, ny] = trip.path.cells[trip.pathStep];
            auto [ex, ey] = trip.pathStep == 0 ? std::make_pair(trip.pathFromX, trip.pathFromY)
                                               : trip.path.cells[trip.pathStep - 1];
            // Off the track (confused, swapped, pushed), the goal gone, the way shut, or simply
            // time to look again for something nearer.
            valid = ex == me.x && ey == me.y && goal(gx, gy) &&
                    nav.Walkable(nx, ny, trip.path.throughHazards) && trip.frames % 25 != 0;
        }
        if (!valid) {
            // The clean way is preferred even if longer. Crossing hazards is tried only when there
            // is no other, and then only on the way home or on a brave trip.
            auto path = nav.PathTo(me.x, me.y, goal, false);
            if (!path && (home || trip.brave)) path = nav.PathTo(me.x, me.y, goal, true);
            if (!path) return std::nullopt;
            trip.path = *path;
            trip.pathStep = 0;
            trip.pathHome = home;
            trip.pathFromX = me.x;
            trip.pathFromY = me.y;
        }
        // The step counts as taken when the key is sent. If the move fails, the next frame finds
        // the player on the wrong cell and searches again.
        auto [nx, ny] = trip.path.cells[trip.pathStep++];
        return StepKey(nx - me.x, ny - me.y);
    }

    TraceEntry GoLoot(const Player& me) {
        auto nice = [this](int x, int y) { return nav.Has(x, y, Navigator::NiceLoot); };
        if (auto step = FollowPath(me, nice, false)) return *step;
        // Nothing valuable left within reach: this trip is done.
        trip.returning = true;
        return GoHome(me);
    }

    TraceEntry GoHome(const Player& me) {
        if (NextToShuttle(me.x, me.y)) return input.Char('<');
        auto beside = [this](int x, int y) {
            return NextToShuttle(x, y) && !(x == Shuttle->x && y == Shuttle->y);
        };
        // Now and then the game's own travel home, left to run for a while.
        if (Chance(rng, 0.01)) return Travel('<', 10 + Roll(rng, 60));
        if (auto step = FollowPath(me, beside, true)) return *step;
        // No way home on foot that we can see: try the game's own walk, then stand and wait.
        if (auto cell = MapCellOnScreen(Shuttle->x + 1, Shuttle->y); cell && Chance(rng, 0.2)) {
            // Idle frames let the walk go on. If another screen interrupts it, Next throws the
            // remaining ones away.
            for (int i = 0; i < 10; ++i)
                planned.emplace_back(ScreenId::Planet, [this] { return input.Nothing(); });
            return input.Click(cell->first, cell->second);
        }
        return input.Key(TCODK_KP5);
    }

    // Looking, help, orders, skills, clicks: the rest of what a player does on a planet.
    std::optional<TraceEntry> Extras(const Player& me) {
        // After a use at frame 100 the next can come at 121 at the earliest.
        if (trip.frames - trip.lastSkillFrame > 20 && (trip.patient || Chance(rng, 0.3)))
            if (auto skill = UseSkill(me)) {
                trip.lastSkillFrame = trip.frames;
                return skill;
            }
        if (Chance(rng, 0.004)) {
            // Queued now but played on the next frame, after the 'x' returned below has had its
            // chance to open the screen.
            planned.emplace_back(ScreenId::Look, [this] { return LookPick(); });
            return input.Char('x');
        }
        if (Chance(rng, 0.0015)) return input.Char('?');
        if (LandedCrew.size() > 1 && Chance(rng, 0.006)) {
            // Remembered until the orders screen is confirmed, which may be several frames later.
            ordersWant = static_cast<OrderItem>(PickWeighted(rng, {30, 20, 25, 5, 20}));
            // 0 is the whole crew (F1), as on the roster's first line.
            int member = Roll(rng, static_cast<int>(LandedCrew.size()));
            if (Chance(rng, 0.3)) return OrdersThroughRoster(member);
            // The function keys have consecutive codes, so member 2 is F3.
            return input.Key(static_cast<TCOD_keycode_t>(TCODK_F1 + member));
        }
        if (Chance(rng, 0.002)) return GlanceAtRoster();
        if (Chance(rng, 0.002)) return Travel('o', 10 + Roll(rng, 60));
        if (Chance(rng, 0.003))
            if (auto cell = DangerOnScreen()) {
                trip.path = {};
                return WalkAndWait(input.Click(cell->first, cell->second), Roll(rng, 20));
            }
        if (Chance(rng, 0.003)) return input.Click(2 + Roll(rng, 20), 5 + Roll(rng, 20));
        if (Chance(rng, 0.004)) return input.Nothing();
        return std::nullopt;
    }

    // A travel key, or a click, and as many idle frames for the walk to go on, unless it stops.
    TraceEntry WalkAndWait(TraceEntry start, int frames) {
        for (int i = 0; i < frames; ++i)
            planned.emplace_back(ScreenId::Planet, [this] { return input.Nothing(); });
        return start;
    }
    TraceEntry Travel(char key, int frames) {
        trip.path = {};
        return WalkAndWait(input.Char(key), frames);
    }

    // The roster's entry of a member picked with the keys (from the top) or a click, then its
    // orders.
    TraceEntry OrdersThroughRoster(int entry) {
        // For entry 2 the sequence is 'c', Home, Down, Down, Enter. Home comes first so that the
        // count does not depend on where the cursor was.
        if (Chance(rng, 0.5)) {
            planned.emplace_back(ScreenId::Roster, [this] { return input.Key(TCODK_HOME); });
            for (int i = 0; i < entry; ++i)
                planned.emplace_back(ScreenId::Roster, [this] { return input.Key(TCODK_DOWN); });
            planned.emplace_back(ScreenId::Roster, [this] { return input.Key(TCODK_ENTER); });
        } else {
            // The entry is captured by value, as this function has long returned when the click is
            // made.
            planned.emplace_back(ScreenId::Roster, [this, entry] {
                return input.Click(40, RosterPanel::EntryRow(entry));
            });
        }
        return input.Char('c');
    }

    // A look at the crew, a few frames long, and back to the map.
    TraceEntry GlanceAtRoster() {
        for (int i = Roll(rng, 10); i > 0; --i)
            planned.emplace_back(ScreenId::Roster, [this] { return input.Nothing(); });
        planned.emplace_back(ScreenId::Roster, [this] {
            return Chance(rng, 0.5) ? input.Key(TCODK_ESCAPE) : input.Char('c');
        });
        return input.Char('c');
    }

    TraceEntry LookPick() {
        if (Chance(rng, 0.5)) return input.Key(TCODK_ENTER);
        return input.Click(3 + Roll(rng, 74), 3 + Roll(rng, 28));
    }

    // Plans 'a', then the cursor onto (x, y) and a pick, when the target is in view.
    std::optional<TraceEntry> SkillAt(const Player& me, int x, int y) {
        int dx = x - me.x, dy = y - me.y;
        // For a target next to the player the keys will do: from (5, 5) to (6, 4) that is 'a', one
        // step up and right, Enter. On the player's own cell the step is left out.
        if (Chebyshev(0, 0, dx, dy) <= 1 && Chance(rng, 0.6)) {
            if (dx != 0 || dy != 0)
                planned.emplace_back(ScreenId::Skill, [this, dx, dy] { return StepKey(dx, dy); });
            planned.emplace_back(ScreenId::Skill, [this] { return input.Key(TCODK_ENTER); });
            return input.Char('a');
        }
        auto cell = MapCellOnScreen(x, y);
        // Nothing has been queued up to here, so giving up leaves no stray inputs behind.
        if (!cell) return std::nullopt;
        planned.emplace_back(ScreenId::Skill,
                             [this, cell] { return input.Click(cell->first, cell->second); });
        return input.Char('a');
    }

    // A doctor or psychologist looks after the crew: a hurt comrade (and now and then a sound
    // one, which costs time and nothing else) is walked up to and treated.
    std::optional<TraceEntry> Heal(const Player& me, int kind) {
        // Reads through Who, so the search below tests that pointer first.
        auto hurt = [kind](const CrewMember* m) {
            return m->Health[kind] < m->Who->MaxHealth[kind];
        };
        const CrewMember* patient = nullptr;
        // A patient already chosen is kept while still among the landed crew; only otherwise does
        // the second loop look for someone new within 12 cells.
        for (size_t i = 1; i < LandedCrew.size() && !patient; ++i)
            if (LandedCrew[i] == trip.patient) patient = trip.patient;
        for (size_t i = 1; i < LandedCrew.size() && !patient; ++i) {
            const CrewMember* other = LandedCrew[i];
            if (other->Who && Chebyshev(me.x, me.y, other->x, other->y) <= 12 &&
                (hurt(other) || Chance(rng, 0.1)))
                patient = other;
        }
        trip.patient = patient;
        if (!patient) return std::nullopt;
        int px = patient->x, py = patient->y;
        if (Chebyshev(me.x, me.y, px, py) == 1) {
            trip.patient = nullptr;
            return SkillAt(me, px, py);
        }
        auto beside = [px, py](int x, int y) { return Chebyshev(x, y, px, py) == 1; };
        auto path = nav.PathTo(me.x, me.y, beside, false);
        // Someone near in a straight line can be far on foot, behind a wall for example; beyond 16
        // steps the patient is given up.
        if (!path || path->cells.size() > 16) {
            trip.patient = nullptr;
            return std::nullopt;
        }
        trip.path = {};
        // Keep walking on the next frames; the skill pause counts from the treatment.
        trip.lastSkillFrame = trip.frames - 21;
        // Only the first step is used, and the path is searched anew each time because the patient
        // may move as well.
        auto [nx, ny] = path->cells.front();
        return StepKey(nx - me.x, ny - me.y);
    }

    std::optional<TraceEntry> UseSkill(const Player& me) {
        // A null profession or an exhausted player has no skill to use now.
        if (!me.Who || !me.Who->Class || me.exhausted > 0) return std::nullopt;
        const Profession* job = me.Who->Class;
        if (dynamic_cast<const Medic*>(job) || dynamic_cast<const Psychologist*>(job)) {
            int kind = dynamic_cast<const Medic*>(job) ? Phys : Psy;
            return Heal(me, kind);
        } else if (dynamic_cast<const Marine*>(job)) {
            // Takes the first monster within 8 cells in the navigator's order, which need not be
            // the nearest.
            for (const auto& [x, y] : nav.Monsters())
                if (Chebyshev(me.x, me.y, x, y) <= 8) return SkillAt(me, x, y);
        } else if (dynamic_cast<const Scientist*>(job)) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    int x = me.x + dx, y = me.y + dy;
                    // The bounds are tested before Cache is indexed, since neighbours of an edge
                    // cell lie off the map.
                    if ((dx || dy) && nav.Inside(x, y))
                        for (const GameObject* object : TheMap->Cache[x][y]) {
                            auto* trap = dynamic_cast<const Trap*>(object);
                            if (trap && trap->Revealed()) return SkillAt(me, x, y);
                        }
                }
        } else if (!trip.triedNoSkill) {
            // Other professions try once per trip, on their own cell; the flag keeps them from
            // repeating it.
            trip.triedNoSkill = true;
            return SkillAt(me, me.x, me.y);
        }
        return std::nullopt;
    }

    TraceEntry AtOrders() {
        if (!OrdersUI) return input.Key(TCODK_ENTER);
        // The whole crew's menu lists no PANIC; Cancel stands in for it there.
        int want = OrdersUI->IndexOf(ordersWant.value_or(OrderItem::Cancel));
        if (want < 0) want = OrdersUI->IndexOf(OrderItem::Cancel);
        TraceEntry entry = ChooseItem(input, rng, *OrdersUI, want);
        // Dropped only when confirmed. An orders screen opened later without a wish is then left
        // through Cancel.
        if (Activates(entry)) ordersWant.reset();
        return entry;
    }

    TraceEntry AtGo() {
        if (ThePlayer && Chance(rng, 0.7)) {
            // Offsets run from -10 to 10. A cell out of view falls through to the keys below,
            // where a step of 0, 0 is possible.
            int x = ThePlayer->x + Roll(rng, 21) - 10, y = ThePlayer->y + Roll(rng, 21) - 10;
            if (auto cell = MapCellOnScreen(x, y)) return input.Click(cell->first, cell->second);
        }
        return Chance(rng, 0.5) ? StepKey(Roll(rng, 3) - 1, Roll(rng, 3) - 1)
                                : input.Key(TCODK_ENTER);
    }

    // Shared with the random player and the caller, so every draw shifts the ones after it: adding
    // or reordering a Chance or Roll changes the run a seed gives.
    std::mt19937& rng;
    InputMaker& input;
    double randomShare;
    std::unique_ptr<SoakPlayer> random;
    // The queued functions hold this object's pointer, so the player must not be copied or moved
    // while any are waiting.
    std::deque<Plan> planned;
    Navigator nav;
    GamePlan game;
    Visit visit;
    TripPlan trip;
    std::optional<OrderItem> ordersWant;
};
} // namespace

// The player keeps references to rng and input, so both must outlive it.
std::unique_ptr<SoakPlayer> MakeGoalPlayer(std::mt19937& rng, InputMaker& input,
                                           double randomShare) {
    return std::make_unique<GoalPlayer>(rng, input, randomShare);
}
