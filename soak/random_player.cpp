// The random player: keys and mouse weighted toward what the current screen takes, with a share of
// garbage records (any key code, modifiers, off-window mouse) on every screen.
#include <algorithm>
#include <cstdlib>

#include "crewui.h"
#include "expedition.h"
#include "gameobjects.h"
#include "gameui.h"
#include "map.h"
#include "menus.h"
#include "observer.h"
#include "ordersui.h"
#include "planetui.h"
#include "player.h"
#include "players.h"
#include "questionui.h"
#include "screens.h"

namespace {
// Plays by dice. Each frame Next asks CurrentScreen where the player stands and passes the turn to
// the method for that screen, which gives back one input record. Most screens need no memory
// between frames, since the choice is made afresh from what the widgets show. The planet does:
// planetFrames counts from the landing, homeAfter says when to turn back, walkFrames keeps the
// input idle while a walk runs, and the heading makes the wandering go somewhere. AfterFrame and
// OnRebuild set the counts back for a new landing or a new game.
class RandomPlayer : public SoakPlayer {
  public:
    // Both are held by reference, so the generator and the input maker must outlive the player.
    // Adding, dropping or reordering a draw shifts the later ones, and the same seed then plays a
    // different game.
    RandomPlayer(std::mt19937& aRng, InputMaker& aInput) : rng(aRng), input(aInput) {}

    TraceEntry Next() override {
        // Rolled before the screen is looked at, so garbage can strike in the middle of a walk
        // too; walkFrames stays as it was.
        if (Chance(rng, 0.03)) return input.Garbage(rng);
        ScreenId screen = CurrentScreen();
        // The wait belongs to the planet. If a question or a page comes up on the way, what is
        // left of it is dropped, or the player would sit idle for it after coming back.
        if (screen != ScreenId::Planet) walkFrames = 0;
        // Now and then a look at the message history, from wherever the player is.
        if (screen != ScreenId::History && Chance(rng, 0.002)) return input.CtrlChar('p');
        switch (screen) {
        case ScreenId::Menu:
            return AtMenu();
        case ScreenId::Bar:
            return AtBar();
        case ScreenId::Buddies:
            return AtList(Buddies, {25, 75});
        case ScreenId::BuddyActions:
            return AtList(BuddyActions, {20, 25, 25, 5, 25});
        case ScreenId::Flights:
            return AtList(Flights, {15, 85});
        case ScreenId::SelectCrew:
            return AtCrew();
        case ScreenId::Planet:
            return AtPlanet();
        case ScreenId::Look:
        case ScreenId::Skill:
        case ScreenId::Go:
            return AtTargeting();
        case ScreenId::Orders:
            return AtList(OrdersUI, {25, 15, 25, 10, 25});
        case ScreenId::Help:
        case ScreenId::Report:
        case ScreenId::Summary:
            return AtHelp();
        case ScreenId::History:
            return AtHistory();
        case ScreenId::Question:
            return AtQuestion();
        case ScreenId::Roster:
            return AtRoster();
        default:
            // Win, None and OtherFocus end up here. Enter or garbage keeps keys coming on screens
            // that have no method of their own.
            return Chance(rng, 0.5) ? input.Garbage(rng) : input.Key(TCODK_ENTER);
        }
    }

    void AfterFrame(const Observer& observer) override {
        // Back at 0, the next call of AtPlanet counts 1 and rolls a new time for turning home.
        if (observer.Landed()) planetFrames = 0;
    }

    void OnRebuild() override {
        planetFrames = 0;
        walkFrames = 0;
    }

  private:
    // Weights: one per item, or two (the first item, then all the others alike).
    TraceEntry AtList(const UIList* list, std::initializer_list<int> weights) {
        // With no items there is nothing to roll among; past this line the count is at least 1.
        if (!list || list->Elements.empty()) return input.Key(TCODK_ENTER);
        if (Chance(rng, 0.2)) return BrowseList(input, rng, *list);
        int count = static_cast<int>(list->Elements.size());
        int want = 0;
        // With weights 25 and 75 and five items, the first comes up 25 times in a hundred and the
        // other four share the 75, nearly 19 each. A list of one item takes the first without a
        // roll, as count - 1 would leave Roll a range of zero.
        if (weights.size() == 2) {
            auto w = weights.begin();
            want =
                count == 1 || PickWeighted(rng, {w[0], w[1]}) == 0 ? 0 : 1 + Roll(rng, count - 1);
        } else {
            // One weight per item, by position. On a shorter list the surplus falls to the last
            // item: weights 20, 25, 25, 5, 25 over three items give the third 55 in a hundred.
            // Items past the last weight are not picked here.
            want = std::min(count - 1, PickWeighted(rng, weights));
        }
        return ChooseItem(input, rng, *list, want);
    }

