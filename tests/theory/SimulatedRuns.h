#pragma once
// Runs of the model for a theory input, with the per-run totals the exact
// figures are measured from.

#include "theory/TheoryInput.h"

#include <array>
#include <cstdint>
#include <vector>

namespace packetsim::test {

struct RunTotals {
    double arrivalSpan = 0; // last arrival's tick - 52: the sum of the packets' arrival gaps
    double packets = 0;
    std::array<double, 4> busy{};        // ticks each link could not take a packet (the tick observer's)
    std::array<double, 4> transfers{};   // packets each link carried
    std::array<double, 4> completions{}; // attempts, failed ones included
    std::array<double, 4> failTicks{};
    double modelTime = 0;
    double queueSumA = 0;
};

// One finished run with the stream seeded `seed`.
RunTotals SimulateRun(const TheoryInput& input, std::uint64_t seed);

// `runs` runs seeded firstSeed, firstSeed + 1, ..., on `threads` threads.
std::vector<RunTotals> SimulateRuns(const TheoryInput& input, std::size_t runs, std::uint64_t firstSeed,
                                    unsigned threads);

} // namespace packetsim::test
