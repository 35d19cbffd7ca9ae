// Plays the whole game headless through the frame body and reads the screen back from MainCon.
#pragma once

#include <gtest/gtest.h>
#include <libtcod.h>

#include <cstdint>
#include <string>
#include <vector>

#include "keys.h"
#include "logui.h"
#include "main.h"
#include "messages.h"
#include "meta.h"
#include "questionui.h"
#include "storyui.h"
#include "ui.h"

// One console row as text, one byte per cell.
inline std::string ConsoleRow(TCOD_console_t con, int y) {
    std::string row;
    for (int x = 0; x < TCOD_console_get_width(con); ++x)
        row += static_cast<char>(TCOD_console_get_char(con, x, y));
    return row;
}

// Says "Yes" to the question a choice put, when it put one.
inline void AnswerYes() {
    if (QuestionUI && QuestionUI->visible) QuestionUI->Answer(true);
}

// The open question as the screen shows it, its rows joined with blanks.
inline std::string QuestionShown();

class GameHarness {
  public:
    // Seeds every generator, reloads the data files from the working directory and builds every
    // screen afresh: each harness starts a clean game at the start menu.
    explicit GameHarness(uint32_t seed)
        : trace(__FILE__, __LINE__, "random seed " + std::to_string(seed)) {
        SeedRandom(seed);
        LoadGameData();
        BuildScreens();
    }

    void Frame(TCOD_key_t key = NoKey()) {
        FrameBody(key, mouse);
        mouse.lbutton_pressed = false;
        mouse.rbutton_pressed = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Key(TCOD_keycode_t vk) { Frame(MakeKey(vk)); }
    // Waits out the frames in which the game's summary ignores keys, then closes it with one.
    void PassTheSummary() {
        Frames(SUMMARY_DEAF_FRAMES);
        Key(TCODK_ESCAPE);
    }
    void Char(char c) { Frame(MakeKey(TCODK_CHAR, c)); }
    void MouseMove(int cx, int cy) {
        PlaceMouse(cx, cy);
        Frame();
    }
    void Click(int cx, int cy) {
        PlaceMouse(cx, cy);
        mouse.lbutton_pressed = true;
        Frame();
    }
    void RightClick(int cx, int cy) {
        PlaceMouse(cx, cy);
        mouse.rbutton_pressed = true;
        Frame();
    }

    static std::string Row(int y) { return ConsoleRow(MainCon, y); }
    static std::string Screen() {
        std::string text;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) text += Row(y) + "\n";
        return text;
    }
    static bool ScreenHas(const std::string& s) { return Screen().find(s) != std::string::npos; }
    static TCOD_color_t Fg(int x, int y) { return TCOD_console_get_char_foreground(MainCon, x, y); }
    static TCOD_color_t Bg(int x, int y) { return TCOD_console_get_char_background(MainCon, x, y); }
    static std::vector<std::string> LogLines() { return Messages().Lines; }
    // The log window's own rows as drawn, inside its frame, trailing blanks and empty rows left
    // out: what the window tells, apart from any page that quotes the same words above it.
    static std::vector<std::string> LogWindowRows() {
        std::vector<std::string> rows;
        if (!LOG || !LOG->visible) return rows;
        const Box& box = LOG->Position;
        for (int y = box.y + 1; y < box.y + box.height - 1; ++y) {
            std::string row = Row(y).substr(box.x + 1, box.width - 2);
            row.erase(row.find_last_not_of(' ') + 1);
            if (!row.empty()) rows.push_back(row);
        }
        return rows;
    }

  private:
    // Cell (cx, cy) at the middle of a 10 × 16 pixel tile, so every cell change is a pixel change.
    void PlaceMouse(int cx, int cy) {
        mouse.cx = cx;
        mouse.cy = cy;
        mouse.x = cx * 10 + 5;
        mouse.y = cy * 16 + 8;
    }

    testing::ScopedTrace trace;
    TCOD_mouse_t mouse{};
};

inline std::string QuestionShown() {
    const Box& box = QuestionUI->Position;
    std::string text;
    for (int y = box.y + 2; y < box.y + box.height - 3; ++y) {
        std::string row = GameHarness::Row(y).substr(box.x + 2, box.width - 4);
        row.erase(row.find_last_not_of(' ') + 1);
        text += (text.empty() ? "" : " ") + row;
    }
    return text;
}
