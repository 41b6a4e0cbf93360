#include "model/testing/TickForms.h"

#include "model/QuietStretch.h"
#include "model/SilentWindow.h"
#include "model/StartRunBody.h"
#include "model/TickBody.h"

namespace packetsim {

template void StartRun(ModelState&, ScriptedStream&, ModelWindow&, RunObserver&);

void ModelTick(ModelState& state, ScriptedStream& stream, ModelWindow& window) {
    tick::Tick(state, stream, window);
}

// Flattened as the model's own ModelTick is.
[[gnu::flatten]] void ModelTick(ModelState& state, UniformStream& stream, SilentWindow& window) {
    tick::Tick(state, stream, window);
}

std::uint32_t QuietStretchAhead(const ModelState& state) {
    return stretch::LengthAhead(state);
}

void SkipQuietStretch(ModelState& state, std::uint32_t ticks) {
    stretch::Skip(state, ticks);
}

} // namespace packetsim
