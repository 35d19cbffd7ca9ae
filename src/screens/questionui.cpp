// The question box: sized to its question, centred above the log, "No" highlighted at first.
#include "questionui.h"

#include <algorithm>

#include "geometry.h"
#include "palette.h"

// Asks a yes-or-no question in one reused box and runs the given action on a yes. AskFirst hands
// the text and the action to Ask, which sizes and shows the box and takes the focus. Keys and
// clicks then move the highlight or end in Answer, which closes the box before it runs the action.
// Drawing and mouse hits both use YesBox and NoBox, so the answers are clicked where they are
// drawn. While QuestionUI is null, AskFirst runs the action unasked.
QuestionBox* QuestionUI = nullptr;

namespace {
constexpr const char* YesText = " Yes ";
constexpr const char* NoText = " No ";
constexpr int AnswerWidth = 5;
// The log covers the rows from here down; the box stays above it.
constexpr int LogTop = 32;
constexpr int MinWidth = 30;
// Names shown before the rest are only counted.
constexpr size_t NamesShown = 3;
} // namespace

QuestionBox::QuestionBox() : UIElement(0, 0, MinWidth, 6) {
    Name = "question";
    Hide();
}

QuestionBox::~QuestionBox() {
    // Another box may have taken over the pointer, so it is cleared only while it still names this
    // one.
    if (QuestionUI == this) QuestionUI = nullptr;
}

void QuestionBox::Ask(std::string text, std::function<void()> action) {
    question = std::move(text);
    onYes = std::move(action);
    // The box is reused: a Yes left highlighted by the last question must not meet an early Enter.
    YesHighlighted = false;
    const auto rows = WrapText(ShownText(question), TextWidth);
    int widest = 0;
    for (const auto& row : rows) widest = std::max(widest, static_cast<int>(row.size()));
    Position.width = std::max(MinWidth, widest + 4);
    // Five rows besides the text: two of frame, a blank above and below the question, and the
    // answers. One row of text gives height 6 and y = (32 - 6) / 2 = 13.
    Position.height = static_cast<int>(rows.size()) + 5;
    Position.x = (SCREEN_WIDTH - Position.width) / 2;
    Position.y = std::max((LogTop - Position.height) / 2, 0);
    Show();
    focus.Take(this);
    ++Asked;
}

void QuestionBox::Answer(bool yes) {
    // A hidden box has no question pending, so a late answer neither counts nor runs anything.
    if (!visible) return;
    Hide();
    focus.GiveBack();
    // Taken out of the member, with the box already hidden and the focus given back, so that an
    // action asking a further question can refill this same box.
    auto action = std::move(onYes);
    onYes = nullptr;
    if (!yes) {
        ++AnsweredNo;
        return;
    }
    ++AnsweredYes;
    if (action) action();
}

int QuestionBox::QuestionRows() const { return Position.height - 5; }

Box QuestionBox::YesBox() const {
    const int middle = Position.x + Position.width / 2;
    // In a box 30 wide the middle is column 15: Yes covers columns 8 to 12 and No 17 to 20.
    return {middle - AnswerWidth - 2, Position.y + Position.height - 2, AnswerWidth, 1};
}

Box QuestionBox::NoBox() const {
    const int middle = Position.x + Position.width / 2;
    return {middle + 2, Position.y + Position.height - 2, AnswerWidth - 1, 1};
}

void QuestionBox::render(int basex, int basey) {
    const int X = basex + Position.x, Y = basey + Position.y;
    TCOD_console_set_default_foreground(MainCon, White);
    TCOD_console_set_default_background(MainCon, Black);
    DrawFrame(MainCon, X, Y, Position.width, Position.height, "", Name);
    DrawText(MainCon, {X + 2, Y + 2, Position.width - 4, QuestionRows()}, TCOD_LEFT, question, Name,
             Wrapping::Allowed);
    auto drawAnswer = [&](const Box& box, const char* text, bool highlighted) {
        TCOD_console_set_default_foreground(MainCon, highlighted ? SELCOLOR : LISTCOLOR);
        TCOD_console_set_default_background(MainCon, highlighted ? SELBGCOLOR : LISTBGCOLOR);
        DrawText(MainCon, {basex + box.x, basey + box.y, box.width, 1}, TCOD_LEFT, text, Name);
    };
    drawAnswer(YesBox(), YesText, YesHighlighted);
    drawAnswer(NoBox(), NoText, !YesHighlighted);
}

bool QuestionBox::process_mouse(int x, int y, MouseEvent Event) {
    // Nothing beneath the box takes a click while it asks.
    for (const bool yes : {true, false}) {
        if (!(yes ? YesBox() : NoBox()).inside(x, y)) continue;
        // Hovering alone moves the highlight, so a following Enter gives the answer last pointed
        // at.
        YesHighlighted = yes;
        if (Event == MouseEvent::Left) Answer(yes);
    }
    return true;
}

bool QuestionBox::process_key(TCOD_key_t key) {
    // Nothing gets past the box, so the world stands still while it asks.
    if (!key.pressed) return true;
    const ListMove move = ListMoveOf(key);
    if (move == ListMove::Up || move == ListMove::Down) {
        YesHighlighted = !YesHighlighted;
        return true;
    }
    switch (key.vk) {
    case TCODK_ESCAPE:
        Answer(false);
        break;
    case TCODK_ENTER:
    case TCODK_KPENTER:
    case TCODK_SPACE:
        Answer(YesHighlighted);
        break;
    case TCODK_LEFT:
    case TCODK_RIGHT:
    case TCODK_KP4:
    case TCODK_KP6:
    case TCODK_TAB:
        YesHighlighted = !YesHighlighted;
        break;
    case TCODK_CHAR:
        if (key.c == 'y' || key.c == 'Y') Answer(true);
        if (key.c == 'n' || key.c == 'N') Answer(false);
        break;
    default:
        break;
    }
    return true;
}

void AskFirst(std::string question, std::function<void()> onYes) {
    if (QuestionUI)
        QuestionUI->Ask(std::move(question), std::move(onYes));
    else if (onYes)
        onYes();
}

std::string NamesInWords(const std::vector<std::string>& names) {
    if (names.empty()) return "";
    // Names listed before the "and": one name gives 0 and is returned alone, three give 2 ("A, B
    // and C"), five give 3 ("A, B, C and 2 more").
    const size_t shown = names.size() > NamesShown ? NamesShown : names.size() - 1;
    std::string text;
    for (size_t i = 0; i < shown; ++i) text += (i > 0 ? ", " : "") + names[i];
    if (names.size() > NamesShown)
        return text + " and " + std::to_string(names.size() - NamesShown) + " more";
    return shown == 0 ? names[0] : text + " and " + names.back();
}

std::unique_ptr<QuestionBox> InitQuestionUI() {
    auto box = std::make_unique<QuestionBox>();
    QuestionUI = box.get();
    // The caller owns the box; QuestionUI only points to it until the destructor clears it.
    return box;
}
