#include "text/AppError.h"
#include "text/NumberText.h"

#include <optional>

namespace packetsim {

namespace {

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool IsDecimalDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Reads hexadecimal digits up to the end of the text; at most 8 significant
// digits, whose 32 bits are the two's-complement value.
std::optional<std::uint32_t> ReadHex(const QString& text, qsizetype pos) {
    if (pos >= text.size())
        return std::nullopt;
    std::uint32_t bits = 0;
    int significant = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = HexDigitValue(text[pos]);
        if (digit < 0)
            return std::nullopt;
        if (significant == 0 && digit == 0)
            continue;
        if (++significant > 8)
            return std::nullopt;
        bits = (bits << 4) | static_cast<std::uint32_t>(digit);
    }
    return bits;
}

// Reads decimal digits up to the end of the text; nullopt when a character
// is no digit or the magnitude exceeds `limit`.
std::optional<std::uint32_t> ReadDecimal(const QString& text, qsizetype pos, std::uint32_t limit) {
    if (pos >= text.size())
        return std::nullopt;
    std::uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (!IsDecimalDigit(text[pos]))
            return std::nullopt;
        value = value * 10 + (text[pos].unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// The length of a hexadecimal prefix at pos, 0 when there is none.
qsizetype HexPrefixLength(const QString& text, qsizetype pos) {
    const auto at = [&](qsizetype i) { return i < text.size() ? text[i].unicode() : u'\0'; };
    const char16_t c = at(pos);
    if (c == u'$' || c == u'x' || c == u'X')
        return 1;
    if (c == u'0' && (at(pos + 1) == u'x' || at(pos + 1) == u'X'))
        return 2;
    return 0;
}

std::optional<std::int32_t> ReadInteger(const QString& text) {
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (const qsizetype prefix = HexPrefixLength(text, pos)) {
        const auto bits = ReadHex(text, pos + prefix);
        if (!bits)
            return std::nullopt;
        // Negation works on the 32 bits, so "-$80000000" stays -2147483648.
        return static_cast<std::int32_t>(negative ? 0u - *bits : *bits);
    }
    const auto magnitude = ReadDecimal(text, pos, negative ? 2147483648u : 2147483647u);
    if (!magnitude)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0u - *magnitude : *magnitude);
}

} // namespace

std::int32_t ParseIntegerText(const QString& text) {
    const auto value = ReadInteger(text);
    if (!value)
        RaiseTextRejected(ErrorKind::IntegerTextRejected, text);
    return *value;
}

QString IntegerText(std::uint32_t value) {
    return QString::number(value);
}

} // namespace packetsim
