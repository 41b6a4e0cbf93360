#include "ui/RunStreams.h"

#include <chrono>

namespace packetsim {

std::uint64_t ClockSeed() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
    return static_cast<std::uint64_t>(nanoseconds) % ClockSeedLimit;
}

void RunStreams::seed(std::optional<std::uint64_t> seed) {
    seed_ = seed.value_or(ClockSeed());
    process_.seed(seed_);
    follower_.seed(seed_);
    followed_ = 0;
    runs_ = 0;
    lastRun_.reset();
    replaying_ = false;
}

// Runs draw some thousands of uniforms, so following them costs little. The
// process stream is seeded only here, so the follower always reaches it.
std::uint64_t RunStreams::countDrawn() {
    while (!(follower_ == process_)) {
        follower_.next();
        ++followed_;
    }
    return followed_;
}

UniformStream& RunStreams::beginRun() {
    lastRun_ = RunMark{++runs_, countDrawn()};
    replaying_ = false;
    return process_;
}

UniformStream& RunStreams::beginReplay() {
    replay_.seed(seed_);
    const std::uint64_t drawnBefore = lastRun_ ? lastRun_->drawnBefore : 0;
    for (std::uint64_t k = 0; k < drawnBefore; ++k) {
        replay_.next();
    }
    replaying_ = true;
    return replay_;
}

} // namespace packetsim
