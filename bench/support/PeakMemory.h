#pragma once
// The process's memory as the system counts it, for benchmarks of a bound:
// its peak resident size and its resident size now, in bytes; 0 where the
// system does not tell.

#include <cstdint>
#include <cstdio>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace packetsim::bench {

inline std::uint64_t PeakResidentBytes() {
#if defined(__linux__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) {
        return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024; // kilobytes on Linux
    }
#endif
    return 0;
}

inline std::uint64_t ResidentBytes() {
#if defined(__linux__)
    if (std::FILE* file = std::fopen("/proc/self/statm", "r")) {
        unsigned long long size = 0;
        unsigned long long resident = 0;
        const int read = std::fscanf(file, "%llu %llu", &size, &resident);
        std::fclose(file);
        if (read == 2) {
            return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
        }
    }
#endif
    return 0;
}

inline double Megabytes(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace packetsim::bench