    TraceEntry AtMenu() {
        StartMenu* menu = FindStartMenu();
        if (!menu) return input.Key(TCODK_ENTER);
        if (Chance(rng, 0.1)) return BrowseList(input, rng, *menu);
        // Quitting ends the game at once; now and then is enough.
        int want = Chance(rng, 0.97) ? 0 : 1;
        // Half the time Home is pressed instead of leaving the way back to the first item to
        // ChooseItem.
        if (want == 0 && menu->Selected() != 0 && Chance(rng, 0.5)) return input.Key(TCODK_HOME);
        return ChooseItem(input, rng, *menu, want);
    }

    TraceEntry AtBar() {
        BarMenu* menu = FindBarMenu();
        if (!menu) return input.Key(TCODK_ENTER);
        if (Chance(rng, 0.15)) return BrowseList(input, rng, *menu);
        // The weights add up to 100 and go by the item's position. Unlike in AtList the pick is
        // not cut to the list's length, so a change to the menu's items needs a change here.
        int want = PickWeighted(rng, {22, 14, 14, 35, 14, 1});
        // Keys pass over "Quit" on their way; Enter must not land on it by chance.
        const int quit = ItemIndex(BarItem::Quit);
        if (menu->Selected() == quit && want != quit) return input.Key(TCODK_HOME);
        return ChooseItem(input, rng, *menu, want);
    }

    TraceEntry AtCrew() {
        if (!SelectCrew) return input.Key(TCODK_TAB);
        CrewList* left = SelectCrew->Lists[0];
        CrewList* right = SelectCrew->Lists[1];
        CrewList* action = SelectCrew->Lists[2];
        // The weights add up to 100. The left list gets 40 against 14 for the right one, and the
        // action list's first item 22 against 4 for its second.
        switch (PickWeighted(rng, {6, 8, 40, 14, 22, 4, 6})) {
        case 0:
            return input.Key(TCODK_TAB);
        case 1:
            return BrowseList(input, rng, *SelectCrew->Lists[Roll(rng, 3)]);
        case 2:
            return OnCrewList(left);
        case 3:
            return OnCrewList(right);
        case 4:
            return OnCrewList(action, 0);
        case 5:
            return OnCrewList(action, 1);
        default:
            return input.Garbage(rng);
        }
    }

    // A negative want means any item, rolled evenly. SelectCrew must not be null here; AtCrew has
    // checked it.
    TraceEntry OnCrewList(CrewList* list, int want = -1) {
        if (!list) return input.Key(TCODK_TAB);
        int count = static_cast<int>(list->Elements.size());
        if (count == 0) return Chance(rng, 0.5) ? input.Key(TCODK_ENTER) : input.Key(TCODK_HOME);
        if (want < 0) want = Roll(rng, count);
        bool keysReachIt = SelectCrew->KeyLock == list;
        // When KeyLock is on another list, Tab is tried three times in ten. Otherwise ChooseItem
        // is told that keys don't reach this list, so it can choose its means accordingly.
        if (!keysReachIt && Chance(rng, 0.3)) return input.Key(TCODK_TAB);
        return ChooseItem(input, rng, *list, want, true, keysReachIt);
    }

    // Both answers, by every way there is to give them, and keys that answer nothing.
    TraceEntry AtQuestion() {
        if (!QuestionUI) return input.Key(TCODK_ESCAPE);
        // The boxes are asked for on each call, so the clicks below follow the question wherever
        // it lies. The roll covers the box's whole width, on its top row.
        const Box yes = QuestionUI->YesBox(), no = QuestionUI->NoBox();
        switch (PickWeighted(rng, {18, 18, 10, 10, 10, 8, 8, 6, 6, 6})) {
        case 0:
            return input.Char(Chance(rng, 0.5) ? 'y' : 'Y');
        case 1:
            return input.Char(Chance(rng, 0.5) ? 'n' : 'N');
        case 2:
            return input.Key(TCODK_ESCAPE);
        case 3:
            return input.Key(Chance(rng, 0.5) ? TCODK_ENTER : TCODK_SPACE);
        case 4:
            return input.Key(Chance(rng, 0.5) ? TCODK_LEFT : TCODK_TAB);
        case 5:
            return input.Click(yes.x + Roll(rng, yes.width), yes.y);
        case 6:
            return input.Click(no.x + Roll(rng, no.width), no.y);
        case 7:
            return input.MoveTo(Roll(rng, 80), Roll(rng, 40));
        case 8:
            return input.Click(Roll(rng, 80), Roll(rng, 40));
        default:
            return input.Garbage(rng);
        }
    }

