// The message history: a full-screen page with every line the log has kept in this run, newest at
// the bottom, opened with Ctrl+P from any screen and scrolled with the list keys.
#pragma once

#include <libtcod.h>

#include <memory>
#include <string>
#include <vector>

#include "ui.h"

class HistoryPanel : public UIPanel {
  public:
    // Inside the page's frame: the text rows, and the row of key hints below them.
    static constexpr int TextWidth = 78;
    static constexpr int TextRows = 37;

    // Rows scrolled up from the newest; 0 shows the newest line on the last text row.
    int FromBottom = 0;

    HistoryPanel();
    // Shows the page at its newest line and takes the focus from whoever held it.
    void Open();
    // Hides the page and gives the focus back to whoever held it when it opened.
    void Close();
    void render(int basex, int basey) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;
    bool process_key(TCOD_key_t key) override;

    // The history as screen rows, oldest first: each entry wrapped at the page's width, a
    // divider row above each game's first line.
    std::vector<std::string> Rows() const;
    int MaxScroll() const;

  private:
    FocusLoan focus;
};

extern HistoryPanel* HistoryUI;

// Ctrl+P, the history's key on every screen.
bool IsHistoryKey(const TCOD_key_t& key);
std::unique_ptr<HistoryPanel> InitHistoryUI();
