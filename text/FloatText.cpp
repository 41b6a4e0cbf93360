#include "text/AppError.h"
#include "text/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace packetsim {

namespace {

// Enough significant digits to place any decimal text exactly between two
// neighbouring extended values: a halfway point has at most about 11,500.
// Digits beyond are folded into one sticky non-zero digit.
constexpr std::size_t KeptDigits = 12000;
// Decimal exponents beyond these bounds are surely outside the extended range.
constexpr std::int64_t OverflowExponent = 5000;
constexpr std::int64_t UnderflowExponent = -5000;
// An exponent stops taking digits once it has reached this value.
constexpr int ExponentDigitLimit = 500;

bool IsDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The digits of integer part and fraction as one integer: its significant
// digits (at most KeptDigits, plus a sticky digit) and a power of ten.
class Mantissa {
  public:
    void add(char digit) {
        ++digitCount_;
        if (digits_.empty() && digit == '0')
            return;
        if (digits_.size() < KeptDigits) {
            digits_.push_back(digit);
        } else {
            ++droppedDigits_;
            sticky_ = sticky_ || digit != '0';
        }
    }
    bool hasDigits() const { return digitCount_ > 0; }
    bool isZero() const { return digits_.empty(); }
    // The canonical text "<digits>e<power>" for the value times 10^scale;
    // nullopt when it cannot fit the extended format, "" when it is surely zero.
    std::optional<std::string> canonical(std::int64_t scale) const;

  private:
    std::string digits_;
    std::int64_t digitCount_ = 0;
    std::int64_t droppedDigits_ = 0;
    bool sticky_ = false;
};

std::optional<std::string> Mantissa::canonical(std::int64_t scale) const {
    std::string text = digits_;
    std::int64_t power = scale + droppedDigits_;
    if (sticky_) {
        text.push_back('1');
        --power;
    }
    const std::int64_t leadingPower = power + static_cast<std::int64_t>(text.size()) - 1;
    if (leadingPower > OverflowExponent)
        return std::nullopt;
    if (leadingPower < UnderflowExponent)
        return std::string();
    // No decimal point, so the C library's locale cannot change the reading.
    text += 'e';
    text += std::to_string(power);
    return text;
}

struct Cursor {
    const QString& text;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    QChar peek() const { return atEnd() ? QChar() : text[pos]; }
    bool take(QChar c) {
        if (atEnd() || text[pos] != c)
            return false;
        ++pos;
        return true;
    }
    void skipBlanks() {
        while (take(u' ')) {
        }
    }
    bool takeSign() {
        if (take(u'-'))
            return true;
        take(u'+');
        return false;
    }
};

// Decimal digits into the mantissa; returns how many were taken.
std::int64_t TakeDigits(Cursor& cursor, Mantissa& mantissa) {
    std::int64_t count = 0;
    while (!cursor.atEnd() && IsDigit(cursor.peek())) {
        mantissa.add(static_cast<char>(cursor.peek().unicode()));
        ++cursor.pos;
        ++count;
    }
    return count;
}

// "E"/"e", an optional sign and at least one digit; digits are taken while
// the exponent so far is below the limit. nullopt when the letter has no digits.
std::optional<int> TakeExponent(Cursor& cursor) {
    if (!cursor.take(u'E') && !cursor.take(u'e'))
        return 0;
    const bool negative = cursor.takeSign();
    int exponent = 0;
    int digits = 0;
    while (exponent < ExponentDigitLimit && !cursor.atEnd() && IsDigit(cursor.peek())) {
        exponent = exponent * 10 + (cursor.peek().unicode() - u'0');
        ++cursor.pos;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return negative ? -exponent : exponent;
}

std::optional<long double> ReadFloat(const QString& text, QChar decimalSeparator) {
    Cursor cursor{text};
    cursor.skipBlanks();
    const bool negative = cursor.takeSign();
    Mantissa mantissa;
    TakeDigits(cursor, mantissa);
    std::int64_t fractionDigits = 0;
    if (cursor.take(decimalSeparator))
        fractionDigits = TakeDigits(cursor, mantissa);
    if (!mantissa.hasDigits())
        return std::nullopt;
    const auto exponent = TakeExponent(cursor);
    if (!exponent)
        return std::nullopt;
    cursor.skipBlanks();
    if (!cursor.atEnd())
        return std::nullopt;

    long double magnitude = 0.0L;
    if (!mantissa.isZero()) {
        const auto canonical = mantissa.canonical(*exponent - fractionDigits);
        if (!canonical)
            return std::nullopt;
        if (!canonical->empty()) {
            magnitude = std::strtold(canonical->c_str(), nullptr);
            if (std::isinf(magnitude))
                return std::nullopt;
        }
    }
    return negative ? -magnitude : magnitude;
}

} // namespace

long double ParseFloatText(const QString& text, QChar decimalSeparator) {
    const auto value = ReadFloat(text, decimalSeparator);
    if (!value)
        RaiseTextRejected(ErrorKind::FloatTextRejected, text);
    return *value;
}

} // namespace packetsim
