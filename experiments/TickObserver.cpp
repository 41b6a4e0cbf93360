#include "experiments/TickObserver.h"

namespace packetsim {

TickObserver::TickObserver(const ModelState& state) {
    for (const LinkBinding& link : packetsim::Links) {
        completions_[static_cast<std::size_t>(link.link)] = (state.*link.series).count;
    }
}

} // namespace packetsim
