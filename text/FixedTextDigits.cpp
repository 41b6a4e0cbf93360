#include "text/FixedTextDigits.h"

#include "text/DecimalDigits.h"

namespace packetsim {

namespace {

// Digits written after the units digit before the cut to two decimals.
constexpr int DecisionDecimals = 17;

// Integer digits and all computed decimals of the magnitude; integer digits
// beyond those computed are written as 0.
FixedDigits DecisionDigits(long double magnitude) {
    if (magnitude < 10.0L)
        return FixedPointDigits(magnitude, DecisionDecimals);
    const DecimalDigits scientific = ScientificDigits(magnitude, DecisionDecimals + 1);
    FixedDigits out{scientific.digits, scientific.exponent + 1};
    if (out.integerDigits > static_cast<int>(out.digits.size())) {
        out.digits.append(static_cast<std::size_t>(out.integerDigits) - out.digits.size(), '0');
    }
    return out;
}

} // namespace

std::string TwoDecimalsFromDigits(long double magnitude) {
    const FixedDigits computed = DecisionDigits(magnitude);
    const std::size_t keep = static_cast<std::size_t>(computed.integerDigits) + 2;
    std::string kept = computed.digits.substr(0, keep);
    kept.append(keep - kept.size(), '0');
    const char cut = computed.digits.size() > keep ? computed.digits[keep] : '0';
    if (cut >= '5' && IncrementDigits(kept))
        kept.insert(kept.begin(), '1');
    kept.insert(kept.end() - 2, '.');
    return kept;
}

} // namespace packetsim
