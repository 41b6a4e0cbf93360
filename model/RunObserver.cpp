#include "model/RunObserver.h"

namespace packetsim {

// Stateless, so one serves every thread.
RunObserver& NoObserver() {
    static SilentObserver none;
    return none;
}

} // namespace packetsim
