#pragma once
// Qt's date and time format strings split into fields and literal text, so
// the locale's settings can be carried over into this system's patterns.

#include <QString>

#include <vector>

namespace packetsim {

struct QtPatternToken {
    // A letter run outside quotes ("dd", "MMM", "AP" gives 'A' then 'P'),
    // or literal text (field == 0).
    QChar field;
    int count = 0;
    QString literal;
    bool quoted = false;
};

std::vector<QtPatternToken> TokenizeQtPattern(const QString& pattern);

} // namespace packetsim
