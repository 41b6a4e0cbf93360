#include "text/DecimalDigits.h"
#include "text/NonFiniteText.h"
#include "text/NumberText.h"

#include <cfloat>
#include <cmath>

namespace packetsim {

namespace {

// Digits first computed, and the digits that remain after the cut.
constexpr int ComputedDigits = 18;
constexpr int WrittenDigits = 15;
// Fixed notation for decimal exponents P (magnitude = 0.D * 10^P) in this range.
constexpr int FixedLowestP = -3;
constexpr int FixedHighestP = 15;

// D and P of the magnitude: up to 15 significant digits without trailing
// zeros, and the exponent with magnitude = 0.D * 10^P.
DecimalDigits CutDigits(long double magnitude) {
    DecimalDigits digits = ScientificDigits(magnitude, ComputedDigits);
    const bool roundUp = digits.digits[WrittenDigits] >= '5';
    digits.digits.resize(WrittenDigits);
    if (roundUp && IncrementDigits(digits.digits)) {
        digits.digits.assign(1, '1');
        ++digits.exponent;
    }
    while (digits.digits.size() > 1 && digits.digits.back() == '0')
        digits.digits.pop_back();
    ++digits.exponent;
    return digits;
}

QString FixedNotation(const DecimalDigits& d, QChar separator) {
    const QString digits = QString::fromLatin1(d.digits);
    const int p = d.exponent;
    if (p <= 0)
        return QStringLiteral("0") + separator + QString(-p, u'0') + digits;
    if (p >= digits.size())
        return digits + QString(p - digits.size(), u'0');
    return digits.left(p) + separator + digits.mid(p);
}

QString ScientificNotation(const DecimalDigits& d, QChar separator) {
    QString text(QChar::fromLatin1(d.digits[0]));
    if (d.digits.size() > 1)
        text += separator + QString::fromLatin1(d.digits.substr(1));
    return text + u'E' + QString::number(d.exponent - 1);
}

} // namespace

QString GeneralFloatText(long double value, QChar decimalSeparator) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const long double magnitude = std::fabs(value);
    if (magnitude < LDBL_MIN)
        return QStringLiteral("0");
    const DecimalDigits d = CutDigits(magnitude);
    const QString text = d.exponent >= FixedLowestP && d.exponent <= FixedHighestP
                             ? FixedNotation(d, decimalSeparator)
                             : ScientificNotation(d, decimalSeparator);
    return value < 0 ? u'-' + text : text;
}

} // namespace packetsim
