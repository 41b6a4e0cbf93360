#include "batch/OptionValues.h"

#include "text/AppError.h"
#include "text/NumberText.h"

#include <cmath>
#include <limits>

namespace packetsim {

namespace {

QString OptionName(const QString& name) {
    return QStringLiteral("--") + name;
}

} // namespace

[[noreturn]] void Reject(const QString& option, const QString& reason) {
    throw AppError(ErrorKind::OptionRejected, OptionName(option) + QStringLiteral(": ") + reason);
}

std::uint32_t ReadCount(const QString& option, const QString& text, std::int64_t minimum) {
    std::int32_t value = 0;
    try {
        value = ParseIntegerText(text);
    } catch (const AppError& error) {
        Reject(option, error.message());
    }
    // With a minimum of 0 or 1 this also stops negative values, which makes the cast to unsigned
    // below exact.
    if (value < minimum) {
        Reject(option, QStringLiteral("%1 is out of range: the value must lie in %2..2147483647")
                           .arg(value)
                           .arg(minimum));
    }
    return static_cast<std::uint32_t>(value);
}

double ReadFloat(const QString& option, QString& text) {
    // Changes the caller's string, so a later use of the text sees "0.05" for "0,05".
    text.replace(u',', u'.');
    long double value = 0;
    try {
        value = ParseFloatText(text, u'.');
    } catch (const AppError& error) {
        Reject(option, error.message());
    }
    // Tested before narrowing, while the value is still a long double. The negated form also
    // rejects NaN, for which every comparison is false.
    if (!(std::fabs(value) <= std::numeric_limits<double>::max())) {
        Reject(option, QStringLiteral("'%1' is beyond the range of a double").arg(text));
    }
    return static_cast<double>(value);
}

} // namespace packetsim