    TraceEntry AtHelp() {
        if (Chance(rng, 0.15))
            return Chance(rng, 0.5) ? input.Click(Roll(rng, 80), Roll(rng, 40))
                                    : input.MoveTo(Roll(rng, 80), Roll(rng, 40));
        static const TCOD_keycode_t keys[] = {TCODK_ENTER, TCODK_SPACE, TCODK_ESCAPE, TCODK_UP,
                                              TCODK_KP5,   TCODK_F2,    TCODK_TAB};
        // Taken from the 85 in a hundred that the mouse left: 34 become a letter and 51 one of the
        // seven keys.
        if (Chance(rng, 0.4)) return input.Char(static_cast<char>('a' + Roll(rng, 26)));
        return input.Key(keys[Roll(rng, 7)]);
    }

    // Mostly scrolling, which keeps the page open; any other key or a click closes it.
    TraceEntry AtHistory() {
        static const TCOD_keycode_t scroll[] = {TCODK_UP,       TCODK_DOWN, TCODK_PAGEUP,
                                                TCODK_PAGEDOWN, TCODK_HOME, TCODK_END};
        // Of a hundred frames 70 scroll, 9 click and 21 press Escape or q, so the page stays open
        // for about three frames on average.
        if (Chance(rng, 0.7)) return input.Key(scroll[Roll(rng, 6)]);
        if (Chance(rng, 0.3)) return input.Click(Roll(rng, 80), Roll(rng, 40));
        return Chance(rng, 0.5) ? input.Key(TCODK_ESCAPE) : input.Char('q');
    }

    // A random map cell on screen, inside the map view's frame.
    std::pair<int, int> MapViewCell() { return {3 + Roll(rng, 74), 3 + Roll(rng, 28)}; }

    // Each axis rolls -1, 0 or 1, so one step in nine has no direction at all.
    TraceEntry RandomStep() {
        int dx = Roll(rng, 3) - 1, dy = Roll(rng, 3) - 1;
        return input.Key(DirectionKey(dx, dy, Chance(rng, 0.5)));
    }

    TraceEntry AtPlanet() {
        ++planetFrames;
        // The first frame after a landing sets the length of the stay, from 200 to 3199 frames.
        // Idle frames count toward it, those on other screens don't.
        if (planetFrames == 1) homeAfter = 200 + Roll(rng, 3000);
        // Nothing is pressed while a walk may be running, as a key sent now could cut it short.
        if (walkFrames > 0) {
            --walkFrames;
            return input.Nothing();
        }
        // One frame in five still goes to the picks below, so the way home also meets looks,
        // clicks and stray keys.
        if (ThePlayer && Shuttle && planetFrames > homeAfter && Chance(rng, 0.8)) return HeadHome();
        // The weights stand in the order of the cases, the last one for the default. They add up
        // to 108, not 100, so wandering takes 55 of 108, about half the frames.
        switch (PickWeighted(rng, {55, 4, 4, 2, 3, 4, 3, 8, 6, 1, 1, 5, 4, 2, 3, 3})) {
        case 0:
            return Wander();
        case 1:
            return input.Char(Chance(rng, 0.5) ? 'x' : 'X');
        case 2:
            return input.Char(Chance(rng, 0.5) ? 'a' : 'A');
        case 3:
            return input.Char('?');
        case 4:
            // Away from the shuttle the travel there, which a few idle frames let run.
            walkFrames = Roll(rng, 40);
            return input.Char('<');
        case 5:
            return input.Key(static_cast<TCOD_keycode_t>(TCODK_F1 + Roll(rng, 12)));
        case 6: {
            static const TCOD_keycode_t keys[] = {TCODK_TAB, TCODK_ENTER, TCODK_SPACE,
                                                  TCODK_ESCAPE};
            return input.Key(keys[Roll(rng, 4)]);
        }
        case 7: {
            auto [x, y] = MapViewCell();
            return input.MoveTo(x, y);
        }
        case 8: {
            auto [x, y] = MapViewCell();
            // From 0 to 29 idle frames. A short roll lets the next input fall into the walk, a
            // long one lets it run on.
            walkFrames = Roll(rng, 30);
            return input.Click(x, y);
        }
        case 9: {
            auto [x, y] = MapViewCell();
            return input.RightClick(x, y);
        }
        case 10:
            return input.Click(2 + Roll(rng, 20), 5 + Roll(rng, 20));
        case 11:
            return input.Nothing();
        case 12:
            // Codes 32 to 126, the printable ASCII characters from space to tilde.
            return input.Char(static_cast<char>(32 + Roll(rng, 95)));
        case 13:
            return input.Char('c');
        case 14:
            walkFrames = Roll(rng, 80);
            return input.Char('o');
        default:
            // A click on a danger in view: the walk must stop short of it.
            if (auto cell = DangerOnScreen()) {
                walkFrames = Roll(rng, 30);
                return input.Click(cell->first, cell->second);
            }
            return input.Nothing();
        }
    }

