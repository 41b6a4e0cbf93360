#pragma once
// The hot model code is compiled twice: as plain x86-64 code, and VEX-encoded
// for processors with AVX, chosen at run time. Legacy SSE instructions run
// slowly while other code (the C library's EVEX string functions, for one)
// has left the upper parts of the vector registers in use, and the batch
// runner's threads call such code between runs; VEX-encoded instructions do
// not pay for that. Both forms compute bit for bit the same: scalar IEEE
// operations, no contraction into fused multiply-add (-ffp-contract=off).

namespace packetsim {

// The two forms, for the tests that hold them equal.
enum class CodeForm { Plain, Vex };

// Whether the processor and the system run AVX code.
inline bool RunsVexCode() {
    static const bool avx = [] {
        __builtin_cpu_init(); // also when first asked before the runtime's own constructors ran
        return __builtin_cpu_supports("avx") != 0;
    }();
    return avx;
}

} // namespace packetsim

// Marks the VEX-encoded form of a function: every call in it that can be
// inlined is, so that it runs no plain SSE code of its own.
#define PACKETSIM_VEX_CODE [[gnu::target("avx"), gnu::flatten]]
// Marks the plain form, inlined alike so that both forms do the same work.
#define PACKETSIM_PLAIN_CODE [[gnu::flatten]]
