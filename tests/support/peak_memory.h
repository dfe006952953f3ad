#pragma once
// The process's highest resident memory, for the checks and tools that bound what one call may
// take (Linux: VmHWM of /proc/self/status, which /proc/self/clear_refs can start again).
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace dalmiro::test {

// The highest resident memory since the start or the last ResetPeakMemory, in KiB (the rusage
// figure, which never starts again, when the system gives no VmHWM).
inline long PeakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::atol(line.c_str() + 6);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Starts the highest resident memory again from what the process holds now, so a measurement
// sees its own peak and not an earlier one's (Linux 4.0 and later).
inline void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace dalmiro::test
