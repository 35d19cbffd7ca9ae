// Fuzzes the help file reader: any bytes either give the text less at most one final line break,
// or a DataError naming the file and the first line that is not UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datafile.h"
#include "fuzz_check.h"
#include "gameui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        std::string text = ParseHelpText(bytes, "help.txt");
        Demand(IsValidUtf8(bytes), "accepted a help file that is not UTF-8");
        Demand(bytes.compare(0, text.size(), text) == 0,
               "a help text that is no prefix of its file");
        Demand(bytes.size() - text.size() <= 3, "more than one line break removed");
    } catch (const DataError& error) {
        DemandAbout(!IsValidUtf8(bytes), "rejected valid UTF-8", error.what());
        CheckMessage(error.what(), "help.txt", true);
    }
    return 0;
}
