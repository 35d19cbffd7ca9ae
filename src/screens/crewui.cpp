// The crew selection: who could come along, who is coming, and launch or cancel. Persons are asked
// as they are added; the world answers (station.h).
#include "crewui.h"

#include <algorithm>
#include <string>

#include "crewcard.h"
#include "meta.h"
#include "namewidths.h"
#include "palette.h"
#include "people.h"
#include "shell.h"
#include "station.h"

UICrew* SelectCrew = nullptr;

namespace {

constexpr int LISTS_HEIGHT = 16;
// The highlight of a list without the keys: still there, so the player sees what it would act
// on, but dimmed, so that one highlight alone tells where the keys are.
constexpr TCOD_color_t DIM_SELCOLOR{200, 200, 200};
constexpr TCOD_color_t DIM_SELBGCOLOR{0, 80, 90};

// The list with the keys in its full colours, the others in grey with their highlight dimmed.
void ShowWhereTheKeysAre(CrewList* const (&lists)[3], const CrewList* keyLock) {
    for (CrewList* list : lists) {
        const bool keys = list == keyLock;
        list->Color = keys ? White : Gray;
        list->SelColor = keys ? SELCOLOR : DIM_SELCOLOR;
        list->SelBGColor = keys ? SELBGCOLOR : DIM_SELBGCOLOR;
    }
}

std::unique_ptr<CrewList> MakeCrewList(int ax, int ay, int w, int h, std::string title) {
    return std::make_unique<CrewList>(ax, ay, w, h, LISTCOLOR, LISTBGCOLOR, SELCOLOR, SELBGCOLOR,
                                      std::move(title));
}
// The person highlighted in the list that holds the keyboard, with whether they are in the crew.
const Man* Highlighted(const UICrew* screen, bool& inCrew) {
    if (!screen || !screen->KeyLock) return nullptr;
    const int i = screen->KeyLock->Selected();
    inCrew = screen->KeyLock == screen->Lists[static_cast<int>(ListID::Right)];
    if (inCrew) return i >= 0 && i < static_cast<int>(Crew.size()) ? Crew[i] : nullptr;
    if (screen->KeyLock != screen->Lists[static_cast<int>(ListID::Left)]) return nullptr;
    return i >= 0 && i < static_cast<int>(screen->Persons.size()) ? screen->Persons[i] : nullptr;
}
// The flight in the header above the lists.
std::unique_ptr<UILabel> MakeFlightHeader(const UICrew* screen) {
    auto header = std::make_unique<UICustomHidingLabel>(
        1, 1, 78, 3,
        [screen] {
            return screen && screen->MyFlight ? FlightHeader(*screen->MyFlight, Crew.size())
                                              : std::string();
        },
        White, Black);
    header->LeftAligned = true;
    header->Name = "crew header";
    return header;
}

// The card of the highlighted person below the lists.
std::unique_ptr<UILabel> MakePersonCard(const UICrew* screen) {
    auto card = std::make_unique<UICustomHidingLabel>(
        1, 22, 78, 10,
        [screen] {
            bool inCrew = false;
            const Man* person = Highlighted(screen, inCrew);
            return person ? PersonCard(person, inCrew) : std::string();
        },
        White, Black);
    card->LeftAligned = true;
    card->TextWrapping = Wrapping::Allowed;
    card->Name = "crew card";
    return card;
}
} // namespace

void CrewList::SelectItem(int i) {
    if (Owner) Owner->OnSelItem(SelfID, i);
    // Straight to the top item, without bringing it into view.
    FSelected = 0;
}

// Hovering a list or moving in it gives it the keyboard.
void CrewList::Selected(int value) {
    UIList::Selected(value);
    if (Owner) Owner->KeyLock = this;
}

UICrew::UICrew(int ax, int ay, int w, int h, std::unique_ptr<CrewList> aLeft,
               std::unique_ptr<CrewList> aRight, std::unique_ptr<CrewList> aAction)
    : UIPanel(ax, ay, w, h) {
    Lists[0] = aLeft.get();
    Lists[1] = aRight.get();
    Lists[2] = aAction.get();
    KeyLock = Lists[0];
    for (int id = 0; id < 3; ++id) {
        Lists[id]->Owner = this;
        Lists[id]->LeftAligned = true;
        Lists[id]->SelfID = static_cast<ListID>(id);
    }
    Add(std::move(aLeft));
    Add(std::move(aRight));
    Add(std::move(aAction));
}

