#include "text/DecimalDigits.h"
#include "text/NonFiniteText.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace packetsim {

namespace {

// From here on the magnitude is written in exponent form.
constexpr long double kExponentFormLimit = 0x1p120L;
// Digits written after the units digit before the cut to two decimals.
constexpr int kDecisionDecimals = 17;

QString PadFront(QString text, int width) {
    if (text.size() < width)
        text.prepend(QString(width - text.size(), u' '));
    return text;
}

// Integer digits and all computed decimals of the magnitude; integer digits
// beyond those computed are written as 0.
FixedDigits DecisionDigits(long double magnitude) {
    if (magnitude < 10.0L)
        return FixedPointDigits(magnitude, kDecisionDecimals);
    const DecimalDigits scientific = ScientificDigits(magnitude, kDecisionDecimals + 1);
    FixedDigits out{scientific.digits, scientific.exponent + 1};
    if (out.integerDigits > static_cast<int>(out.digits.size())) {
        out.digits.append(static_cast<std::size_t>(out.integerDigits) - out.digits.size(), '0');
    }
    return out;
}

// The magnitude rounded to two decimals, halves away from zero, as "i.dd".
std::string TwoDecimals(long double magnitude) {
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

// Sign character, d.d, "E", exponent sign and four exponent digits.
std::string ExponentForm(long double magnitude, bool negative) {
    const DecimalDigits digits = ScientificDigits(magnitude, 2);
    const int exponent = digits.exponent;
    const std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
    std::string text(1, negative ? '-' : ' ');
    text += digits.digits[0];
    text += '.';
    text += digits.digits[1];
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    text += std::string(4 - std::min<std::size_t>(4, exponentDigits.size()), '0') + exponentDigits;
    return text;
}

} // namespace

QString FixedText(long double value, int width) {
    if (!std::isfinite(value))
        return PadFront(NonFiniteText(value), width);
    const bool negative = std::signbit(value);
    const long double magnitude = std::fabs(value);
    if (magnitude >= kExponentFormLimit) {
        return PadFront(QString::fromLatin1(ExponentForm(magnitude, negative)), width);
    }
    const std::string text = (negative ? "-" : "") + TwoDecimals(magnitude);
    return PadFront(QString::fromLatin1(text), width);
}

} // namespace packetsim
