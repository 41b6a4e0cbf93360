#include "text/DecimalDigits.h"

#include <charconv>

namespace packetsim {

namespace {

// Wide enough for any extended value in fixed notation below 2^120 with
// 17 decimals, and for scientific notation with 18 digits.
constexpr int BufferSize = 96;

} // namespace

DecimalDigits ScientificDigits(long double magnitude, int significant) {
    char buffer[BufferSize];
    const auto result =
        std::to_chars(buffer, buffer + BufferSize, magnitude, std::chars_format::scientific, significant - 1);
    DecimalDigits out;
    if (result.ec != std::errc())
        return out;
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            out.digits.push_back(*p);
    }
    // The buffer is not terminated: read the exponent up to the end of the text only.
    if (p < result.ptr) {
        const char* first = p + 1;
        if (first < result.ptr && *first == '+')
            ++first;
        std::from_chars(first, result.ptr, out.exponent);
    }
    return out;
}

FixedDigits FixedPointDigits(long double magnitude, int decimals) {
    char buffer[BufferSize];
    const auto result =
        std::to_chars(buffer, buffer + BufferSize, magnitude, std::chars_format::fixed, decimals);
    FixedDigits out;
    if (result.ec != std::errc())
        return out;
    for (const char* p = buffer; p < result.ptr; ++p) {
        if (*p == '.')
            out.integerDigits = static_cast<int>(out.digits.size());
        if (*p >= '0' && *p <= '9')
            out.digits.push_back(*p);
    }
    if (decimals == 0)
        out.integerDigits = static_cast<int>(out.digits.size());
    return out;
}

bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

} // namespace packetsim
