#include "model/QuietTicks.h"

#include "model/CodeForms.h"
#include "model/QuietStretch.h"

namespace packetsim {

namespace {

PACKETSIM_VEX_CODE std::uint32_t VexTicksAhead(const ModelState& state) {
    return quiet::TicksAhead(state);
}

PACKETSIM_PLAIN_CODE std::uint32_t PlainTicksAhead(const ModelState& state) {
    return quiet::TicksAhead(state);
}

} // namespace

// The form is taken as given, without asking RunsVexCode.
std::uint32_t QuietTicksAheadIn(CodeForm form, const ModelState& state) {
    return form == CodeForm::Vex ? VexTicksAhead(state) : PlainTicksAhead(state);
}

std::uint32_t QuietTicksAhead(const ModelState& state) {
    return RunsVexCode() ? VexTicksAhead(state) : PlainTicksAhead(state);
}

// The sums are unchecked here: a count above the look-ahead's bound could wrap a counter.
void SkipQuietTicks(ModelState& state, std::uint32_t ticks) {
    quiet::Skip(state, ticks);
}

std::uint64_t NextEventTime(const ModelState& state) {
    return quiet::NextEventTime(state);
}

} // namespace packetsim
