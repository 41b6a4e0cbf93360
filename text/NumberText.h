#pragma once
// The number text forms read from the parameter fields and written to the
// window and the report.

#include "text/AppError.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <string_view>

namespace packetsim {

// Integer text: blanks, optional sign, decimal digits or a hexadecimal prefix
// ($, x, X, 0x, 0X) and up to 8 significant hex digits. Locale-independent.
// Raises IntegerTextRejected with the whole text.
std::int32_t ParseIntegerText(const QString& text);

// Float text with the given decimal separator, in extended precision.
// Raises FloatTextRejected with the whole text.
long double ParseFloatText(const QString& text, QChar decimalSeparator);

// Decimal digits of the unsigned value.
QString IntegerText(std::uint32_t value);

// Shortest general text with up to 15 significant digits.
QString GeneralFloatText(long double value, QChar decimalSeparator);

// Two decimals, "." always, blanks in front up to `width` characters.
QString FixedText(long double value, int width);

// Nearest integer, halves to even. Raises InvalidFloatOperation outside the
// signed 64-bit range (and for NaN).
std::int64_t RoundHalfEven(long double value);

} // namespace packetsim
