#include "ui/RunStreams.h"

#include <chrono>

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

// Runs draw some thousands of uniforms, so following them costs little. The
// process stream is seeded only here, so the follower always reaches it.
std::uint64_t RunStreams::CountDrawn() {
    while (!(follower_ == process_)) {
        follower_.Next();
        ++followed_;
    }
    return followed_;
}

UniformStream& RunStreams::BeginRun() {
    lastRun_ = RunMark{++runs_, CountDrawn()};
    replaying_ = false;
    return process_;
}

UniformStream& RunStreams::BeginReplay() {
    replay_.Seed(seed_);
    const std::uint64_t drawnBefore = lastRun_ ? lastRun_->drawnBefore : 0;
    for (std::uint64_t k = 0; k < drawnBefore; ++k) {
        replay_.Next();
    }
    replaying_ = true;
    return replay_;
}

} // namespace packetsim
