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
    void Add(char digit) {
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
    bool HasDigits() const { return digitCount_ > 0; }
    bool IsZero() const { return digits_.empty(); }
    // The canonical text "<digits>e<power>" for the value times 10^scale;
    // nullopt when it cannot fit the extended format, "" when it is surely zero.
    std::optional<std::string> Canonical(std::int64_t scale) const;

  private:
    std::string digits_;
    std::int64_t digitCount_ = 0;
    std::int64_t droppedDigits_ = 0;
    bool sticky_ = false;
};

std::optional<std::string> Mantissa::Canonical(std::int64_t scale) const {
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

    bool AtEnd() const { return pos >= text.size(); }
    QChar Peek() const { return AtEnd() ? QChar() : text[pos]; }
    bool Take(QChar c) {
        if (AtEnd() || text[pos] != c)
            return false;
        ++pos;
        return true;
    }
    void SkipBlanks() {
        while (Take(u' ')) {
        }
    }
    bool TakeSign() {
        if (Take(u'-'))
            return true;
        Take(u'+');
        return false;
    }
};

// Decimal digits into the mantissa; returns how many were taken.
std::int64_t TakeDigits(Cursor& cursor, Mantissa& mantissa) {
    std::int64_t count = 0;
    while (!cursor.AtEnd() && IsDigit(cursor.Peek())) {
        mantissa.Add(static_cast<char>(cursor.Peek().unicode()));
        ++cursor.pos;
        ++count;
    }
    return count;
}

// "E"/"e", an optional sign and at least one digit; digits are taken while
// the exponent so far is below the limit. nullopt when the letter has no digits.
std::optional<int> TakeExponent(Cursor& cursor) {
    if (!cursor.Take(u'E') && !cursor.Take(u'e'))
        return 0;
    const bool negative = cursor.TakeSign();
    int exponent = 0;
    int digits = 0;
    while (exponent < ExponentDigitLimit && !cursor.AtEnd() && IsDigit(cursor.Peek())) {
        exponent = exponent * 10 + (cursor.Peek().unicode() - u'0');
        ++cursor.pos;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return negative ? -exponent : exponent;
}

std::optional<long double> ReadFloat(const QString& text, QChar decimalSeparator) {
    Cursor cursor{text};
    cursor.SkipBlanks();
    const bool negative = cursor.TakeSign();
    Mantissa mantissa;
    TakeDigits(cursor, mantissa);
    std::int64_t fractionDigits = 0;
    if (cursor.Take(decimalSeparator))
        fractionDigits = TakeDigits(cursor, mantissa);
    if (!mantissa.HasDigits())
        return std::nullopt;
    const auto exponent = TakeExponent(cursor);
    if (!exponent)
        return std::nullopt;
    cursor.SkipBlanks();
    if (!cursor.AtEnd())
        return std::nullopt;

    long double magnitude = 0.0L;
    if (!mantissa.IsZero()) {
        const auto canonical = mantissa.Canonical(*exponent - fractionDigits);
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
