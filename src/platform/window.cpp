// The real window behind the platform interface: libtcod's root console fed by SDL2.
#include "platform/window.h"

#include "geometry.h"
#include "platform/fontsizes.h"
#include "platform/framegate.h"
#include "platform/keytranslator.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <thread>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FrameLength = std::chrono::milliseconds(1000 / LIMIT_FPS);

KeyTranslator Keys;
TCOD_mouse_t FrameMouse{};
// The window's size in pixels before full screen, which leaving full screen must bring back.
int WindowedWidth = 0;
int WindowedHeight = 0;
// Set when the window changed under the picture (full screen, a resize, uncovered): the next
// Present must show the frame even if the console did not change.
bool WindowChanged = false;
// Set when the window took another size: the next Present fits the font to it.
bool WindowResized = false;
// Set when a size key in full screen chose the size of the window that leaving it brings back.
bool ResizedInFullscreen = false;
// Frames left in which a window that left full screen at another size is kept whole on the
// screen: a window manager puts it back where it was only after a while, and it may then reach
// past the screen's edge from there.
int KeepOnScreenFrames = 0;
// The font size a window takes on leaving full screen, when a size key in full screen chose one
// whose window would not fit the desktop; -1 when the chosen one will do.
int FontAfterFullscreen = -1;

// The loaded font sizes, smallest first, each with the tileset libtcod draws it with.
std::vector<FontSize> FontSizes;
// One reference to each tileset is ours for the whole run; it is given back at exit, so that
// only the one on the screen stays, with libtcod, and no other counts as lost memory.
struct TilesetReferences : std::vector<TCOD_Tileset*> {
    void Release() {
        for (TCOD_Tileset* tileset : *this) TCOD_tileset_delete(tileset);
        clear();
    }
    ~TilesetReferences() { Release(); }
};
TilesetReferences Tilesets;
// The size the player chose (or the start-up's), and the one on the screen: smaller while the
// window is too small for the chosen one at a whole scale.
int ChosenFont = 0;
int ShownFont = 0;

// Whole scales only, aspect kept, centred on black: the cells stay sharp at any window size.
const TCOD_ViewportOptions Viewport{
    .tcod_version = TCOD_COMPILEDVERSION,
    .keep_aspect = true,
    .integer_scaling = true,
    .clear_color = {0, 0, 0, 255},
    .align_x = 0.5f,
    .align_y = 0.5f,
};
// An unchanged frame is not flushed, so the frame cap that waits inside the flush does not wait
// for it: the wait is made here instead, to the moment the cap would have let the frame end.
FrameGate Gate;
Clock::time_point FrameDue;
bool FlushedLast = true;

int NoteWindowChange(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    WindowChanged = true;
    if (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) WindowResized = true;
    return 0;
}

bool IsFullscreenOrMaximized(SDL_Window* window) {
    return SDL_GetWindowFlags(window) &
           (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED);
}

// The size of the console in window pixels at a font size.
int ConsoleWidth(int font) { return SCREEN_WIDTH * FontSizes[font].width; }
int ConsoleHeight(int font) { return SCREEN_HEIGHT * FontSizes[font].height; }

void ShowFont(int font) {
    if (font == ShownFont) return;
    TCOD_set_default_tileset(Tilesets[font]);
    ShownFont = font;
    WindowChanged = true;
}

// The area the window may fill; the whole display when its usable part is unknown.
bool UsableArea(int display, SDL_Rect* area) {
    return SDL_GetDisplayUsableBounds(display, area) == 0 ||
           SDL_GetDisplayBounds(display, area) == 0;
}

// A window grown by a larger font could reach past the screen's edge, where nothing moves it
// back without a window manager: it is moved in so that it stays whole on the screen.
void KeepOnScreen(SDL_Window* window, const SDL_Rect& area, int width, int height) {
    int x = 0, y = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    const int inX = std::max(area.x + left, std::min(x, area.x + area.w - width - right));
    const int inY = std::max(area.y + top, std::min(y, area.y + area.h - height - bottom));
    if (inX != x || inY != y) SDL_SetWindowPosition(window, inX, inY);
}

// KORVALIS_FONT=WxH, when it names a loaded size; else the largest whose window fits the
// desktop of the first display, which SDL can tell before any window is open.
int StartFont() {
    if (const char* wanted = std::getenv("KORVALIS_FONT"))
        if (const auto size = ParseFontSize(wanted)) {
            const auto found = std::find(FontSizes.begin(), FontSizes.end(), *size);
            if (found != FontSizes.end()) return static_cast<int>(found - FontSizes.begin());
        }
    SDL_Rect area{};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !UsableArea(0, &area)) return 0;
    return LargestFittingWindow(FontSizes, area.w, area.h);
}

// A window made smaller than the chosen font's console shows the largest size that still fits
// at a whole scale; made larger again, the chosen one comes back.
void FitFontToWindow() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(TCOD_sys_get_sdl_renderer(), &width, &height) != 0) return;
    ShowFont(LargestFittingConsole(FontSizes, ChosenFont, width, height));
}

