#include "text/FixedTextDigits.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace packetsim {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the exact route reads the x87 extended format");

__extension__ typedef unsigned __int128 Wide;

constexpr int ExponentBias = 16383;
constexpr int SignificandBits = 64;
// Decimals of the decision digits below 10; from 10 on they are 18 significant digits.
constexpr int DecisionDecimals = 17;

// 10^0 .. 10^17.
constexpr auto PowersOfTen = [] {
    std::array<std::uint64_t, 18> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// magnitude == significand * 2^exponent, exactly.
struct BinaryValue {
    std::uint64_t significand;
    int exponent;
};

BinaryValue Decompose(long double magnitude) {
    // 64-bit significand with an explicit integer bit, then sign and 15-bit biased exponent.
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &magnitude, sizeof bytes);
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + sizeof significand, sizeof signAndExponent);
    // Subnormals (biased exponent 0) share the exponent of the smallest normals.
    const int biased = std::max(signAndExponent & 0x7fff, 1);
    return {significand, biased - ExponentBias - (SignificandBits - 1)};
}

// floor(log10(magnitude)) for a normal magnitude in [10, 1e17). The binary
// exponent narrows it to two candidates; the powers of ten compared against
// are exact long doubles, so the choice is exact.
int DecimalExponent(const BinaryValue& binary, long double magnitude) {
    const int topBit = binary.exponent + SignificandBits - 1; // 2^topBit <= magnitude
    const int estimate = (topBit * 1233) >> 12;               // floor(topBit * log10(2))
    return estimate + (magnitude >= static_cast<long double>(PowersOfTen[estimate + 1]) ? 1 : 0);
}

// value / 2^shift rounded to nearest, ties to even; shift >= 1.
std::uint64_t ShiftRoundingHalfEven(Wide value, int shift) {
    if (shift >= 128)
        return 0; // value < 2^121, below half a unit
    const Wide quotient = value >> shift;
    const Wide remainder = value - (quotient << shift);
    const Wide half = Wide(1) << (shift - 1);
    const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
    return static_cast<std::uint64_t>(quotient) + (up ? 1 : 0);
}

} // namespace

// The decision digits are the integer R = round(magnitude * 10^scale), with
// scale = 17 below 10 and 17 - floor(log10(magnitude)) above. Below 1e17 the
// scale is at least 1, so significand * 10^scale < 2^64 * 10^17 < 2^121 fits
// the wide integer and R <= 10^18 fits 64 bits. A carry to R == 10^18 needs no
// care: the digits then stand for the same value as the renormalised ones.
std::uint64_t ExactHundredths(long double magnitude) {
    const BinaryValue binary = Decompose(magnitude);
    const int scale =
        magnitude < 10.0L ? DecisionDecimals : DecisionDecimals - DecimalExponent(binary, magnitude);
    const Wide scaled = Wide(binary.significand) * PowersOfTen[scale];
    const std::uint64_t digits = ShiftRoundingHalfEven(scaled, -binary.exponent);
    if (scale < 3)
        return digits * PowersOfTen[2 - scale]; // no third decimal computed: it counts as 0
    const std::uint64_t thousandths = digits / PowersOfTen[scale - 3];
    return thousandths / 10 + (thousandths % 10 >= 5 ? 1 : 0);
}

} // namespace packetsim
