#include "charts/AxisNumbers.h"

#include <QChart>

#include <algorithm>

namespace packetsim {

QLocale AxisLocale(const LocaleFormats& formats) {
    QLocale locale = QLocale::c();
    if (formats.decimalSeparator != QLatin1Char('.')) {
        // Only the decimal point is taken from the locale found: digits and
        // the minus sign must stay those of the tables.
        const QList<QLocale> all =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        const auto found = std::find_if(all.begin(), all.end(), [&formats](const QLocale& candidate) {
            return candidate.decimalPoint() == QString(formats.decimalSeparator) &&
                   candidate.zeroDigit() == QLatin1String("0") &&
                   candidate.negativeSign() == QLatin1String("-");
        });
        if (found != all.end()) {
            locale = *found;
        }
    }
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

void UseAxisNumbers(QChart& chart, const LocaleFormats& formats) {
    chart.setLocale(AxisLocale(formats));
    chart.setLocalizeNumbers(true);
}

} // namespace packetsim
