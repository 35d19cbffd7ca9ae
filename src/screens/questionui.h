// The question box: one question with "Yes" and "No" before a choice that cannot be undone,
// drawn over every screen and holding the keyboard and the mouse until it is answered.
#pragma once

#include <libtcod.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui.h"

class QuestionBox : public UIElement {
  public:
    // The widest the question's rows get inside the box.
    static constexpr int TextWidth = 56;

    // Which answer Enter or Space gives; the box opens on "No".
    bool YesHighlighted = false;
    // Questions put and answered since the screens were built.
    int64_t Asked = 0;
    int64_t AnsweredYes = 0;
    int64_t AnsweredNo = 0;

    QuestionBox();
    ~QuestionBox() override;
    // Opens the box over everything with "No" highlighted and takes the focus from whoever held
    // it; onYes runs once "Yes" is chosen, after the focus went back. "No" does nothing at all.
    void Ask(std::string question, std::function<void()> onYes);
    // What choosing an answer does, for the keys, the mouse and the soak.
    void Answer(bool yes);
    const std::string& Question() const { return question; }

    void render(int basex, int basey) override;
    bool process_mouse(int x, int y, MouseEvent Event) override;
    bool process_key(TCOD_key_t key) override;

    // The cells of the two answers on screen.
    Box YesBox() const;
    Box NoBox() const;

  private:
    std::string question;
    std::function<void()> onYes;
    FocusLoan focus;
    int QuestionRows() const;
};

// The question box of the current screens, or nullptr before they are built.
extern QuestionBox* QuestionUI;

// Puts the question, or when there are no screens to ask on, goes ahead as a "Yes" would.
void AskFirst(std::string question, std::function<void()> onYes);
// "Dana Levin", "Dana Levin and Emre Koc", "A, B and C", past three "A, B, C and 8 more".
std::string NamesInWords(const std::vector<std::string>& names);

// A hidden question box, registered as QuestionUI.
std::unique_ptr<QuestionBox> InitQuestionUI();
