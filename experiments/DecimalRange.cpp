#include "experiments/SweepAxis.h"
#include "text/AppError.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace packetsim {

namespace {

[[noreturn]] void Refuse(const QString& reason) {
    throw AppError(ErrorKind::SweepTextRejected, reason);
}

// A decimal as a whole number of units of 10^-scale. Nineteen significant
// digits fit into the range of int64, which is more than any field holds.
struct Decimal {
    bool negative = false;
    QString digits; // integer and fraction digits, without the point
    int scale = 0;  // fraction digits
};

Decimal ReadDecimal(const QString& text, const char* role) {
    static const QRegularExpression plain(QStringLiteral("^([+-]?)([0-9]*)(?:[.,]([0-9]*))?$"));
    const auto match = plain.match(text.trimmed());
    if (!match.hasMatch() || match.captured(2).size() + match.captured(3).size() == 0) {
        Refuse(QStringLiteral("'%1' is not a plain decimal number (the %2 of the range)")
                   .arg(text, QString::fromLatin1(role)));
    }
    return {match.captured(1) == u'-', match.captured(2) + match.captured(3),
            static_cast<int>(match.captured(3).size())};
}

std::int64_t Units(const Decimal& number, int scale, const QString& text) {
    QString digits = number.digits + QString(scale - number.scale, u'0');
    digits.remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
    if (digits.size() > 18) {
        Refuse(QStringLiteral("'%1' has too many digits for a range").arg(text));
    }
    const std::int64_t units = digits.toLongLong();
    return number.negative ? -units : units;
}

QString UnitsText(std::int64_t units, int scale) {
    const bool negative = units < 0;
    QString digits = QString::number(negative ? -units : units);
    if (scale > 0) {
        // Padding guarantees a digit before the point: 5 at scale 2 becomes "005", then "0.05".
        // The sign is kept apart so that zeros don't land in front of it.
        digits = digits.rightJustified(scale + 1, u'0');
        digits.insert(digits.size() - scale, u'.');
    }
    return negative ? QStringLiteral("-") + digits : digits;
}

} // namespace

QStringList DecimalRange(const QString& from, const QString& to, const QString& step, std::size_t maxValues) {
    const Decimal a = ReadDecimal(from, "start");
    const Decimal b = ReadDecimal(to, "end");
    const Decimal s = ReadDecimal(step, "step");
    const int scale = std::max({a.scale, b.scale, s.scale});
    const std::int64_t first = Units(a, scale, from);
    const std::int64_t last = Units(b, scale, to);
    const std::int64_t stride = Units(s, scale, step);
    if (stride <= 0) {
        Refuse(QStringLiteral("the step '%1' is not above 0").arg(step));
    }
    if (last < first) {
        Refuse(QStringLiteral("the end '%1' lies below the start '%2'").arg(to, from));
    }
    // Both at most 10^18 in size, so the difference fits an unsigned 64-bit word.
    const std::uint64_t count = (static_cast<std::uint64_t>(last) - static_cast<std::uint64_t>(first)) /
                                    static_cast<std::uint64_t>(stride) +
                                1;
    if (count > maxValues) {
        Refuse(QStringLiteral("the range %1:%2:%3 has %4 values, more than the %5 a sweep may take")
                   .arg(from, to, step)
                   .arg(count)
                   .arg(maxValues));
    }
    QStringList values;
    values.reserve(static_cast<qsizetype>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        values.append(UnitsText(first + static_cast<std::int64_t>(i) * stride, scale));
    }
    return values;
}

SweepAxis ParseSweepAxis(const QString& text, std::size_t maxValues) {
    const auto equals = text.indexOf(u'=');
    SweepAxis axis{text.left(equals).trimmed(), {}};
    if (equals < 0 || axis.name.isEmpty()) {
        Refuse(QStringLiteral("'%1' is not NAME=LIST or NAME=START:END:STEP").arg(text));
    }
    const QString values = text.mid(equals + 1);
    const QStringList range = values.split(u':');
    if (range.size() == 3) {
        axis.values = DecimalRange(range[0], range[1], range[2], maxValues);
        return axis;
    }
    if (range.size() != 1) {
        Refuse(QStringLiteral("'%1' is neither a list nor a range START:END:STEP").arg(values));
    }
    const QChar separator = values.contains(u';') ? u';' : u',';
    for (const QString& value : values.split(separator)) {
        if (value.trimmed().isEmpty()) {
            Refuse(QStringLiteral("the list '%1' has an empty value").arg(values));
        }
        axis.values.append(value.trimmed());
    }
    if (static_cast<std::size_t>(axis.values.size()) > maxValues) {
        Refuse(QStringLiteral("the list has %1 values, more than the %2 a sweep may take")
                   .arg(axis.values.size())
                   .arg(maxValues));
    }
    return axis;
}

} // namespace packetsim
