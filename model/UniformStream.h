#pragma once
// The uniform random stream every draw takes its randomness from:
// xoshiro256** 1.0, seeded with four successive SplitMix64 outputs. Tests
// that need chosen uniforms use ScriptedStream (model/testing) instead; the model's draws
// and steps are templates over the stream, so this one checks for nothing.

#include <cstdint>

namespace packetsim {

class UniformStream {
  public:
    explicit UniformStream(std::uint64_t value = 0) { seed(value); }

    void seed(std::uint64_t value);
    // Seeds from the clock: nanoseconds since the epoch.
    void SeedFromClock();

    // The next value, uniform in [0, 1): (next() >> 11) * 2^-53.
    double DrawUniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // Same state: both streams give the same values from here on.
    bool operator==(const UniformStream& other) const = default;

    // The raw 64-bit output of xoshiro256**.
    std::uint64_t next() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t state_[4] = {};
};

} // namespace packetsim
