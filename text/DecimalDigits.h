#pragma once
// Correctly rounded decimal digits of an extended value, the raw material of
// the written number texts; the texts' own rules work on these digits.

#include <string>

namespace packetsim {

// A finite non-negative magnitude as digits d0 d1 d2 ... with the decimal
// exponent of d0: magnitude ~ d0.d1d2... * 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// `significant` digits (at least 1), rounded to nearest.
DecimalDigits ScientificDigits(long double magnitude, int significant);

// The digits of the magnitude written with `decimals` digits after the units
// digit, rounded to nearest: integer digits followed by the decimals, and
// the count of integer digits.
struct FixedDigits {
    std::string digits;
    int integerDigits = 0;
};
FixedDigits FixedPointDigits(long double magnitude, int decimals);

// Adds one unit in the last place of a string of decimal digits; returns
// true when the carry ran out of the leftmost digit (the digits are then all 0).
bool IncrementDigits(std::string& digits);

} // namespace packetsim
