// Fuzzes the help file reader: any bytes either give the text as the label draws it (printable
// ASCII and line breaks, at most one final break less, tabs and the CR of CR LF gone), or, when
// they hold anything else, a DataError naming the file and the line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datafile.h"
#include "fuzz_check.h"
#include "manuals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const std::string text = ParseHelpText(bytes, "help.txt");
        Demand(DrawableText(bytes, true), "accepted a help file the font cannot show");
        for (const char c : text)
            Demand((c >= 32 && c < 127) || c == '\n', "a help text holding what is not drawn");
    } catch (const DataError& error) {
        DemandAbout(!DrawableText(bytes, true), "rejected a help file of printable ASCII",
                    error.what());
        CheckMessage(error.what(), "help.txt", true);
    }
    return 0;
}
