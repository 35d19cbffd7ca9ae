// The pages that tell the story: the report after every trip, over the bar, and the summary of a
// lost or won game, over the start menu or the bar. Each holds the keyboard until a key closes it;
// no game time passes meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "expedition.h"
#include "geometry.h"
#include "ui.h"

// Keys in the summary's first 0.8 s are ignored, so a key held from the game's last moments does
// not skip it. Counted in frames, so a headless game ignores exactly as many.
constexpr int SUMMARY_DEAF_FRAMES = LIMIT_FPS * 4 / 5;

class StoryPage : public UIPanel {
  public:
    StoryPage(const char* name, int deafFrames);
    // Shows the text over the screen beneath and takes the keyboard; then, once a key closes it,
    // whatever comes next.
    void Open(std::string text, std::function<void()> then = {});
    // The text the page shows now.
    const std::string& ShownPage() const;
    void render(int basex, int basey) override;
    bool process_key(TCOD_key_t key) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;

  private:
    UILabel* label = nullptr;
    int deafFrames = 0;
    int framesShown = 0;
    std::function<void()> next;
};

extern StoryPage* ReportUI;
extern StoryPage* SummaryUI;

std::string ReportText(const ReturnOutcome& outcome);
// The current game's summary: the cause, or the win, and the record's figures (gamerecord.h).
std::string SummaryText();

std::unique_ptr<UIPanel> InitReportUI();
std::unique_ptr<UIPanel> InitSummaryUI();
void ShowReport(const ReturnOutcome& outcome, std::function<void()> then = {});
void ShowSummary(std::function<void()> then = {});
