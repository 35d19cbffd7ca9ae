// The message log's store: the recent lines, the folded history and the pinned entries.
#include "messages.h"

#include <algorithm>

std::string LogEntry::Shown() const {
    return Count == 1 ? Line : Line + " (x" + std::to_string(Count) + ")";
}

MessageLog& Messages() {
    static MessageLog log;
    return log;
}

void Log(const std::string& line) { Messages().Add(line); }
void LogHint(const std::string& line) { Messages().AddHint(line); }

void LogWarning(const std::string& line) { Messages().Add(line, true); }

void MessageLog::Add(const std::string& line, bool warning) {
    ++added;
    Lines.push_back(line);
    if (Lines.size() > recentLimit) Lines.erase(Lines.begin());
    Remember(line, warning);
}

void MessageLog::AddHint(const std::string& line) {
    Add(line);
    History.back().Hint = true;
}

void MessageLog::MarkGameStart() { nextStartsGame = true; }

std::deque<LogEntry>::iterator MessageLog::FoldTarget(const std::string& line) {
    if (nextStartsGame) return History.end();
    size_t looked = 0;
    for (auto entry = History.rbegin(); entry != History.rend() && looked < FoldReach;
         ++entry, ++looked) {
        if (entry->Line == line) return std::next(entry).base();
        // The last game's lines are not this one's.
        if (entry->StartsGame) break;
    }
    return History.end();
}

void MessageLog::Remember(const std::string& line, bool warning) {
    const auto target = FoldTarget(line);
    if (target != History.end()) {
        LogEntry folded = *target;
        ++folded.Count;
        // The game's mark stays where the game began.
        if (folded.StartsGame && std::next(target) != History.end()) {
            std::next(target)->StartsGame = true;
            folded.StartsGame = false;
        }
        History.erase(target);
        History.push_back(std::move(folded));
        return;
    }
    History.push_back(LogEntry{line, 1, false, nextStartsGame, warning});
    nextStartsGame = false;
    if (History.size() > HistoryLimit) History.pop_front();
}

void MessageLog::Pin(size_t count) {
    Unpin();
    // At least one row of the window stays for what comes next.
    const size_t room = recentLimit > 0 ? recentLimit - 1 : 0;
    count = std::min({count, Lines.size(), room});
    // The window shows the history's entries: those holding the pinned messages stay in view.
    size_t messages = 0;
    for (auto entry = History.rbegin(); entry != History.rend() && messages < count; ++entry) {
        entry->Pinned = true;
        messages += static_cast<size_t>(entry->Count);
    }
}

void MessageLog::Unpin() {
    for (LogEntry& entry : History) entry.Pinned = false;
}

void MessageLog::Clear() {
    Lines.clear();
    History.clear();
    nextStartsGame = false;
    recentLimit = WindowRows;
    added = 0;
    ++generation;
}

void MessageLog::KeepRecent(size_t count) {
    recentLimit = count;
    while (Lines.size() > recentLimit) Lines.erase(Lines.begin());
}