// The window that leaving full screen brings back must fit the desktop, as the one at start-up
// does, or its bottom lies off the screen.
void RestoreWindowedSize(SDL_Window* window) {
    if (FontAfterFullscreen >= 0) {
        ChosenFont = FontAfterFullscreen;
        FontAfterFullscreen = -1;
    }
    SDL_SetWindowSize(window, WindowedWidth, WindowedHeight);
    // A window of another size than it had may reach past the screen from where it was.
    if (ResizedInFullscreen) KeepOnScreenFrames = 2 * LIMIT_FPS;
    ResizedInFullscreen = false;
    WindowResized = true;
}

void KeepTheWindowOnScreen() {
    if (KeepOnScreenFrames == 0) return;
    --KeepOnScreenFrames;
    SDL_Window* window = TCOD_sys_get_sdl_window();
    SDL_Rect area{};
    if (!window || TCOD_console_is_fullscreen() ||
        !UsableArea(SDL_GetWindowDisplayIndex(window), &area))
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    KeepOnScreen(window, area, width, height);
}

// libtcod stops at the first key event of each call and clears the one-shot mouse flags on
// entry, so the events are drained call by call and the mouse merged after each.
// Where the window stood when the pointer's pixel was last read: a pixel read before the window
// moved, or went to or from full screen, tells nothing of where the pointer is in it now.
struct PixelOrigin {
    int x = 0, y = 0;
    bool fullscreen = false;
    bool operator==(const PixelOrigin&) const = default;
};
PixelOrigin LastPixelOrigin;

PixelOrigin WindowOrigin() {
    PixelOrigin origin;
    if (SDL_Window* window = TCOD_sys_get_sdl_window())
        SDL_GetWindowPosition(window, &origin.x, &origin.y);
    origin.fullscreen = TCOD_console_is_fullscreen();
    return origin;
}

void DrainEvents() {
    const TCOD_mouse_t before = FrameMouse;
    bool first = true;
    for (;;) {
        TCOD_key_t record{};
        TCOD_mouse_t mouse{};
        // Releases too: a press with no release since is a key held down.
        TCOD_sys_check_for_event(TCOD_EVENT_KEY_PRESS | TCOD_EVENT_KEY_RELEASE | TCOD_EVENT_MOUSE,
                                 &record, &mouse);
        FrameMouse = first ? mouse : CombineMouse(FrameMouse, mouse);
        first = false;
        if (record.vk == TCODK_NONE) break;
        Keys.Feed(record);
    }
    Keys.EndOfBatch();
    if (FrameMouse.x != before.x || FrameMouse.y != before.y) LastPixelOrigin = WindowOrigin();
}

} // namespace

std::vector<std::string> FontFiles() { return ShippedFontFiles(); }

std::optional<std::string> LoadFonts(const std::vector<std::string>& paths) {
    std::vector<FontSize> sizes;
    TilesetReferences tilesets; // given back if a later image fails
    for (const std::string& path : paths) {
        // libtcod's own loader maps the layout's codes onto the tiles. It keeps the reference
        // of its load besides the one of the default tileset and never gives it back: that one
        // becomes ours (asking for the default tileset adds a third, given back at once).
        if (TCOD_console_set_custom_font(
                path.c_str(), TCOD_FONT_TYPE_GREYSCALE | TCOD_FONT_LAYOUT_TCOD, 0, 0) < 0)
            return path;
        TCOD_Tileset* tileset = TCOD_get_default_tileset();
        TCOD_tileset_delete(tileset);
        sizes.push_back({tileset->tile_width, tileset->tile_height});
        tilesets.push_back(tileset);
    }
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&sizes](size_t a, size_t b) {
        return sizes[a].width * sizes[a].height < sizes[b].width * sizes[b].height;
    });
    FontSizes.clear();
    Tilesets.Release();
    for (size_t i : order) {
        FontSizes.push_back(sizes[i]);
        Tilesets.push_back(tilesets[i]);
    }
    tilesets.clear();
    return std::nullopt;
}

bool LoadFont(const char* path) { return !LoadFonts({path}); }

bool OpenWindow() {
    if (!FontSizes.empty()) {
        ChosenFont = ShownFont = StartFont();
        TCOD_set_default_tileset(Tilesets[ShownFont]);
    }
    // The picture is only ever scaled by whole numbers, which nearest-pixel sampling keeps sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (TCOD_console_init_root(SCREEN_WIDTH, SCREEN_HEIGHT, "Korvalis", false, TCOD_RENDERER_SDL2) <
        0)
        return false;
    TCOD_sys_set_fps(LIMIT_FPS);
    if (SDL_Window* window = TCOD_sys_get_sdl_window()) {
        SDL_GetWindowSize(window, &WindowedWidth, &WindowedHeight);
        SDL_AddEventWatch(NoteWindowChange, nullptr);
    }
    return true;
}

const char* WindowError() { return TCOD_get_error(); }

bool WindowClosed() { return TCOD_console_is_window_closed(); }