bool UICrew::process_key(TCOD_key_t key) {
    Rebuild();
    const bool handled = HandleKey(key);
    Rebuild();
    return handled;
}

bool UICrew::HandleKey(TCOD_key_t key) {
    if (key.pressed && key.vk == TCODK_TAB) {
        if (KeyLock == Lists[0])
            KeyLock = Lists[1];
        else if (KeyLock == Lists[1])
            KeyLock = Lists[2];
        else
            KeyLock = Lists[0];
    }
    if (KeyLock) return KeyLock->process_key(key);
    return UIPanel::process_key(key);
}

bool UICrew::process_mouse(int x, int y, MouseEvent Event) {
    Rebuild();
    const bool handled = UIPanel::process_mouse(x, y, Event);
    Rebuild();
    return handled;
}

void UICrew::Rebuild() {
    CrewList* left = Lists[static_cast<int>(ListID::Left)];
    CrewList* right = Lists[static_cast<int>(ListID::Right)];
    CrewList* action = Lists[static_cast<int>(ListID::Action)];

    action->Elements = {Crew.empty() ? "Start alone" : "Launch", "Cancel"};

    right->Elements.clear();
    for (const Man* P : Crew) right->Elements.push_back(P->desc());

    left->Elements.clear();
    Persons.clear();
    for (Man* P : AllPeople) {
        if (P->dead || P == PlayerGuy || InCrew(P)) continue;
        left->Elements.push_back(WouldJoin(P) ? P->desc() : "(NO) " + P->desc());
        Persons.push_back(P);
    }
}

void UICrew::render(int basex, int basey) {
    ShowWhereTheKeysAre(Lists, KeyLock);
    UIPanel::render(basex, basey);
}

void UICrew::OnSelItem(ListID ChildID, int i) {
    KORVALIS_CHECK(MyFlight != nullptr, "crew selection without a flight");
    switch (ChildID) {
    case ListID::Action:
        if (i == 0) {
            LaunchExpedition(*MyFlight);
            ShowScreen(Screen::Planet);
            KeyLock = Lists[static_cast<int>(ListID::Left)];
        } else {
            CancelFlight();
            ShowScreen(Screen::Bar);
            KeyLock = Lists[static_cast<int>(ListID::Left)];
            Focused = nullptr;
        }
        break;
    case ListID::Left:
        // Persons is rebuilt once the key or click is handled: a second pick of the same row in
        // it must not take the same person twice, nor one who left the station meanwhile (the
        // world refuses both).
        AskToJoin(i >= 0 && i < static_cast<int>(Persons.size()) ? Persons[i] : nullptr, *MyFlight);
        break;
    case ListID::Right:
        if (i >= 0) DropFromChosenCrew(static_cast<size_t>(i));
        break;
    }
}

std::unique_ptr<UIPanel> InitCrewUI() {
    // Both lists hold the widest item the name files can make, "(NO) " in front on the left; the
    // action list sits between them at the bottom.
    const int person = LongestPersonDesc();
    const int leftWidth = std::clamp(person + 5 + 2, 25, 36);
    const int rightWidth = std::clamp(person + 2, 25, 28);
    const int left = 2, right = 78 - rightWidth;
    // The lists end above the card of the highlighted person, the header above them.
    auto possible = MakeCrewList(left, 5, leftWidth, LISTS_HEIGHT, "Possible members");
    possible->Name = "possible members";
    auto crew = MakeCrewList(right, 5, rightWidth, LISTS_HEIGHT, "Crew");
    crew->Name = "crew list";
    auto actions =
        MakeCrewList(left + leftWidth, 5 + LISTS_HEIGHT - 5, right - left - leftWidth, 5, "");
    actions->Name = "crew actions";
    auto screen = std::make_unique<UICrew>(0, 0, 80, 40, std::move(possible), std::move(crew),
                                           std::move(actions));
    auto background = std::make_unique<UILabel>(0, 0, 80, 40, " ", Black, Black);
    background->Name = "crew background";
    screen->Children.insert(screen->Children.begin(), std::move(background));
    screen->Add(MakeFlightHeader(screen.get()));
    screen->Add(MakePersonCard(screen.get()));
    screen->Hide();
    SelectCrew = screen.get();
    SetScreenWidget(Screen::CrewSelection, SelectCrew);
    return screen;
}
