#include "charts/ChartTitle.h"

#include <QAbstractAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QStringList>
#include <QVariant>

namespace packetsim {

namespace {

constexpr const char* PlainTitleProperty = "packetsimPlainTitle";
// The chart's frame and the title's own padding, on both sides together.
constexpr qreal TitlePadding = 48;
// An axis title's own margins, which must fit along the plot area too.
constexpr qreal AxisTitlePadding = 16;

// The marks that end a phrase, the strongest first: "…; отрезки: 95 % …"
// breaks after the ";", not after "отрезки:".
constexpr QLatin1Char PhraseEnds[] = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char(':')};

// Where to end a line of `words`, whose last word no longer fits: after the
// last phrase, of the strongest mark there is, that fills at least half the
// line; else before that word.
qsizetype BreakPoint(const QStringList& words, const QFontMetricsF& metrics, qreal width) {
    const qsizetype fitting = words.size() - 1;
    for (const QLatin1Char mark : PhraseEnds) {
        for (qsizetype k = fitting - 1; k > 0; --k) {
            if (words[k - 1].endsWith(mark) &&
                metrics.horizontalAdvance(words.mid(0, k).join(QLatin1Char(' '))) >= width / 2) {
                return k;
            }
        }
    }
    return fitting;
}

// Words onto lines no wider than `width`; a word wider than that has a line
// of its own.
QStringList Wrapped(const QString& line, const QFontMetricsF& metrics, qreal width) {
    QStringList lines;
    QStringList current;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        current.append(word);
        while (current.size() > 1 && metrics.horizontalAdvance(current.join(QLatin1Char(' '))) > width) {
            const qsizetype cut = BreakPoint(current, metrics, width);
            lines.append(current.mid(0, cut).join(QLatin1Char(' ')));
            current = current.mid(cut);
        }
    }
    // A unit ("%") is not left alone on the last line: the word before it
    // comes down, unless it is alone on its line too.
    if (!lines.isEmpty() && current.size() == 1 && current.front().size() <= 2 &&
        lines.back().contains(QLatin1Char(' '))) {
        QStringList previous = lines.takeLast().split(QLatin1Char(' '));
        current.prepend(previous.takeLast());
        lines.append(previous.join(QLatin1Char(' ')));
    }
    lines.append(current.join(QLatin1Char(' ')));
    return lines;
}

// Qt Charts draws titles as rich text, where only <br> breaks a line; it
// centres a title's block, <center> each line in it.
QString WrappedHtml(const QString& title, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    QStringList lines;
    for (const QString& line : title.split(QLatin1Char('\n'))) {
        for (const QString& part : width > 0 ? Wrapped(line, metrics, width) : QStringList{line}) {
            lines.append(part.toHtmlEscaped());
        }
    }
    return lines.size() > 1 ? QStringLiteral("<center>%1</center>").arg(lines.join(QStringLiteral("<br>")))
                            : lines.front();
}

void LayoutTitle(QChart& chart) {
    const qreal width =
        chart.size().width() - chart.margins().left() - chart.margins().right() - TitlePadding;
    chart.setTitle(WrappedHtml(PlainTitle(chart), chart.titleFont(), width));
}

void LayoutAxisTitle(const QChart& chart, QAbstractAxis& axis) {
    const QRectF plot = chart.plotArea();
    const qreal length =
        (axis.orientation() == Qt::Vertical ? plot.height() : plot.width()) - AxisTitlePadding;
    const QString html = WrappedHtml(axis.property(PlainTitleProperty).toString(), axis.titleFont(), length);
    // A new title changes the plot area a little, and so calls this again.
    if (html != axis.titleText()) {
        axis.setTitleText(html);
    }
}

} // namespace

void SetWrappedTitle(QChart& chart, const QString& title) {
    const bool first = !chart.property(PlainTitleProperty).isValid();
    chart.setProperty(PlainTitleProperty, title);
    LayoutTitle(chart);
    if (first) {
        QObject::connect(&chart, &QGraphicsWidget::geometryChanged, &chart, [&chart] { LayoutTitle(chart); });
    }
}

QString PlainTitle(const QChart& chart) {
    const QVariant plain = chart.property(PlainTitleProperty);
    return plain.isValid() ? plain.toString() : chart.title();
}

void SetWrappedAxisTitle(QChart& chart, QAbstractAxis& axis, const QString& title) {
    const bool first = !axis.property(PlainTitleProperty).isValid();
    axis.setProperty(PlainTitleProperty, title);
    axis.setTitleText(title.toHtmlEscaped());
    if (first) {
        QObject::connect(&chart, &QChart::plotAreaChanged, &axis,
                         [&chart, &axis] { LayoutAxisTitle(chart, axis); });
    }
}

} // namespace packetsim
