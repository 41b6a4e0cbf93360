#pragma once
// The parameters the theory reads: the model's own numbers, as StartRun
// leaves them in the state, and the failures check box.

#include "model/ModelState.h"

#include <cstdint>

namespace packetsim {

class SilentWindow;

struct TheoryInput {
    double lambda1 = 0.1; // the mean interval drawn is 100 * lambda1 ms
    std::uint32_t t2 = 20, t3 = 20;
    double t4 = 25;
    std::uint32_t t5 = 25, t6 = 15;
    std::uint32_t capacityP = 20;
    std::uint32_t packetTotal = 200;
    bool failures = true;

    // The window's initial fields (model/InitialFields.h).
    static TheoryInput defaults();
};

// The parameters of a run as the state holds them after StartRun.
TheoryInput TheoryInputOf(const ModelState& state, bool failures);

// Types `input` into the window's fields and failures box, so that StartRun
// reads exactly it back: the runs the theory is held to start this way.
void EnterFields(SilentWindow& window, const TheoryInput& input);

} // namespace packetsim
