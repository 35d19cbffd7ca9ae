// The entry point: open the window, load the data, build the screens, then poll, play a frame
// and show it until the window closes or the game asks to quit.
#include "main.h"
#include "datafile.h"
#include "fontcheck.h"
#include "meta.h"
#include "platform/display.h"
#include "platform/window.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Test hook for tests/window/game_trip.sh, which sees the window only as pixels: with
// KORVALIS_SCREEN_DUMP set, every shown frame's characters are written to that file, one line per
// row, and cells outside printable ASCII (frames, glyphs) as spaces. The text goes to a temporary
// file first and is renamed over the old one, so a reader never sees half a frame.
void DumpScreenText(TCOD_console_t console, const std::string& path) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (int y = 0; y < TCOD_console_get_height(console); ++y) {
            std::string row;
            for (int x = 0; x < TCOD_console_get_width(console); ++x) {
                const int c = TCOD_console_get_char(console, x, y);
                row += c >= ' ' && c <= '~' ? static_cast<char>(c) : ' ';
            }
            out << row << '\n';
        }
    }
    std::rename(temporary.c_str(), path.c_str());
}

volatile std::sig_atomic_t HungUp = 0;

// A closed terminal hangs up: the game ends as on TERM, which SDL turns into a closed window. A
// hang-up ignored from the start (nohup) stays ignored.
void EndOnHangUp() {
    struct sigaction before {};
    if (sigaction(SIGHUP, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = [](int) { HungUp = 1; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

// A closed pipe on stderr (its reader gone) would kill the game silently at the next line it
// writes, the display's last words included; ignored, a write there fails and the game goes on,
// or ends with its own exit code.
void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

// Without a display SDL would draw off screen, and the game would play where nobody sees it.
bool DisplayReady() {
    const std::string problem = platform::StartVideo();
    if (problem.empty()) return true;
    std::fprintf(stderr, "korvalis: cannot open the window: %s\n", problem.c_str());
    return false;
}

// libtcod's reasons span lines; a message stays one.
std::string OnOneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
} // namespace

int main() {
    EndOnHangUp();
    IgnoreBrokenPipes();
    if (!DisplayReady()) return 1;
    // Test hook for tools/screenshots.sh: KORVALIS_SEED=N seeds the random draws, so the same
    // keys bring the same people, flights and planets.
    if (const char* seed = std::getenv("KORVALIS_SEED"))
        SeedRandom(static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)));
    // The data files come before the window: a bad one is refused without a window flashing up.
    // The help screen reads its files while the screens are built, so both steps may meet one.
    try {
        LoadGameData();
        BuildScreens();
    } catch (const DataError& error) {
        std::fprintf(stderr, "korvalis: %s\n", error.what());
        return 1;
    }
    // The font is a data file like the others: without it libtcod would draw with a fallback font
    // of another size, and the game would look broken while saying nothing. Each of its sizes is
    // checked the same way.
    const std::vector<std::string> fonts = platform::FontFiles();
    try {
        for (const std::string& font : fonts) CheckFontImage(font, font);
    } catch (const DataError& error) {
        std::fprintf(stderr, "korvalis: %s\n", error.what());
        return 1;
    }
    if (const auto failed = platform::LoadFonts(fonts)) {
        std::fprintf(stderr, "korvalis: %s: cannot be loaded: %s\n", failed->c_str(),
                     OnOneLine(platform::WindowError()).c_str());
        return 1;
    }
    if (!platform::OpenWindow()) {
        std::fprintf(stderr, "korvalis: cannot open the window: %s\n",
                     OnOneLine(platform::WindowError()).c_str());
        return 1;
    }
    platform::SayWhenTheDisplayCloses();
    ToggleFullscreenHook = platform::ToggleFullscreen;
    // ./bench times the start-up up to the first frame on the screen.
    const bool exitAfterFirstFrame = std::getenv("KORVALIS_EXIT_AFTER_FIRST_FRAME") != nullptr;
    const char* screenDump = std::getenv("KORVALIS_SCREEN_DUMP");
    while (!platform::WindowClosed() && !HungUp) {
        TCOD_key_t key = platform::PollKey();
        TCOD_mouse_t mouse = platform::PollMouse();
        FrameBody(key, mouse, platform::LastKeyHeld());
        const bool shown = platform::Present(MainCon);
        if (screenDump && shown) DumpScreenText(MainCon, screenDump);
        if (QuitFlag || exitAfterFirstFrame) break;
    }
    return 0;
}
