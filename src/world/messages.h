// The game's message log: what the world tells the player, kept as plain text. The log window and
// the history page only draw it; the world adds to it through Log and never sees a widget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// One entry of the message history: a line and how many times it was added while it stayed among
// the newest few.
struct LogEntry {
    std::string Line;
    int Count = 1;
    // Held in the window's view whatever comes after it (see MessageLog::Pin).
    bool Pinned = false;
    // The first line of a game: the history sets it apart from the run before.
    bool StartsGame = false;
    // Told in the warning colour.
    bool Warning = false;
    // A first-time hint of the game's: the log window draws it in its own colour.
    bool Hint = false;
    // The line as the player reads it: "Target is too far (x12)" for a repeated one.
    std::string Shown() const;
};

class MessageLog {
  public:
    // Entries the history keeps; the oldest go first.
    static constexpr size_t HistoryLimit = 1000;
    // A line equal to one of this many newest entries folds into it, so a pair of lines taking
    // turns on every tick counts up instead of burying everything else.
    static constexpr size_t FoldReach = 4;
    // The log window's rows: as many recent messages are kept in Lines.
    static constexpr size_t WindowRows = 6;
    // The columns of each of those rows.
    static constexpr size_t WindowColumns = 77;

    // The last messages exactly as they were added, one per Add, repeats included: whoever
    // counts the game's lines reads them here.
    std::vector<std::string> Lines;
    // Every message of this run, a repeat of one of the FoldReach newest folded into its count
    // and moved to the newest place; the window shows the newest of these, the history page all
    // of them.
    std::deque<LogEntry> History;

    void Add(const std::string& line, bool warning = false);
    // A line marked as a hint (LogEntry::Hint).
    void AddHint(const std::string& line);
    // The next line starts a game: it is marked, and folds into nothing of the game before.
    void MarkGameStart();
    // Keeps the newest `count` messages in view, whatever is logged after them, until Unpin: a
    // game over and its cause stay readable on the start menu. Lines itself keeps scrolling.
    void Pin(size_t count);
    void Unpin();
    // Forgets every message (a fresh set of screens, a test's clean slate) and keeps
    // WindowRows recent lines again.
    void Clear();
    // How many recent lines Lines keeps; tests that count every line of a long game raise it.
    void KeepRecent(size_t count);
    size_t RecentKept() const { return recentLimit; }
    // Grows at every Clear, so a reader that keeps its place can tell the log was started anew.
    uint64_t Generation() const { return generation; }
    // How many lines were added since the last Clear, repeats included.
    uint64_t Added() const { return added; }

  private:
    size_t recentLimit = WindowRows;
    uint64_t generation = 0;
    uint64_t added = 0;
    bool nextStartsGame = false;
    // The entry among the FoldReach newest that holds `line`, or History.end().
    std::deque<LogEntry>::iterator FoldTarget(const std::string& line);
    void Remember(const std::string& line, bool warning);
};

MessageLog& Messages();
// Adds line to the game's message log.
void Log(const std::string& line);
// The same, told in the warning colour.
void LogWarning(const std::string& line);
// Adds a hint line to it.
void LogHint(const std::string& line);
