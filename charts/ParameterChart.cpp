#include "charts/ParameterChart.h"

#include "charts/AxisNumbers.h"
#include "charts/ChartTitle.h"
#include "charts/LineStyle.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace packetsim {

namespace {

// Starts inverted, so the first value added sets both ends. If nothing is added, the minimum stays
// above the maximum, which Padded recognises.
struct Bounds {
    double xMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    void add(const ParameterPoint& p) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        // The interval's ends count as well as the mean, so whiskers fit into the chart; a NaN or
        // infinite figure leaves the range alone.
        for (const double y : {p.low, p.mean, p.high}) {
            if (std::isfinite(y)) {
                yMin = std::min(yMin, y);
                yMax = std::max(yMax, y);
            }
        }
    }
};

// A whisker as one polyline: the upper cap, down the stem, the lower cap.
QLineSeries* Whisker(const ParameterPoint& p, double cap, const QColor& color) {
    auto* series = new QLineSeries;
    series->append({{p.x - cap, p.high},
                    {p.x + cap, p.high},
                    {p.x, p.high},
                    {p.x, p.low},
                    {p.x - cap, p.low},
                    {p.x + cap, p.low}});
    series->setPen(QPen(color, 1.5));
    return series;
}

// The theory's values drawn over the means: the colour of its means, a long
// dash unlike any line's own and small marks, so that it reads as a curve
// beside the measurements, not as one more of them.
QLineSeries* TheoryCurve(const ParameterLine& line) {
    auto* curve = new QLineSeries;
    curve->setName(line.name);
    for (const auto& p : line.points) {
        curve->append(p.x, p.mean);
    }
    QPen pen(LineColour(line.colour), 2);
    pen.setDashPattern({6, 3});
    curve->setPen(pen);
    // Small marks, so that a value at one point alone (a saturated stage's
    // utilisation of 1) still shows.
    curve->setPointsVisible(true);
    curve->setMarkerSize(5);
    return curve;
}

// The axes must already belong to the chart, and the series must be added before it can be
// attached to them.
void Attach(QChart& chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// Some room around the data; none below zero for data that cannot be negative.
std::pair<double, double> Padded(double low, double high) {
    // Negated rather than written as low > high, so that NaN also ends up here, along with the
    // inverted bounds of empty data.
    if (!(low <= high)) {
        return {0, 1};
    }
    // A single value has no span, so its own size stands in: 50 gives the range 46 to 54. For 1 to
    // 101 the lower end would be -7 and becomes 0, the upper end 109.
    const double span = high > low ? high - low : std::max(1.0, std::fabs(high));
    const double padded = low - 0.08 * span;
    return {low >= 0 && padded < 0 ? 0 : padded, high + 0.08 * span};
}

// A number axis over the data, or the states' names at their values, half
// a step of room on either side so that no whisker sits on the frame.
QValueAxis* XAxis(const ParameterChartData& data, const Bounds& bounds) {
    if (data.xCategories.empty()) {
        auto* x = new QValueAxis;
        const auto [low, high] = Padded(bounds.xMin, bounds.xMax);
        x->setRange(low, high);
        x->applyNiceNumbers();
        // "10", "0,05": no trailing zeros on a field's values.
        x->setLabelFormat(QString::fromLatin1(AxisNumberFormat));
        return x;
    }
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double first = data.xCategories.front().first;
    const double last = data.xCategories.back().first;
    x->setStartValue(first - 0.5);
    for (const auto& [value, name] : data.xCategories) {
        x->append(name, value);
    }
    x->setRange(first - 0.5, last + 0.5);
    return x;
}

} // namespace

QChart* MakeParameterChart(const ParameterChartData& data, const LocaleFormats& formats) {
    auto* chart = new QChart;
    UseAxisNumbers(*chart, formats);
    SetWrappedTitle(*chart, data.title);
    Bounds bounds;
    for (const auto& line : data.lines) {
        std::for_each(line.points.begin(), line.points.end(), [&bounds](const auto& p) { bounds.add(p); });
    }
    QValueAxis* x = XAxis(data, bounds); // a category axis is a value axis with names
    auto* y = new QValueAxis;
    SetWrappedAxisTitle(*chart, *x, data.xTitle);
    SetWrappedAxisTitle(*chart, *y, data.yTitle);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    const auto [yLow, yHigh] = Padded(bounds.yMin, bounds.yMax);
    y->setRange(data.yFromZero && yLow > 0 ? 0 : yLow, yHigh);
    y->applyNiceNumbers();
    y->setLabelFormat(QString::fromLatin1(AxisNumberFormat));
    const double cap = 0.012 * (x->max() - x->min());
    for (std::size_t k = 0; k < data.lines.size(); ++k) {
        const auto& line = data.lines[k];
        if (line.kind == ParameterLineKind::Theory) {
            Attach(*chart, TheoryCurve(line), x, y);
            continue;
        }
        auto* means = new QLineSeries;
        means->setName(line.name);
        means->setPointsVisible(true);
        for (const auto& p : line.points) {
            means->append(p.x, p.mean);
        }
        Attach(*chart, means, x, y);
        means->setPen(LinePen(k, 2.5));
        for (const auto& p : line.points) {
            auto* whisker = Whisker(p, cap, LineColour(k));
            Attach(*chart, whisker, x, y);
            for (auto* marker : chart->legend()->markers(whisker)) {
                marker->setVisible(false);
            }
        }
    }
    chart->legend()->setVisible(data.lines.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

} // namespace packetsim
