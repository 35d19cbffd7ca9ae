// Fuzzes the name file parser: any bytes either give one name per line, each of printable ASCII and
// short enough for the screens, or a DataError naming the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datafile.h"
#include "fuzz_check.h"
#include "people.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto names = ParseNames(text, "mennames.dat");
        Demand(!names.empty(), "no names accepted from a file");
        Demand(DrawableText(text, false), "accepted names the font cannot show");
        size_t kept = 0;
        for (const auto& name : names) {
            Demand(name.size() <= MAX_NAME_LENGTH, "a name longer than the screens show");
            Demand(name.find_first_not_of(' ') != std::string::npos, "a blank name");
            for (const char c : name) Demand(c >= 32 && c < 127, "a name holding a control byte");
            kept += name.size();
        }
        Demand(kept <= text.size(), "names longer than their file");
    } catch (const DataError& error) {
        CheckMessage(error.what(), "mennames.dat", false);
    }
    return 0;
}
