// Counters of a soak: flat names with dots ("effects.Death"), summed across runs and processes,
// kept as plain "name value" lines between processes and shown as nested JSON at the end.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

class Stats {
  public:
    std::map<std::string, int64_t> Counters;

    void Add(const std::string& name, int64_t amount = 1) { Counters[name] += amount; }
    // Makes sure a counter shows in the summary even when it stayed 0.
    void Touch(const std::string& name) { Counters[name] += 0; }
    int64_t Get(const std::string& name) const;
    // Takes the larger value: for counters that are maxima, not sums.
    void Max(const std::string& name, int64_t value);
    void Merge(const Stats& other);

    bool WriteText(const std::string& path) const;
    bool ReadText(const std::string& path);
    // Nested by the dots of the names: "losses.money" 3 becomes "losses": {"money": 3}.
    void WriteJson(std::ostream& out) const;
};
