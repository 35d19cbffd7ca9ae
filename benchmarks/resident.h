// The process's own memory as the kernel counts it, for the benchmarks that report a peak.
#pragma once

#include <fstream>
#include <string>

// A field of /proc/self/status such as "VmHWM" or "VmRSS", in MB; 0 where it cannot be read.
inline double ResidentMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string name = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0) return std::stod(line.substr(name.size())) / 1024.0;
    return 0;
}
