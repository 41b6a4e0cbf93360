#pragma once
// When a time is up: the tick's one test of arrivals and transfers, and the
// time the quiet stretches are measured to.

#include <cstdint>

namespace packetsim {

// Later than any 32-bit model time.
inline constexpr std::uint64_t NeverDue = std::uint64_t{1} << 33;

// DueTime for the intervals the fast way cannot decide: the extended sum
// itself and its ceiling.
std::uint64_t ExtendedDueTime(std::uint32_t since, double interval);

// The first model time at which `interval` after `since` is up, that is at
// or past the sum since + interval formed in extended precision (the
// unsigned time converted exactly): 0 for an interval already up at time 0,
// NeverDue for one that never is (also a NaN one, which no comparison finds
// reached).
inline std::uint64_t DueTime(std::uint32_t since, double interval) {
    // An integer time is at or past the extended sum exactly when it is at
    // or past its ceiling. For the usual interval the ceiling follows from
    // the integer and fractional parts alone: a fraction of at least 2^-30
    // cannot vanish in a sum below 2^33, whose last place is at most 2^-31.
    if (interval >= 0 && interval < 0x1p31) {
        const auto whole = static_cast<std::int64_t>(interval);
        const double fraction = interval - static_cast<double>(whole); // exact
        const std::uint64_t due = since + static_cast<std::uint64_t>(whole);
        if (fraction == 0) {
            return due;
        }
        if (fraction >= 0x1p-30) {
            return due + 1;
        }
    }
    return ExtendedDueTime(since, interval);
}

// Whether `since` + `interval` is up at `now`, that is now >= DueTime.
inline bool TimeIsUp(std::uint32_t now, std::uint32_t since, double interval) {
    // The tick asks this of every busy link; the usual answer needs neither
    // the ceiling nor a conversion to an integer. now - since is exact in a
    // double, and the rounded difference keeps its side of +-2^-30. The
    // extended sum rounds by at most 2^-32 below 2^33, and an integer time
    // is always exact in it, so where the exact sum is more than 2^-30 away
    // from now, the extended sum is on the same side of now. Closer ones
    // (and NaN) take the due time itself.
    const double left = (static_cast<double>(now) - static_cast<double>(since)) - interval;
    if (left > 0x1p-30) {
        return true;
    }
    if (left < -0x1p-30) {
        return false;
    }
    return now >= DueTime(since, interval);
}

} // namespace packetsim
