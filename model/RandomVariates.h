#pragma once
// The random variates of the model, drawn from one uniform stream.

#include "model/ModelWindow.h"
#include "model/UniformStream.h"

#include <cstdint>

namespace packetsim {

// Marsaglia's polar method; only the first value of the pair is used, so
// every call starts with two fresh uniforms. FloatOverflow when the result
// leaves the double range.
double DrawNormal(UniformStream& stream, double mean, double sd);

// Exponential inter-arrival time with mean 100 * lambda ms: -ln(1 - U) * (lambda * 100).
// Never negative zero. FloatOverflow when lambda * 100 or the result leaves the double range.
double DrawInterval(UniformStream& stream, double lambda);

// Normal duration with mean t and standard deviation 0.2 * t, neither rounded
// nor clamped. The unsigned means convert exactly.
double DrawDuration(UniformStream& stream, double t);

// 0..4, where 4 means the transfer failed. Reads the window's failures-on
// state at every call; the normal draw is taken even when failures are off,
// so the stream advances alike either way.
std::uint16_t DrawFailure(UniformStream& stream, const ModelWindow& window);

// The failure outcome of a normal value x: x clamped to 0..4, then rounded
// with halves to even (3.5 gives 4, 2.5 gives 2, 0.5 gives 0).
std::uint16_t FailureOutcome(double x);

} // namespace packetsim