    // Picking about the roster with keys and mouse, now and then an order, and back.
    TraceEntry AtRoster() {
        switch (PickWeighted(rng, {30, 10, 10, 10, 10, 10, 5, 15})) {
        case 0: {
            static const TCOD_keycode_t keys[] = {TCODK_UP,  TCODK_DOWN, TCODK_HOME,
                                                  TCODK_END, TCODK_KP8,  TCODK_KP2};
            return input.Key(keys[Roll(rng, 6)]);
        }
        case 1:
            return input.Char(Chance(rng, 0.5) ? 'j' : 'k');
        case 2:
            return input.MoveTo(Roll(rng, 80), Roll(rng, 40));
        case 3:
            return input.Click(Roll(rng, 80), Roll(rng, 40));
        case 4:
            return input.Key(Chance(rng, 0.5) ? TCODK_ENTER : TCODK_SPACE);
        case 5:
            return input.Key(static_cast<TCOD_keycode_t>(TCODK_F1 + Roll(rng, 12)));
        case 6:
            return input.Char(static_cast<char>(32 + Roll(rng, 95)));
        default:
            return Chance(rng, 0.5) ? input.Key(TCODK_ESCAPE) : input.Char('c');
        }
    }

    // Holds one heading for 5 to 44 steps, with one chance in ten on each call of turning early.
    // The heading outlasts the other inputs between calls, so the player crosses the map instead
    // of trembling on the spot as with RandomStep.
    TraceEntry Wander() {
        if (headingLeft <= 0 || Chance(rng, 0.1)) {
            headingX = Roll(rng, 3) - 1;
            headingY = Roll(rng, 3) - 1;
            headingLeft = 5 + Roll(rng, 40);
        }
        --headingLeft;
        return input.Key(DirectionKey(headingX, headingY, Chance(rng, 0.5)));
    }

    // Needs ThePlayer and Shuttle, which AtPlanet checks. Within one cell, diagonals included, it
    // presses '<'.
    TraceEntry HeadHome() {
        int dx = Shuttle->x - ThePlayer->x, dy = Shuttle->y - ThePlayer->y;
        if (std::max(std::abs(dx), std::abs(dy)) <= 1) return input.Char('<');
        if (Chance(rng, 0.1)) {
            // The game's own click-walk, aimed at the cell beside the shuttle.
            if (auto cell = MapCellOnScreen(Shuttle->x + (dx > 0 ? -1 : 1), Shuttle->y)) {
                walkFrames = 20 + Roll(rng, 40);
                return input.Click(cell->first, cell->second);
            }
        }
        // A stray step one time in four helps the player around whatever blocks the straight line.
        if (Chance(rng, 0.25)) return RandomStep();
        // The differences become signs: dx 7 and dy -3 give a step of 1, -1.
        return input.Key(DirectionKey((dx > 0) - (dx < 0), (dy > 0) - (dy < 0), Chance(rng, 0.5)));
    }

    // Serves looking, skill and go-to targeting alike: mostly moving about, then confirming,
    // clicking, or a key that may belong to another mode.
    TraceEntry AtTargeting() {
        switch (PickWeighted(rng, {40, 25, 20, 15})) {
        case 0:
            return RandomStep();
        case 1:
            return input.Key(Chance(rng, 0.5) ? TCODK_ENTER : TCODK_SPACE);
        case 2: {
            auto [x, y] = MapViewCell();
            return input.Click(x, y);
        }
        default: {
            static const char chars[] = {'?', 'x', 'a', '<', 'q'};
            if (Chance(rng, 0.5)) return input.Char(chars[Roll(rng, 5)]);
            return input.Key(static_cast<TCOD_keycode_t>(TCODK_F1 + Roll(rng, 12)));
        }
        }
    }

    std::mt19937& rng;
    InputMaker& input;
    int planetFrames = 0, homeAfter = 0, walkFrames = 0;
    int headingX = 0, headingY = 0, headingLeft = 0;
};
} // namespace

std::unique_ptr<SoakPlayer> MakeRandomPlayer(std::mt19937& rng, InputMaker& input) {
    return std::make_unique<RandomPlayer>(rng, input);
}
