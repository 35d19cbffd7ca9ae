// Fuzzes the element table: the input holds the three element files, parted by NUL bytes; each is
// checked and split by ParseElementLines and the lines go into BuildElements as at start-up. A
// file is refused with its name and line unless it is printable ASCII with lines short enough
// for the log and few enough for the table, and the table that results
// must hold every built-in and file element with sound rules and a weight total the draw accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile.h"
#include "effects.h"
#include "elements.h"
#include "fuzz_check.h"
#include "meta.h"

namespace {
// Big tables only slow the fuzzer down; the parsing is the same for a few lines as for many.
constexpr size_t MAX_NEW_ELEMENTS = 48;

// Whether a file of printable ASCII stays inside the bounds: no line (after a byte-order mark,
// without its CR LF) longer than `longest`, and no more than `most` lines.
bool WithinBounds(const std::string& part, size_t longest, size_t most) {
    size_t lines = 0, start = part.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < part.size()) {
        size_t end = part.find('\n', start);
        if (end == std::string::npos) end = part.size();
        size_t length = end - start;
        if (length > 0 && end < part.size() && part[end - 1] == '\r') --length;
        if (length > longest) return false;
        ++lines;
        start = end + 1;
    }
    return lines <= most;
}

// The lines of the next file, or none with `refused` set when the file is.
std::vector<std::string> Part(const std::string& text, size_t& at, const char* file,
                              ElementLines kind, bool& refused) {
    size_t end = text.find('\0', at);
    std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    const bool parts = kind == ElementLines::Parts;
    const size_t longest = parts ? MAX_ELEMENT_PART_LENGTH : MAX_ELEMENT_NAME_LENGTH;
    const size_t most = parts ? MAX_COMPOUND_ELEMENTS : MAX_NAMED_ELEMENTS;
    try {
        auto lines = ParseElementLines(part, file, kind);
        Demand(DrawableText(part, false), "accepted an element file the font cannot show");
        for (const std::string& line : lines)
            Demand(line.size() <= longest, "accepted an element line longer than the log's line");
        Demand(lines.size() <= most, "accepted more element lines than the table holds");
        return lines;
    } catch (const DataError& error) {
        DemandAbout(!DrawableText(part, false) || !WithinBounds(part, longest, most),
                    "rejected an element file of printable ASCII inside the bounds", error.what());
        CheckMessage(error.what(), file, true);
        refused = true;
        return {};
    }
}

void CheckElement(const Element& element) {
    Demand(element.DamageType >= 0 && element.DamageType < 3, "an element of no damage kind");
    Demand(element.Chance >= 0, "an element with a negative weight");
    for (const EffectRule& rule : element.Rules) {
        Demand(rule.effect != nullptr, "an effect rule without an effect");
        Demand(rule.AtLevel >= 5, "an effect rule below level 5");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SeedRandom(1);
    InitEffects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    bool refused = false;
    auto first = Part(text, at, "elements1.txt", ElementLines::Parts, refused);
    auto second = Part(text, at, "elements2.txt", ElementLines::Parts, refused);
    auto names = Part(text, at, "elements.txt", ElementLines::Names, refused);
    if (refused) return 0;
    size_t added = first.size() * second.size() + names.size();
    if (added > MAX_NEW_ELEMENTS) return -1;
    SeedRandom(static_cast<uint32_t>(size));
    // Each build keeps the tables it replaces, for traps of a planet made before; there is no
    // planet here, and without this the fuzzer's memory grows with every input until it dies.
    DropRetiredElements();
    BuildElements(first, second, names);
    Demand(AllElements.size() == 6 + added, "the table does not hold every element");
    Demand(MonsterBite && ZombieBite, "a table without the bites");
    long total = 0;
    for (const auto& element : AllElements) {
        Demand(element != nullptr, "a null element");
        CheckElement(*element);
        total += element->Chance;
        Demand(!element->FullDesc().empty(), "an element without a description");
    }
    CheckElement(*MonsterBite);
    CheckElement(*ZombieBite);
    Demand(total >= 2, "an element table the weighted draw refuses");
    for (int i = 0; i < 4; ++i) Demand(RandomElement() != nullptr, "a draw that found no element");
    size_t fileAt = 6;
    for (const auto& a : first)
        for (const auto& b : second)
            Demand(AllElements[fileAt++]->name == a + " " + b, "a compound name out of order");
    for (const auto& name : names)
        Demand(AllElements[fileAt++]->name == name, "a file name out of order");
    return 0;
}
