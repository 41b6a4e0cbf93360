#include "model/StreamSet.h"

namespace packetsim {

namespace {

// Each tag is its name's ASCII bytes, so the streams of one seed never share
// a starting state.
constexpr std::uint64_t Tag(const char (&name)[9]) {
    std::uint64_t tag = 0;
    for (int k = 0; k < 8; ++k) {
        tag = (tag << 8) | static_cast<unsigned char>(name[k]);
    }
    return tag;
}

} // namespace

std::uint64_t DerivedSeed(std::uint64_t seed, std::uint64_t tag) {
    // One SplitMix64 step from seed XOR tag: neighbouring seeds and tags give
    // unrelated seeds, and UniformStream then expands it as any seed.
    std::uint64_t z = (seed ^ tag) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

SeparateStreams::SeparateStreams(std::uint64_t seed)
    : arrivals(DerivedSeed(seed, Tag("arrivals"))),
      durations{UniformStream(DerivedSeed(seed, Tag("link AB1"))),
                UniformStream(DerivedSeed(seed, Tag("link AB2"))),
                UniformStream(DerivedSeed(seed, Tag("link BC1"))),
                UniformStream(DerivedSeed(seed, Tag("link BC2")))},
      failures(DerivedSeed(seed, Tag("failures"))), reserve(DerivedSeed(seed, Tag("reserve "))) {}

} // namespace packetsim
