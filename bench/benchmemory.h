#pragma once
// What the process holds, for the benchmarks' memory counters.

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace benchmemory {

/// The heap in use, in bytes.
inline std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

/// The resident memory of the process, in bytes.
inline double ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    }
    return 0;
}

} // namespace benchmemory
