// The display check before the window opens. Left to itself SDL would try every driver it has,
// each failure adding lines to the error, and end on its off-screen one: the game would then run
// with no window at all and say nothing.
#include "platform/display.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {

namespace {
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What the display variables name, for the message that cannot reach it.
std::string NamedDisplays() {
    std::string named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (!Variable(name).empty())
            named +=
                (named.empty() ? "" : ", ") + std::string(name) + "=" + std::string(Variable(name));
    return named;
}
// Xlib calls this once the connection is lost, and would end the program if it returned. Nothing
// of the window can be cleaned up without the server: the game leaves at once. The line may go
// nowhere (stderr a closed pipe, whose signal the game ignores); the exit code stays.
int DisplayClosed(Display* display) {
    const int error = errno;
    // A server killed or shut down reads as nothing more to read, or a connection cut: said
    // plainly. Any other cause is told as the system gives it.
    const bool plain = error == 0 || error == EAGAIN || error == EPIPE || error == ECONNRESET;
    const char* name = display ? DisplayString(display) : nullptr;
    std::fprintf(stderr, "korvalis: the display closed: the X server%s%s went away%s%s%s\n",
                 name ? " " : "", name ? name : "", plain ? "" : " (",
                 plain ? "" : std::strerror(error), plain ? "" : ")");
    std::fflush(stderr);
    std::_Exit(1);
}
} // namespace

void SayWhenTheDisplayCloses() { XSetIOErrorHandler(DisplayClosed); }

std::string StartVideo() {
    // A driver chosen by name is the player's, or a test's: the dummy one draws nowhere.
    const std::string_view chosen = Variable("SDL_VIDEODRIVER");
    const bool x11 = !Variable("DISPLAY").empty(), wayland = !Variable("WAYLAND_DISPLAY").empty();
    const bool needsDisplay = chosen.empty() || chosen == "x11" || chosen == "wayland";
    if (needsDisplay && !x11 && !wayland)
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    // One display named: only its driver is tried, so a failure is its own one line.
    if (chosen.empty() && x11 != wayland)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return NamedDisplays() + " cannot be reached (" + SDL_GetError() + ")";
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current ? current : "";
    if (chosen.empty() && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return NamedDisplays() + " cannot be reached";
    }
    return "";
}

} // namespace platform
