#include "model/testing/TickForms.h"

#include "model/QuietStretch.h"
#include "model/SilentWindow.h"
#include "model/StartRunBody.h"
#include "model/TickBody.h"

namespace packetsim {

namespace {

template <class Window>
PACKETSIM_VEX_CODE void VexTick(ModelState& state, UniformStream& stream, Window& window) {
    tick::Tick(state, stream, window);
}

template <class Window>
PACKETSIM_PLAIN_CODE void PlainTick(ModelState& state, UniformStream& stream, Window& window) {
    tick::Tick(state, stream, window);
}

template <class Window> void TickIn(CodeForm form, ModelState& state, UniformStream& stream, Window& window) {
    if (form == CodeForm::Vex) {
        VexTick(state, stream, window);
    } else {
        PlainTick(state, stream, window);
    }
}

} // namespace

template void StartRun(ModelState&, ScriptedStream&, ModelWindow&, RunObserver&);

void ModelTick(ModelState& state, ScriptedStream& stream, ModelWindow& window) {
    tick::Tick(state, stream, window);
}

void ModelTick(ModelState& state, UniformStream& stream, SilentWindow& window) {
    TickIn(RunsVexCode() ? CodeForm::Vex : CodeForm::Plain, state, stream, window);
}

void SilentTickIn(CodeForm form, ModelState& state, UniformStream& stream, SilentWindow& window) {
    TickIn(form, state, stream, window);
}

std::uint32_t QuietStretchAhead(const ModelState& state) {
    return stretch::LengthAhead(state);
}

void SkipQuietStretch(ModelState& state, std::uint32_t ticks) {
    stretch::Skip(state, ticks);
}

} // namespace packetsim
