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
    runs_ = 0;
    lastRun_.reset();
    replaying_ = false;
}

UniformStream& RunStreams::BeginRun() {
    lastRun_ = RunMark{++runs_, process_.drawn()};
    replaying_ = false;
    return process_;
}

UniformStream& RunStreams::BeginReplay() {
    if (!lastRun_) {
        throw std::logic_error("RunStreams: no run to replay");
    }
    replay_.Seed(seed_);
    replay_.Advance(lastRun_->drawnBefore);
    replaying_ = true;
    return replay_;
}

} // namespace packetsim
