/*
 * Lets a run be repeated by remembering how many uniforms the process stream had given before it.
 * Seed must come first, since it puts the process stream and its follower in the same state;
 * BeginRun then steps the follower forward to count the draws, and BeginReplay skips that many on
 * a freshly seeded stream.
 */
#include "ui/RunStreams.h"

#include <chrono>
#include <stdexcept>

namespace packetsim {

std::uint64_t ClockSeed() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
    return static_cast<std::uint64_t>(nanoseconds) % ClockSeedLimit;
}

void RunStreams::Seed(std::optional<std::uint64_t> seed) {
    seed_ = seed.value_or(ClockSeed());
    process_.Seed(seed_);
    follower_.Seed(seed_);
    followed_ = 0;
    runs_ = 0;
    lastRun_.reset();
    replaying_ = false;
}

// Runs draw some thousands of uniforms, so following them costs little; a
// process stream seeded anew behind this one's back would never be reached.
std::uint64_t RunStreams::CountDrawn() {
    constexpr std::uint64_t farthest = std::uint64_t{1} << 40;
    for (std::uint64_t steps = 0; !(follower_ == process_); ++steps) {
        if (steps == farthest) {
            throw std::logic_error("RunStreams: the process stream was seeded elsewhere");
        }
        follower_.Next();
        ++followed_;
    }
    return followed_;
}

UniformStream& RunStreams::BeginRun() {
    // Counted before the stream is handed out: if run 1 drew 3000 uniforms, run 2 is marked {2,
    // 3000}.
    lastRun_ = RunMark{++runs_, CountDrawn()};
    replaying_ = false;
    return process_;
}

UniformStream& RunStreams::BeginReplay() {
    if (!lastRun_) {
        throw std::logic_error("RunStreams: no run to replay");
    }
    replay_.Seed(seed_);
    for (std::uint64_t k = 0; k < lastRun_->drawnBefore; ++k) {
        replay_.Next();
    }
    replaying_ = true;
    return replay_;
}

} // namespace packetsim
