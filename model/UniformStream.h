#pragma once
// The uniform random stream every draw takes its randomness from:
// xoshiro256** 1.0, seeded with four successive SplitMix64 outputs.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace packetsim {

class UniformStream {
  public:
    explicit UniformStream(std::uint64_t seed = 0) { Seed(seed); }

    // A stream that hands out the given values in order instead of generated
    // ones (tests). Drawing past the end throws std::logic_error, so a test
    // notices every draw it did not expect.
    static UniformStream Scripted(std::vector<double> values);

    void Seed(std::uint64_t seed);
    // Seeds from the clock: nanoseconds since the epoch.
    void SeedFromClock();

    // The next value, uniform in [0, 1): (next() >> 11) * 2^-53.
    double DrawUniform() {
        if (scripted_) [[unlikely]] {
            return NextScripted();
        }
        return static_cast<double>(Next() >> 11) * 0x1.0p-53;
    }

    // Scripted values not yet drawn (0 for a generated stream).
    std::size_t scriptRemaining() const;

    // Same state: both streams give the same values from here on.
    bool operator==(const UniformStream& other) const = default;

    // The raw 64-bit output of xoshiro256**.
    std::uint64_t Next() {
        const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }

  private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    double NextScripted();

    std::uint64_t state_[4] = {};
    bool scripted_ = false;
    std::vector<double> script_;
    std::size_t scriptPosition_ = 0;
};

} // namespace packetsim
