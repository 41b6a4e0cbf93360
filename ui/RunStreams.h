#pragma once
// The window program's uniform streams: the process stream, seeded once at
// start-up and continued by every run, and the stream of a replayed run. It
// keeps where each run began in the process stream, so that a run can be
// replayed on a stream of its own without disturbing the process stream.
// The places are counted by a second stream that follows the process stream
// from run to run, so the draws themselves count nothing. A plain value: a
// copy taken before a Start puts everything back if the Start fails.

#include "model/UniformStream.h"

#include <cstdint>
#include <optional>

namespace packetsim {

// Where a run began: its number since start-up (from 1) and the uniforms the
// process stream had given before it.
struct RunMark {
    std::uint64_t number = 0;
    std::uint64_t drawnBefore = 0;
};

// Seeds below this one are read exactly by every tool, as doubles too.
inline constexpr std::uint64_t ClockSeedLimit = std::uint64_t{1} << 53;

// A seed from the clock: nanoseconds since the epoch, below ClockSeedLimit.
std::uint64_t ClockSeed();

class RunStreams {
  public:
    // Seeds the process stream with the seed given, or from the clock.
    void seed(std::optional<std::uint64_t> seed);
    std::uint64_t seed() const { return seed_; }

    // An ordinary run: marks it and hands out the process stream.
    UniformStream& beginRun();
    // A replay of the last ordinary run on a stream of its own: the seed,
    // advanced past the uniforms drawn before that run. The process stream is
    // untouched. Before the first run there is nothing to replay: the replay
    // stream is then run 1's.
    UniformStream& beginReplay();
    // The stream that the run going on (or the last one) draws from.
    UniformStream& current() { return replaying_ ? replay_ : process_; }
    // The process stream, which every ordinary run continues.
    const UniformStream& process() const { return process_; }

    // The last ordinary run, if any has begun.
    const std::optional<RunMark>& lastRun() const { return lastRun_; }
    // Whether the run that began last is a replay.
    bool replaying() const { return replaying_; }

  private:
    // Steps the follower up to the process stream: the uniforms drawn since
    // the seed.
    std::uint64_t countDrawn();

    UniformStream process_;
    UniformStream follower_;
    std::uint64_t followed_ = 0;
    UniformStream replay_;
    std::uint64_t seed_ = 0;
    std::uint64_t runs_ = 0;
    std::optional<RunMark> lastRun_;
    bool replaying_ = false;
};

} // namespace packetsim
