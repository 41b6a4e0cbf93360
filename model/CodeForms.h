#pragma once
// The hot model code is compiled twice: as plain x86-64 code, and VEX-encoded
// for processors with AVX, chosen at run time. Legacy SSE instructions run
// slowly while other code (the C library's EVEX string functions, for one)
// has left the upper parts of the vector registers in use, and the batch
// runner's threads call such code between runs; VEX-encoded instructions do
// not pay for that. Both forms compute bit for bit the same: scalar IEEE
// operations, no contraction into fused multiply-add (-ffp-contract=off).

#include "model/ModelState.h"
#include "model/ModelWindow.h"
#include "model/UniformStream.h"

#include <cstdint>

namespace packetsim {

class SilentWindow;
struct Stride;
struct DueTimes;

// Whether the processor and the system run AVX code.
inline bool RunsVexCode() {
    static const bool avx = [] {
        __builtin_cpu_init(); // also when first asked before the runtime's own constructors ran
        return __builtin_cpu_supports("avx") != 0;
    }();
    return avx;
}

enum class CodeForm { Plain, Vex };

// ModelTick and QuietTicksAhead in the given form, for the tests that hold
// the forms equal; Vex only where RunsVexCode().
void ModelTickIn(CodeForm form, ModelState& state, UniformStream& stream, ModelWindow& window);
// ModelTick for a SilentWindow in the given form.
void SilentTickIn(CodeForm form, ModelState& state, UniformStream& stream, SilentWindow& window);
std::uint32_t QuietTicksAheadIn(CodeForm form, const ModelState& state);
// SilentStride in the given form.
Stride SilentStrideIn(CodeForm form, ModelState& state, UniformStream& stream, SilentWindow& window,
                      DueTimes& due, std::uint64_t quietLimit);

} // namespace packetsim

// Marks the VEX-encoded form of a function: every call in it that can be
// inlined is, so that it runs no plain SSE code of its own.
#define PACKETSIM_VEX_CODE [[gnu::target("avx"), gnu::flatten]]
// Marks the plain form, inlined alike so that both forms do the same work.
#define PACKETSIM_PLAIN_CODE [[gnu::flatten]]
