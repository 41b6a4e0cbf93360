#pragma once
// The steps of a tick, for ModelTick and for tests that drive one step alone.

#include "model/DueTime.h"
#include "model/Links.h"
#include "model/ModelState.h"
#include "model/ModelWindow.h"

#include <cstdint>

namespace packetsim {

// The model time of its first arrival; StartRun sets lastArrivalTime to it.
inline constexpr std::uint32_t FirstArrivalBase = 52;
// The start time StartRun gives every link; read only while a link is busy.
inline constexpr std::uint32_t IdleStartTime = 10000;
// The DrawFailure result that means the transfer failed.
inline constexpr std::uint16_t FailureValue = 4;

// The steps that draw are instantiated for UniformStream and ScriptedStream.
template <class Stream> void PacketArrival(ModelState& state, Stream& stream, ModelWindow& window);
void StartTransfer(ModelState& state, ModelWindow& window, const LinkBinding& link, bool retry);
template <class Stream>
void CompleteTransfer(ModelState& state, Stream& stream, ModelWindow& window, const LinkBinding& link);
// BC1 and BC2 only.
template <class Stream>
void ReserveCheck(ModelState& state, Stream& stream, ModelWindow& window, const LinkBinding& link);

} // namespace packetsim
