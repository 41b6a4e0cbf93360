#pragma once
// Decimal digits written right to left into a character buffer, for the
// number texts that build their characters before making one string.

#include <cstdint>

namespace packetsim {

// Writes `value` so that it ends just before `end`, zeros in front up to
// `minDigits` digits; returns its first character.
inline char* DigitsBefore(char* end, std::uint64_t value, int minDigits = 1) {
    char* first = end;
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (end - first < minDigits)
        *--first = '0';
    return first;
}

} // namespace packetsim
