#include "charts/DensityHistogramChart.h"

#include "charts/AxisNumbers.h"
#include "charts/ChartTitle.h"
#include "charts/Histogram.h"
#include "charts/LineStyle.h"

#include <QAreaSeries>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>

namespace packetsim {

namespace {

constexpr int CurvePoints = 200;

QAreaSeries* Bars(const Histogram& histogram) {
    auto* outline = new QLineSeries;
    outline->append(histogram.start, 0);
    for (std::size_t bar = 0; bar < histogram.heights.size(); ++bar) {
        const double left = histogram.start + histogram.width * static_cast<double>(bar);
        outline->append(left, histogram.heights[bar]);
        outline->append(left + histogram.width, histogram.heights[bar]);
    }
    outline->append(histogram.end(), 0);
    auto* bars = new QAreaSeries(outline);
    bars->setName(QStringLiteral("прогон (%1)").arg(histogram.samples));
    bars->setColor(BarFill());
    bars->setBorderColor(BarBorder());
    return bars;
}

QLineSeries* Curve(const DensityCurve& curve, double from, double to) {
    auto* line = new QLineSeries;
    line->setName(curve.label);
    for (int k = 0; k <= CurvePoints; ++k) {
        const double x = from + (to - from) * k / CurvePoints;
        line->append(x, curve.value(x));
    }
    // Vermillion and dashed: apart from the bars by hue, lightness and form.
    line->setPen(LinePen(1, 2));
    return line;
}

} // namespace

DensityHistogramChart::DensityHistogramChart(const QString& title, std::span<const double> samples,
                                             const DensityCurve& curve, const LocaleFormats& formats) {
    UseAxisNumbers(*this, formats);
    // Six of these share a window: a narrow frame leaves the bars room for a
    // title of two lines.
    setMargins(QMargins(6, 4, 6, 4));
    SetWrappedTitle(*this, curve.formula.isEmpty() ? title : title + QLatin1Char('\n') + curve.formula);
    const Histogram histogram = DensityHistogram(samples);
    double from = curve.from;
    double to = curve.to;
    if (!histogram.heights.empty()) {
        from = std::min(from, histogram.start);
        to = std::max(to, histogram.end());
    }
    QLineSeries* line = Curve(curve, from, to);
    double top = 0;
    for (const QPointF& point : line->points()) {
        top = std::max(top, point.y());
    }
    for (const double height : histogram.heights) {
        top = std::max(top, height);
    }
    if (!histogram.heights.empty()) {
        addSeries(Bars(histogram));
    }
    addSeries(line);
    auto* x = new QValueAxis;
    x->setRange(from, to > from ? to : from + 1);
    x->setTitleText(QStringLiteral("мсек"));
    x->applyNiceNumbers();
    x->setLabelFormat(QString::fromLatin1(AxisNumberFormat));
    auto* y = new QValueAxis;
    // The bars are scaled to the curve (a share of the values per мсек); one
    // short word, as six of these share a window.
    y->setTitleText(QStringLiteral("плотность"));
    y->setRange(0, top > 0 ? top * 1.05 : 1);
    y->applyNiceNumbers();
    y->setLabelFormat(QString::fromLatin1(AxisNumberFormat));
    addAxis(x, Qt::AlignBottom);
    addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : this->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    legend()->setAlignment(Qt::AlignBottom);
}

} // namespace packetsim
