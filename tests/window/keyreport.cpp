// Opens the game's window through the platform layer and prints every keystroke it reads, one
// line each, so a script can type with xdotool and compare. Ends on Escape or after 10 seconds.
#include "platform/window.h"

#include <libtcod.h>

#include <chrono>
#include <cstdio>

int main() {
    if (!platform::LoadFont("font1.png") || !platform::OpenWindow()) {
        std::fprintf(stderr, "keyreport: %s\n", platform::WindowError());
        return 1;
    }
    TCOD_console_t console = TCOD_console_new(80, 40);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::printf("ready\n");
    std::fflush(stdout);
    while (!platform::WindowClosed() && std::chrono::steady_clock::now() < deadline) {
        TCOD_key_t key = platform::PollKey();
        if (key.vk != TCODK_NONE) {
            std::printf("vk=%d c=%d pressed=%d lalt=%d ralt=%d shift=%d ctrl=%d\n",
                        static_cast<int>(key.vk),
                        static_cast<int>(static_cast<unsigned char>(key.c)), key.pressed ? 1 : 0,
                        key.lalt ? 1 : 0, key.ralt ? 1 : 0, key.shift ? 1 : 0,
                        key.lctrl || key.rctrl ? 1 : 0);
            std::fflush(stdout);
        }
        platform::Present(console);
        if (key.vk == TCODK_ESCAPE) return 0;
    }
    return 2;
}
