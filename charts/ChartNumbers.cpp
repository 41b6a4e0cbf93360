#include "charts/ChartNumbers.h"

#include "charts/ChartTitle.h"

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QLocale>

namespace packetsim {

namespace {

QString Number(const QLocale& locale, double value) {
    return locale.toString(value, 'g', 6);
}

void AppendLine(QStringList& lines, const QXYSeries& series, const QLocale& locale) {
    for (const QPointF& point : series.points()) {
        lines << QStringLiteral("%1: %2").arg(Number(locale, point.x()), Number(locale, point.y()));
    }
}

// A histogram's outline goes up and down the bars' edges; its level steps
// are the bars.
void AppendBars(QStringList& lines, const QXYSeries& outline, const QLocale& locale) {
    const QList<QPointF> points = outline.points();
    for (qsizetype k = 1; k < points.size(); ++k) {
        const QPointF& left = points[k - 1];
        const QPointF& right = points[k];
        if (left.y() == right.y() && left.x() != right.x()) {
            lines << QStringLiteral("%1 – %2: %3")
                         .arg(Number(locale, left.x()), Number(locale, right.x()), Number(locale, left.y()));
        }
    }
}

} // namespace

QString ChartNumbersText(const QChart& chart, const QLocale& locale) {
    QStringList lines;
    lines << PlainTitle(chart);
    for (QAbstractSeries* series : chart.series()) {
        if (series->name().isEmpty()) {
            continue;
        }
        lines << QString() << series->name();
        if (const auto* area = qobject_cast<const QAreaSeries*>(series)) {
            if (area->upperSeries() != nullptr) {
                AppendBars(lines, *area->upperSeries(), locale);
            }
        } else if (const auto* xy = qobject_cast<const QXYSeries*>(series)) {
            AppendLine(lines, *xy, locale);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace packetsim
