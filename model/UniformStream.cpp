#include "model/UniformStream.h"

#include <chrono>

namespace packetsim {

namespace {

// Advances x in place and returns a scrambled copy, so successive calls on one variable walk
// through a sequence.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

void UniformStream::seed(std::uint64_t seed) {
    for (std::uint64_t& word : state_) {
        word = SplitMix64(seed);
    }
}

void UniformStream::SeedFromClock() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    seed(
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count()));
}

} // namespace packetsim
