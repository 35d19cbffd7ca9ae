// The game shell: start-up of the data and screens, the frame body shared by the real loop and the
// headless tests, and the single way back to the start menu.
#include "main.h"

#include <functional>
#include <memory>
#include <optional>

#include "crewui.h"
#include "events.h"
#include "expedition.h"
#include "game.h"
#include "gameui.h"
#include "hints.h"
#include "historyui.h"
#include "logui.h"
#include "map.h"
#include "messages.h"
#include "palette.h"
#include "people.h"
#include "planetui.h"
#include "questionui.h"
#include "rosterui.h"
#include "shell.h"
#include "storyui.h"
#include "ui.h"

UIPanel* CurUI = nullptr;
void (*ToggleFullscreenHook)() = nullptr;

namespace {
std::unique_ptr<UIPanel> rootPanel;
// Only the last mouse position survives from one frame to the next: its pixel and its cell.
// After a resize the same pixel lies on another cell, and the highlight must follow it there.
int WasX = 0;
int WasY = 0;
int WasCellX = 0;
int WasCellY = 0;

std::optional<MouseEvent> DeriveMouseEvent(const TCOD_mouse_t& mouse) {
    std::optional<MouseEvent> event;
    if (mouse.lbutton_pressed)
        event = MouseEvent::Left;
    else if (mouse.rbutton_pressed)
        event = MouseEvent::Right;
    else if (mouse.x != WasX || mouse.y != WasY || mouse.cx != WasCellX || mouse.cy != WasCellY)
        event = MouseEvent::Over;
    WasX = mouse.x;
    WasY = mouse.y;
    WasCellX = mouse.cx;
    WasCellY = mouse.cy;
    return event;
}

// The shell's ear on the world: a lost game goes back to the start menu, and a return due flies
// home, once the key or click that brought it has been handled, never from inside the world's own
// steps.
GameEventSubscription shellEvents;
bool gameOverDue = false;
bool returnDue = false;
void ListenToTheWorld() {
    gameOverDue = false;
    returnDue = false;
    shellEvents = GameEventSubscription([](const GameEvent& event) {
        if (event.Kind == GameEventKind::GameLost) gameOverDue = true;
        if (event.Kind == GameEventKind::ReturnDue) returnDue = true;
    });
}

// The return comes first: settling it may lose the game, which the game over then shows.
void ShowWhatIsDue() {
    if (returnDue) {
        returnDue = false;
        ReturnHome();
    }
    if (!gameOverDue) return;
    gameOverDue = false;
    GameOver();
}

// A won game tells its summary over the bar, then the dollars take the whole window.
void ShowTheWin() {
    ShowSummary([] { ShowScreen(Screen::Win); });
}

void ShowStation() {
    ShowScreen(Screen::Bar);
    Focused = nullptr;
}
} // namespace

void BuildScreens() {
    if (!MainCon) MainCon = TCOD_console_new(SCREEN_WIDTH, SCREEN_HEIGHT);
    ResetGame();
    // A fresh tree starts a fresh log window, the history of earlier games gone with it.
    Messages().Clear();
    // The screens are built once a run: the hints start afresh with them.
    ForgetHints();
    Focused = nullptr;
    QuitFlag = false;
    WasX = WasY = WasCellX = WasCellY = 0;

    // The new tree is complete before the old one goes, so the module-level screen pointers and
    // LOG never point into a dropped tree.
    auto root = std::make_unique<UIPanel>(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    root->Add(InitMenuUI());
    root->Add(InitPlanetUI());
    root->Add(InitBarUI());
    root->Add(InitCrewUI());
    root->Add(InitHelpUI());
    root->Add(InitWinUI());
    root->Add(InitReportUI());
    root->Add(InitSummaryUI());
    // Framed: a column and a row more on each side than the log's own.
    root->Add(std::make_unique<UILog>(0, 32, static_cast<int>(MessageLog::WindowColumns) + 2,
                                      static_cast<int>(MessageLog::WindowRows) + 2, White, Black));
    // The crew roster covers the planet screen and the log.
    root->Add(InitRosterUI(PlanetUI));
    // A question lies over every screen and the log; the history can still be read over it.
    root->Add(InitQuestionUI());
    // The history page covers the whole window, the log included.
    root->Add(InitHistoryUI());
    rootPanel = std::move(root);
    CurUI = rootPanel.get();
    ListenToTheWorld();
}

void FrameBody(TCOD_key_t key, TCOD_mouse_t mouse, bool keyHeld) {
    PlayingKey(keyHeld && key.pressed);
    // Between frames nothing but references is held on to: the fallen of the last frame go.
    if (TheMap) TheMap->FreeDeparted();
    if (key.vk == TCODK_ENTER && key.lalt) {
        if (ToggleFullscreenHook) ToggleFullscreenHook();
    } else if (key.vk == TCODK_F4 && key.lalt) {
        QuitFlag = true;
    } else if (IsHistoryKey(key) && HistoryUI && !HistoryUI->visible) {
        HistoryUI->Open();
    } else if (!CurUI->process_key(key)) {
        OfferStationHelp(key);
    }
    ShowWhatIsDue();
    if (auto event = DeriveMouseEvent(mouse)) CurUI->process_mouse(mouse.cx, mouse.cy, *event);
    ShowWhatIsDue();
    LayoutCheck::BeginFrame();
    CurUI->render(0, 0);
}

void GameOver() {
    Focused = nullptr;
    ShowScreen(Screen::StartMenu);
    // An Enter meant for the lost game must not start the next one unseen.
    if (MenuList) MenuList->Selected(-1);
    ShowSummary();
}

void ReturnHome() {
    const ReturnOutcome outcome = SettleReturn();
    // A lost return leaves the planet to the start menu that the game over shows.
    if (outcome.Lost) return;
    ShowStation();
    ShowReport(outcome, outcome.Won ? ShowTheWin : std::function<void()>());
}
