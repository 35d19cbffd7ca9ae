// Reading the game's data files: one error type whose message names the file and line, and the
// small readers every loader shares, so a fuzzer can feed the same parsers from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A missing, unreadable or malformed data file. what() is one line: "file:line: what is wrong"
// ("file:line:column: ..." where the column matters, "file: ..." where no line applies).
class DataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowDataError(const std::string& file, int line, const std::string& what);
[[noreturn]] void ThrowDataError(const std::string& file, int line, int column,
                                 const std::string& what);
[[noreturn]] void ThrowDataError(const std::string& file, const std::string& what);

// Bounds far above any shipped file, so that a runaway file (a device, a log by mistake) is refused
// before it costs the game its memory.
constexpr size_t MAX_DATA_FILE_BYTES = size_t{4} << 20;
constexpr size_t MAX_DATA_LINE_BYTES = 4096;

// The whole file as bytes. Throws DataError naming the file: when it cannot be opened or read
// (with the open mode), when it is no regular file (a named pipe or a device would block or never
// end), when it is longer than MAX_DATA_FILE_BYTES, or when a line (without its '\n') is longer
// than MAX_DATA_LINE_BYTES; the last two name the line where the bound is passed.
std::string ReadWholeFile(const std::string& path);
// The same, naming the file as shownName in the error ("mennames.dat" for "./mennames.dat").
std::string ReadWholeFile(const std::string& path, const std::string& shownName);

// Lines ending at '\n'. The '\n' is dropped, and when dropCarriageReturn a '\r' right before it
// too. A last line without '\n' counts; a final '\n' starts no extra empty line.
std::vector<std::string> SplitLines(const std::string& text, bool dropCarriageReturn);

// Lines ending after their '\n', terminators kept ("ab\r\n" stays whole); the last line may lack
// its terminator.
std::vector<std::string> SplitLinesKeepingTerminators(const std::string& text);

// Whether text is well-formed UTF-8.
bool IsValidUtf8(const std::string& text);

// Whether a text file may hold tabs: the help wraps its own lines and expands them, but a tab in a
// name or a vault would be drawn as a glyph of its own.
enum class Tabs { Refused, Allowed };

// The text of a data file as the game draws it, one glyph a byte: a UTF-8 byte-order mark at the
// very start is dropped, and every other byte must be printable ASCII (a tab too when allowed),
// with lines ending in LF or CR LF. Throws DataError "file:line:column: what" at the first byte
// that is not, telling the byte (0x00, 0xC3) or, when it starts well-formed UTF-8, the code point
// (U+00E9); a lone carriage return is refused as a line end the game does not read.
std::string CheckedText(const std::string& bytes, const std::string& fileName,
                        Tabs tabs = Tabs::Refused);

// A bad value as an error message shows it: in double quotes, at most its first 60 characters
// followed by "..." when there is more, and every byte that is not printable UTF-8 (control
// characters, broken sequences) written as \xNN, so the message stays one readable line.
std::string QuoteValue(const std::string& value);

// The raw reading under ReadWholeFile, for readers of files that are no text (the font image).
struct FileCloser {
    int fd;
    ~FileCloser();
};
// Opens a regular file for reading, or throws naming it. Looked at before it is opened: opening a
// named pipe without a writer waits for ever.
int OpenRegularFile(const std::string& path, const std::string& shownName);
// Up to limit bytes from the start of the file.
std::string ReadUpTo(int fd, size_t limit, const std::string& shownName);
