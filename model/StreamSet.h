#pragma once
// Where each kind of draw takes its uniforms from. One stream (a
// UniformStream, or a ScriptedStream in tests) serves every kind: the
// accessors below hand it back unchanged, so the one-stream tick compiles to
// what it always was. SeparateStreams gives arrivals, each link's durations,
// the failure draws and the reserve durations a stream of their own, so that
// two runs of one seed whose failures differ still share every arrival and
// every duration (common random numbers that stay in step). The derivation of
// the streams from the run's seed is in docs/DEVELOPING.md.

#include "model/UniformStream.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace packetsim {

class SeparateStreams {
  public:
    explicit SeparateStreams(std::uint64_t seed);

    UniformStream arrivals;
    std::array<UniformStream, 4> durations; // AB1, AB2, BC1, BC2
    UniformStream failures;
    UniformStream reserve;

    bool operator==(const SeparateStreams& other) const = default;
};

// The seed of the stream tagged `tag` of a run seeded `seed`.
std::uint64_t DerivedSeed(std::uint64_t seed, std::uint64_t tag);

template <class Stream> Stream& ArrivalStream(Stream& stream) {
    return stream;
}
template <class Stream> Stream& DurationStream(Stream& stream, std::size_t /*link*/) {
    return stream;
}
template <class Stream> Stream& FailureStream(Stream& stream) {
    return stream;
}
template <class Stream> Stream& ReserveStream(Stream& stream) {
    return stream;
}

inline UniformStream& ArrivalStream(SeparateStreams& streams) {
    return streams.arrivals;
}
inline UniformStream& DurationStream(SeparateStreams& streams, std::size_t link) {
    return streams.durations[link];
}
inline UniformStream& FailureStream(SeparateStreams& streams) {
    return streams.failures;
}
inline UniformStream& ReserveStream(SeparateStreams& streams) {
    return streams.reserve;
}

} // namespace packetsim
