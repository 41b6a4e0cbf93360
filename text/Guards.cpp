#include "text/Guards.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace packetsim {

namespace {

constexpr std::uint64_t Unsigned32Max = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t Signed32Max = std::numeric_limits<std::int32_t>::max();
// The smallest extended magnitude that rounds beyond the largest double: the
// largest double plus half its last place (that tie goes to the even 2^1024).
constexpr long double DoubleOverflow = 0x1p1024L - 0x1p970L;

} // namespace

std::uint32_t ToUnsigned(std::int64_t value) {
    return ToUnsigned32(value);
}

std::uint32_t ToUnsigned32(std::int64_t value) {
    if (value < 0 || static_cast<std::uint64_t>(value) > Unsigned32Max)
        Raise(ErrorKind::OutOfRange);
    return static_cast<std::uint32_t>(value);
}

std::uint16_t ToUnsigned16(std::int64_t value) {
    if (value < 0 || value > std::numeric_limits<std::uint16_t>::max())
        Raise(ErrorKind::OutOfRange);
    return static_cast<std::uint16_t>(value);
}

std::int32_t ToControlValue(std::uint32_t value) {
    if (value > Signed32Max)
        Raise(ErrorKind::OutOfRange);
    return static_cast<std::int32_t>(value);
}

void CheckIndex(std::uint64_t index, std::uint64_t length) {
    // A length of 0 rejects every index.
    if (index >= length)
        Raise(ErrorKind::OutOfRange);
}

void CheckArrayLength(std::int64_t length, std::uint64_t elementSize) {
    // A length beyond the signed 32-bit range reads as negative there.
    if (length < 0 || static_cast<std::uint64_t>(length) > Signed32Max)
        Raise(ErrorKind::OutOfRange);
    // Dividing the limit avoids a product that could overflow: with 8-byte elements 268435455
    // passes and 268435456 raises. Size 0 skips the division.
    if (elementSize != 0 && static_cast<std::uint64_t>(length) > Signed32Max / elementSize) {
        Raise(ErrorKind::OutOfRange);
    }
}

double StoreDouble(long double value) {
    // A NaN can only come from an invalid operation that went unchecked.
    if (std::isnan(value))
        Raise(ErrorKind::InvalidFloatOperation);
    // Tested before the cast, while the value is still extended; infinities of either sign are
    // caught here too.
    if (std::fabs(value) >= DoubleOverflow)
        Raise(ErrorKind::FloatOverflow);
    return static_cast<double>(value);
}

long double CheckFinite(long double value) {
    if (std::isnan(value))
        Raise(ErrorKind::InvalidFloatOperation);
    if (std::isinf(value))
        Raise(ErrorKind::FloatOverflow);
    return value;
}

long double Divide(long double numerator, long double denominator) {
    if (denominator == 0.0L) {
        // A NaN over zero counts as invalid, like 0/0; an infinite numerator counts as division by
        // zero.
        Raise(numerator == 0.0L || std::isnan(numerator) ? ErrorKind::InvalidFloatOperation
                                                         : ErrorKind::FloatDivisionByZero);
    }
    // A NaN denominator passes the zero test and is caught here, as are inf/inf and a quotient
    // that overflows.
    return CheckFinite(numerator / denominator);
}

} // namespace packetsim
