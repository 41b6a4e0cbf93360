#include "charts/ChartTitle.h"

#include <QChart>
#include <QFontMetricsF>
#include <QStringList>
#include <QVariant>

namespace packetsim {

namespace {

constexpr const char* PlainTitleProperty = "packetsimPlainTitle";
// The chart's frame and the title's own padding, on both sides together.
constexpr qreal TitlePadding = 48;

// Words onto lines no wider than `width`; a word wider than that has a line
// of its own.
QStringList Wrapped(const QString& line, const QFontMetricsF& metrics, qreal width) {
    QStringList lines;
    QString current;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (!current.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(current);
            current = word;
        } else {
            current = longer;
        }
    }
    lines.append(current);
    return lines;
}

void Layout(QChart& chart) {
    const QString title = PlainTitle(chart);
    const QFontMetricsF metrics(chart.titleFont());
    const qreal width =
        chart.size().width() - chart.margins().left() - chart.margins().right() - TitlePadding;
    QStringList lines;
    for (const QString& line : title.split(QLatin1Char('\n'))) {
        for (const QString& part : width > 0 ? Wrapped(line, metrics, width) : QStringList{line}) {
            lines.append(part.toHtmlEscaped());
        }
    }
    // The chart draws its title as rich text, where only <br> breaks a line;
    // it centres the title's block, <center> each line in it.
    chart.setTitle(lines.size() > 1
                       ? QStringLiteral("<center>%1</center>").arg(lines.join(QStringLiteral("<br>")))
                       : lines.front());
}

} // namespace

void SetWrappedTitle(QChart& chart, const QString& title) {
    const bool first = !chart.property(PlainTitleProperty).isValid();
    chart.setProperty(PlainTitleProperty, title);
    Layout(chart);
    if (first) {
        QObject::connect(&chart, &QGraphicsWidget::geometryChanged, &chart, [&chart] { Layout(chart); });
    }
}

QString PlainTitle(const QChart& chart) {
    const QVariant plain = chart.property(PlainTitleProperty);
    return plain.isValid() ? plain.toString() : chart.title();
}

} // namespace packetsim
