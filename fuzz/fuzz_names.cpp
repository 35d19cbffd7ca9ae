// Fuzzes the name file parser: any bytes either give one name per line, none holding a line feed,
// or a DataError naming the file.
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
        size_t kept = 0;
        for (const auto& name : names) {
            Demand(name.find('\n') == std::string::npos, "a name holding a line feed");
            kept += name.size();
        }
        Demand(kept <= text.size(), "names longer than their file");
    } catch (const DataError& error) {
        CheckMessage(error.what(), "mennames.dat", false);
    }
    return 0;
}
