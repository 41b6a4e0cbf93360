#include "text/DecimalDigits.h"
#include "text/DigitsBefore.h"
#include "text/FixedTextDigits.h"
#include "text/NonFiniteText.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace packetsim {

namespace {

// From here on the magnitude is written in exponent form.
constexpr long double ExponentFormLimit = 0x1p120L;

QString PadFront(QString text, int width) {
    if (text.size() < width)
        text.prepend(QString(width - text.size(), u' '));
    return text;
}

// "i.dd" with its sign, blanks in front up to `width`, in one allocation.
QString HundredthsText(std::uint64_t hundredths, bool negative, int width) {
    char buffer[24]; // sign, 20 digits, point
    char* const end = buffer + sizeof buffer;
    // Built from the right: 105 gives "05", then ".", then "1". The minimum of two digits keeps
    // the zero.
    char* first = DigitsBefore(end, hundredths % 100, 2);
    *--first = '.';
    first = DigitsBefore(first, hundredths / 100);
    if (negative)
        *--first = '-';
    const qsizetype length = end - first;
    const qsizetype blanks = std::max<qsizetype>(width - length, 0);
    // The characters start uninitialized, so the fill and the transform together must write
    // exactly blanks + length of them.
    QString text(blanks + length, Qt::Uninitialized);
    QChar* out = std::fill_n(text.data(), blanks, QChar(u' '));
    std::transform(first, end, out, [](char c) { return QChar(QLatin1Char(c)); });
    return text;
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
    // The exponent 36 becomes "0036"; the min keeps the count from wrapping below zero for longer
    // exponents.
    text += std::string(4 - std::min<std::size_t>(4, exponentDigits.size()), '0') + exponentDigits;
    return text;
}

} // namespace

QString FixedText(long double value, int width) {
    if (!std::isfinite(value))
        return PadFront(NonFiniteText(value), width);
    const bool negative = std::signbit(value);
    const long double magnitude = std::fabs(value);
    if (magnitude < ExactHundredthsLimit)
        return HundredthsText(ExactHundredths(magnitude), negative, width);
    if (magnitude >= ExponentFormLimit) {
        return PadFront(QString::fromLatin1(ExponentForm(magnitude, negative)), width);
    }
    // Appended rather than "-" + digits: at -O3 GCC 12 sees an overlap that
    // cannot happen in the insert at the front that operator+ does (-Wrestrict).
    std::string text = negative ? "-" : "";
    text += TwoDecimalsFromDigits(magnitude);
    return PadFront(QString::fromLatin1(text), width);
}

} // namespace packetsim
