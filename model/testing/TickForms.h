#pragma once
// The forms of the tick that only tests and benchmarks run, for the tick
// harness to hold equal to ModelTick: the tick on a scripted stream, the tick
// for a window that shows nothing, and the quiet stretch's look-ahead and skip
// by themselves.

#include "model/Model.h"
#include "model/Notifications.h"
#include "model/Stride.h"
#include "model/testing/ScriptedStream.h"

#include <cstdint>

namespace packetsim {

class SilentWindow;

extern template void StartRun(ModelState&, ScriptedStream&, ModelWindow&, RunObserver&);
void ModelTick(ModelState& state, ScriptedStream& stream, ModelWindow& window);
// The tick for a window that shows nothing, one at a time: its drawing calls
// and posts are compiled out.
void ModelTick(ModelState& state, UniformStream& stream, SilentWindow& window);

// What ModelTick posts in a quiet tick, in order: the time, and BC1 and BC2,
// which are busy or have nothing to take.
inline constexpr Notification QuietTickPosts[] = {Notification::UM_TIME, Notification::UM_LINK_BC1,
                                                  Notification::UM_LINK_BC2};

// The length of the quiet stretch ahead of a run whose timer is enabled, as
// the stride takes it: 0 when the next tick does something.
std::uint32_t QuietStretchAhead(const ModelState& state);
// Applies `ticks` quiet ticks, no more than QuietStretchAhead allows.
void SkipQuietStretch(ModelState& state, std::uint32_t ticks);

} // namespace packetsim