TCOD_key_t PollKey() {
    DrainEvents();
    // The frame's layout is settled before the frame reads the mouse through it.
    if (WindowResized && !FontSizes.empty()) FitFontToWindow();
    WindowResized = false;
    TCOD_key_t key = Keys.Next();
    // A size key is spent here, and the frame goes on with the next key, as if it was never
    // typed: no screen sees it and no game time passes.
    while (const int step = FontSizeStep(key)) {
        ChangeFontSize(step);
        key = Keys.Next();
    }
    return key;
}

bool LastKeyHeld() { return Keys.LastHeld(); }

// libtcod maps a motion to its cell through the layout of the last present, and keeps that cell
// until the mouse moves again: after a resize or a size key the pointer would stay on the cell
// of the old layout. The cell is taken afresh from the pointer's pixel and the layout the frame
// is drawn in, as long as the window has not moved since the pixel was read.
TCOD_mouse_t PollMouse() {
    TCOD_mouse_t mouse = FrameMouse;
    int width = 0, height = 0;
    if (FontSizes.empty() || !(WindowOrigin() == LastPixelOrigin) ||
        SDL_GetRendererOutputSize(TCOD_sys_get_sdl_renderer(), &width, &height) != 0)
        return mouse;
    const Cell cell = CellAt(FontSizes[ShownFont], width, height, mouse.x, mouse.y);
    mouse.cx = cell.x;
    mouse.cy = cell.y;
    return mouse;
}

bool Present(TCOD_console_t console) {
    KeepTheWindowOnScreen();
    TCOD_console_blit(console, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, nullptr, 0, 0, 1.0f, 1.0f);
    // The whole console was copied over the root console, so the two differ only together.
    const bool show = Gate.NeedsShowing(*console, WindowChanged);
    // After an unflushed frame the cap's own wait would count from a flush long past and not
    // wait at all, so this frame waits here too before its flush.
    const bool waitHere = !show || !FlushedLast;
    if (waitHere) std::this_thread::sleep_until(FrameDue);
    if (show) {
        TCOD_ViewportOptions viewport = Viewport;
        TCOD_console_flush_ex(nullptr, &viewport);
        WindowChanged = false;
    }
    const auto now = Clock::now();
    // Waits made here keep a steady beat; after the cap's wait, or a frame longer than a beat,
    // the beat starts again from now, as the cap counts from its flush.
    if (!waitHere || now > FrameDue + FrameLength)
        FrameDue = now + FrameLength;
    else
        FrameDue += FrameLength;
    FlushedLast = show;
    return show;
}

void ToggleFullscreen() {
    const bool leaving = TCOD_console_is_fullscreen();
    SDL_Window* window = TCOD_sys_get_sdl_window();
    // The window's size as it is now, a resize by hand or a font size change included.
    if (!leaving && window) SDL_GetWindowSize(window, &WindowedWidth, &WindowedHeight);
    TCOD_console_set_fullscreen(!leaving);
    WindowChanged = true;
    // SDL keeps the screen's size as the window's when nothing gives the old one back (an X
    // display without a window manager does not): the picture then stays enlarged and cropped
    // and the mouse cells scaled to it. Asking for the old size mends that and costs nothing
    // when a window manager has restored it already.
    if (leaving && window && WindowedWidth > 0) RestoreWindowedSize(window);
}

void ChangeFontSize(int step) {
    SDL_Window* window = TCOD_sys_get_sdl_window();
    if (!window || FontSizes.empty()) return;
    const bool windowed = !IsFullscreenOrMaximized(window);
    int width = 0, height = 0;
    SDL_Rect area{};
    if (windowed) {
        if (!UsableArea(SDL_GetWindowDisplayIndex(window), &area)) return;
        width = area.w - WindowFrameWidth;
        height = area.h - WindowFrameHeight;
    } else if (SDL_GetRendererOutputSize(TCOD_sys_get_sdl_renderer(), &width, &height) != 0) {
        return;
    }
    // From the size on the screen, which in a small window is below the chosen one.
    const int font = StepFont(FontSizes, ShownFont, step, width, height);
    ChosenFont = font;
    ShowFont(font);
    WindowChanged = true;
    if (windowed) {
        SDL_SetWindowSize(window, ConsoleWidth(font), ConsoleHeight(font));
        KeepOnScreen(window, area, ConsoleWidth(font), ConsoleHeight(font));
    } else {
        // Leaving full screen later brings back the window of the new size, or of the largest
        // that fits the desktop: a size that fits the full screen may not fit a window with its
        // frame.
        SDL_Rect desktop{};
        const int windowFont = UsableArea(SDL_GetWindowDisplayIndex(window), &desktop)
                                   ? WindowedFont(FontSizes, font, desktop.w, desktop.h)
                                   : font;
        FontAfterFullscreen = windowFont != font ? windowFont : -1;
        ResizedInFullscreen = true;
        WindowedWidth = ConsoleWidth(windowFont);
        WindowedHeight = ConsoleHeight(windowFont);
    }
}

} // namespace platform

// The real window opens the system's D-Bus library through SDL, which keeps memory it never frees
// at exit: in a sanitizer build LeakSanitizer would report it and fail every quit. Only that
// library's leaks are let go.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// Listing the suppression it used would add lines to a start-up error that must stay one line.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
