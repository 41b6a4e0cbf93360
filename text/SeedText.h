#pragma once
// The one reading of a random stream's seed as typed: --seed of the window
// program and of packetsim-batch, and the series window's seed field.

#include <QString>

#include <cstdint>

namespace packetsim {

// A decimal number from 0 to 2^64 - 1: ASCII digits after an optional "+",
// with blanks around them ignored. Anything else raises AppError of kind
// IntegerTextRejected: "'TEXT' is not a decimal number from 0 to
// 18446744073709551615", quoting the text as given.
std::uint64_t ReadSeed(const QString& text);

} // namespace packetsim
