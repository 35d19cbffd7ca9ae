// Counters of a soak, summed across runs and processes and shown as nested JSON.
#include "stats.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
// Names holding maxima are merged by taking the larger value.
bool IsMaximum(const std::string& name) {
    return name.rfind("max.", 0) == 0 || name == "max_frame_ms";
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Only bytes below 0x20 get here: the cast to unsigned char keeps the bytes of UTF-8
            // names, negative where char is signed, out of this branch.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// "hits.elements.Zombie bite" gives three parts, the last with its blank. An empty name gives no
// parts.
std::vector<std::string> SplitName(const std::string& name) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(name);
    while (std::getline(in, part, '.')) parts.push_back(part);
    return parts;
}

// Holding a value does not rule out having children: one counter's name may be the front part of
// another's.
struct Node {
    bool leaf = false;
    int64_t value = 0;
    std::map<std::string, Node> children;
};

void WriteNode(std::ostream& out, const Node& node, int depth) {
    if (node.leaf && node.children.empty()) {
        out << node.value;
        return;
    }
    std::string indent(2 * (depth + 1), ' ');
    out << "{";
    bool first = true;
    // With both "a" 3 and "a.b" 2 counted, a comes out as {"total": 3, "b": 2}.
    if (node.leaf) {
        out << "\n" << indent << "\"total\": " << node.value;
        first = false;
    }
    for (const auto& [key, child] : node.children) {
        out << (first ? "\n" : ",\n") << indent << JsonString(key) << ": ";
        WriteNode(out, child, depth + 1);
        first = false;
    }
    out << "\n" << std::string(2 * depth, ' ') << "}";
}
} // namespace

int64_t Stats::Get(const std::string& name) const {
    auto it = Counters.find(name);
    return it == Counters.end() ? 0 : it->second;
}

void Stats::Max(const std::string& name, int64_t value) {
    // emplace leaves an existing entry alone. Comparing with Get instead would lose a first value
    // below 0, since Get gives 0 for an unknown name.
    auto [it, inserted] = Counters.emplace(name, value);
    if (!inserted && value > it->second) it->second = value;
}

void Stats::Merge(const Stats& other) {
    // The longest game brings its own figures along.
    if (other.Get("longest_game.frames") > Get("longest_game.frames"))
        for (const auto& [name, value] : other.Counters)
            if (name.rfind("longest_game.", 0) == 0) Counters[name] = value;
    for (const auto& [name, value] : other.Counters) {
        // These figures describe one single game: they were taken over together above or belong to
        // a game that was no longer. Adding them up would mix two games.
        if (name.rfind("longest_game.", 0) == 0) continue;
        if (IsMaximum(name))
            Max(name, value);
        else
            Counters[name] += value;
    }
}

// One counter a line, the value first: names may hold blanks ("hits.elements.Zombie bite").
bool Stats::WriteText(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    for (const auto& [name, value] : Counters) out << value << " " << name << "\n";
    return static_cast<bool>(out.flush());
}

bool Stats::ReadText(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    // Lines are gathered apart first, so a bad line further down leaves this object as it was.
    Stats read;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // The first blank ends the value and the rest is the name, blanks included. A line without
        // a blank, or starting with one, refuses the file.
        size_t blank = line.find(' ');
        if (blank == std::string::npos || blank == 0) return false;
        try {
            read.Counters[line.substr(blank + 1)] += std::stoll(line.substr(0, blank));
        } catch (const std::exception&) {
            return false;
        }
    }
    Merge(read);
    return true;
}

void Stats::WriteJson(std::ostream& out) const {
    Node root;
    for (const auto& [name, value] : Counters) {
        Node* node = &root;
        // Missing levels are created on the way down, so the order of the names does not matter.
        for (const auto& part : SplitName(name)) node = &node->children[part];
        node->leaf = true;
        node->value = value;
    }
    WriteNode(out, root, 0);
    out << "\n";
}
