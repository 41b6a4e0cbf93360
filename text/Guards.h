#pragma once
// Guarded arithmetic: the checks that turn an out-of-range integer or an
// unusable float into the AppError the system specifies.

#include "text/AppError.h"

#include <cstdint>

namespace packetsim {

// Guard 1: increment, decrement, add, subtract on unsigned values. On
// overflow the variable takes its value modulo 2^32 (2^64 for a 64-bit sum)
// and IntegerOverflow is raised. Inline, and the raise out of line: the tick
// counts with them, and a call would cost it the floating-point values it
// keeps in registers.
inline void AddTo(std::uint32_t& variable, std::uint32_t amount) {
    if (__builtin_add_overflow(variable, amount, &variable)) [[unlikely]] {
        Raise(ErrorKind::IntegerOverflow);
    }
}
inline void AddTo(std::uint64_t& variable, std::uint64_t amount) {
    if (__builtin_add_overflow(variable, amount, &variable)) [[unlikely]] {
        Raise(ErrorKind::IntegerOverflow);
    }
}
inline void SubtractFrom(std::uint32_t& variable, std::uint32_t amount) {
    if (__builtin_sub_overflow(variable, amount, &variable)) [[unlikely]] {
        Raise(ErrorKind::IntegerOverflow);
    }
}
inline void Increment(std::uint32_t& variable) {
    AddTo(variable, 1);
}
inline void Decrement(std::uint32_t& variable) {
    SubtractFrom(variable, 1);
}
// The sum of two values; IntegerOverflow, raised before anything is stored,
// when it exceeds 32 bits.
inline std::uint32_t CheckedSum(std::uint32_t a, std::uint32_t b) {
    std::uint32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) [[unlikely]] {
        Raise(ErrorKind::IntegerOverflow);
    }
    return sum;
}

// Guard 2: a signed value stored into an unsigned variable (OutOfRange when negative).
std::uint32_t ToUnsigned(std::int64_t value);
// Guard 3: rounded values into unsigned 32- and 16-bit targets.
std::uint32_t ToUnsigned32(std::int64_t value);
std::uint16_t ToUnsigned16(std::int64_t value);
// Guard 4: an unsigned value handed to a control that takes a signed 32-bit value.
std::int32_t ToControlValue(std::uint32_t value);
// Guard 5: an array index or length.
void CheckIndex(std::uint64_t index, std::uint64_t length);
void CheckArrayLength(std::int64_t length, std::uint64_t elementSize);

// Float conditions, checked explicitly where the system raises them.
// Storing an extended value into a double: FloatOverflow when it is beyond the double range.
double StoreDouble(long double value);
// FloatOverflow when an intermediate is not finite.
long double CheckFinite(long double value);
// FloatDivisionByZero (x/0, x != 0) or InvalidFloatOperation (0/0).
long double Divide(long double numerator, long double denominator);

} // namespace packetsim
