#pragma once
// The text of a value that has no digits (infinities and NaN); they cannot
// arise from guarded arithmetic, but a formatter must still say something.

#include <QString>

#include <cmath>

namespace packetsim {

inline QString NonFiniteText(long double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace packetsim
