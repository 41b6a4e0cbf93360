#include "text/SeedText.h"

#include "text/AppError.h"

#include <limits>

namespace packetsim {

std::uint64_t ReadSeed(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype first = trimmed.startsWith(u'+') ? 1 : 0;
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    bool valid = trimmed.size() > first;
    for (qsizetype i = first; valid && i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        const auto digit = static_cast<std::uint64_t>(c - u'0');
        valid = c >= u'0' && c <= u'9' && value <= (largest - digit) / 10;
        value = value * 10 + digit;
    }
    if (!valid) {
        throw AppError(ErrorKind::IntegerTextRejected,
                       QStringLiteral("'%1' is not a decimal number from 0 to %2").arg(text).arg(largest));
    }
    return value;
}

} // namespace packetsim
