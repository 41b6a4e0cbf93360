#include "charts/HistogramChart.h"

#include "charts/AxisNumbers.h"
#include "charts/ChartTitle.h"
#include "charts/LineStyle.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace packetsim {

HistogramBins MakeBins(const std::vector<double>& values) {
    std::vector<double> finite;
    std::copy_if(values.begin(), values.end(), std::back_inserter(finite),
                 [](double v) { return std::isfinite(v); });
    HistogramBins bins;
    if (finite.empty()) {
        return bins;
    }
    const auto [low, high] = std::minmax_element(finite.begin(), finite.end());
    // 10 values give 4, raised to 5 bins; 100 give 10; 2000 give 45, cut to 40.
    const auto count = static_cast<std::size_t>(
        std::clamp(std::ceil(std::sqrt(static_cast<double>(finite.size()))), 5.0, 40.0));
    // Equal values would make the bin width 0 and the division below meaningless. Three values of
    // 7 give one bin from 6.5 to 7.5 with count 3.
    if (*high == *low) {
        bins.first = *low - 0.5;
        bins.counts = {finite.size()};
        return bins;
    }
    bins.first = *low;
    bins.width = (*high - *low) / static_cast<double>(count);
    bins.counts.assign(count, 0);
    for (const double v : finite) {
        // No value lies below the minimum, so the quotient is not negative and the cast rounds
        // down. Over 0 to 10 with 5 bins, 10 / 2 gives 5, which the next line takes back to bin 4.
        const auto bin = static_cast<std::size_t>((v - *low) / bins.width);
        ++bins.counts[std::min(bin, count - 1)]; // the maximum closes the last bin
    }
    return bins;
}

namespace {

QLineSeries* Mark(double x, double top, const QString& name, const QColor& color, Qt::PenStyle style) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->append({{x, 0}, {x, top}});
    line->setPen(QPen(color, 2, style));
    return line;
}

// The mean, and the interval's ends as two lines of one name: vermillion
// and orange of the lines' palette, away from the sky-blue bars, and told
// apart by their dash as well.
std::vector<QLineSeries*> Marks(const HistogramMarks& marks, double top) {
    std::vector<QLineSeries*> lines{
        Mark(marks.mean, top, QString::fromUtf8(MeanMarkName), LineColour(1), Qt::SolidLine)};
    if (marks.interval) {
        for (const double end : {marks.interval->first, marks.interval->second}) {
            lines.push_back(Mark(end, top, QString::fromUtf8(IntervalMarkName), LineColour(4), Qt::DashLine));
        }
    }
    return lines;
}

} // namespace

QChart* MakeHistogramChart(const HistogramChartData& data, const LocaleFormats& formats) {
    const HistogramBins bins = MakeBins(data.values);
    auto* outline = new QLineSeries;
    std::size_t tallest = 0;
    for (std::size_t i = 0; i < bins.counts.size(); ++i) {
        const double left = bins.first + static_cast<double>(i) * bins.width;
        const auto height = static_cast<double>(bins.counts[i]);
        outline->append({{left, 0}, {left, height}, {left + bins.width, height}, {left + bins.width, 0}});
        tallest = std::max(tallest, bins.counts[i]);
    }
    auto* chart = new QChart;
    UseAxisNumbers(*chart, formats);
    SetWrappedTitle(*chart, data.title);
    auto* area = new QAreaSeries(outline);
    outline->setParent(area); // the area draws it but does not own it
    area->setColor(BarFill());
    area->setBorderColor(BarBorder());
    chart->addSeries(area);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    SetWrappedAxisTitle(*chart, *x, data.xTitle);
    SetWrappedAxisTitle(*chart, *y, data.yTitle);
    const double last = bins.first + static_cast<double>(bins.counts.size()) * bins.width;
    // Some room on either side, none below zero for values that cannot be
    // negative: a share near 0 % gets no axis from -10.
    const double low = bins.first - 0.02 * (last - bins.first);
    x->setRange(bins.first >= 0 && low < 0 ? 0 : low, last + 0.02 * (last - bins.first));
    x->applyNiceNumbers();
    x->setLabelFormat(QString::fromLatin1(AxisNumberFormat));
    y->setRange(0, std::max<double>(1, static_cast<double>(tallest) * 1.1));
    y->applyNiceNumbers();
    // A bar is a count of runs: a nice range of 0 to 1.5 in steps of a half
    // becomes 0 to 2 in steps of one, or "1" would be written twice.
    if (const double step = (y->max() - y->min()) / (y->tickCount() - 1); step != std::round(step)) {
        const double top = std::ceil(y->max());
        y->setRange(0, top);
        y->setTickCount(static_cast<int>(top) + 1);
    }
    y->setLabelFormat(QString::fromLatin1(AxisWholeFormat));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    area->attachAxis(x);
    area->attachAxis(y);
    if (data.marks) {
        const std::vector<QLineSeries*> lines = Marks(*data.marks, y->max());
        for (QLineSeries* line : lines) {
            chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        }
        if (lines.size() == 3) { // the legend names the interval once
            chart->legend()->markers(lines[2]).front()->setVisible(false);
        }
        chart->legend()->markers(area).front()->setVisible(false);
    }
    chart->legend()->setVisible(data.marks.has_value());
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

} // namespace packetsim
