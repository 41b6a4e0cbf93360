#include "charts/TimeSeriesChart.h"

#include "charts/AxisNumbers.h"
#include "charts/ChartTitle.h"
#include "charts/LineStyle.h"

#include <QLineSeries>
#include <QList>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace packetsim {

namespace {

constexpr double TicksWanted = 6;

// Ticks at 1, 2 or 5 times a power of ten, some six of them over the range,
// which itself stays as it is: the chart ends where the values end.
void SetTicks(QValueAxis& axis, double range, double smallest) {
    // The lower limit keeps steps at 1 or more, which suits labels without decimals. A range of
    // 100 gives 16.7, so the power is 10 and the loop stops at 20.
    const double rough = std::max(range / TicksWanted, smallest);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) {
            break;
        }
    }
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0);
    axis.setTickInterval(step);
}

} // namespace

TimeSeriesChart::TimeSeriesChart(const QString& title, const QString& timeTitle, const QString& valueTitle,
                                 const QStringList& names, const LocaleFormats& formats)
    : time_(new QValueAxis), value_(new QValueAxis) {
    UseAxisNumbers(*this, formats);
    SetWrappedTitle(*this, title);
    time_->setTitleText(timeTitle);
    time_->setLabelFormat(QString::fromLatin1(AxisWholeFormat));
    value_->setTitleText(valueTitle);
    value_->setLabelFormat(QString::fromLatin1(AxisWholeFormat));
    addAxis(time_, Qt::AlignBottom);
    addAxis(value_, Qt::AlignLeft);
    for (const QString& name : names) {
        auto* line = new QLineSeries;
        line->setName(name);
        line->setPen(LinePen(lines_.size(), 2));
        addSeries(line);
        line->attachAxis(time_);
        line->attachAxis(value_);
        lines_.push_back(line);
    }
    last_.assign(lines_.size(), 0.0);
    legend()->setAlignment(Qt::AlignBottom);
    clear();
}

void TimeSeriesChart::clear() {
    for (QLineSeries* line : lines_) {
        line->clear();
    }
    std::fill(last_.begin(), last_.end(), 0.0);
    top_ = 1;
    time_->setRange(0, 1);
    value_->setRange(0, top_);
    SetTicks(*time_, 1, 1);
    SetTicks(*value_, 1, 1);
}

// The index must be below lineCount(); it is not checked.
void TimeSeriesChart::append(std::size_t line, std::span<const QPointF> changes) {
    if (changes.empty()) {
        return;
    }
    QList<QPointF> steps;
    steps.reserve(2 * static_cast<qsizetype>(changes.size()));
    for (const QPointF& change : changes) {
        // Holds the old value up to the moment of change: a line at 2 that gets (5, 3) receives
        // (5, 2) and then (5, 3). The first point of an empty line has no earlier value to hold.
        if (lines_[line]->count() != 0 || !steps.isEmpty()) {
            steps.append(QPointF(change.x(), last_[line]));
        }
        steps.append(change);
        last_[line] = change.y();
        top_ = std::max(top_, change.y());
    }
    lines_[line]->append(steps);
    value_->setRange(0, top_ + 1);
    SetTicks(*value_, top_ + 1, 1);
}

void TimeSeriesChart::showUntil(double until) {
    time_->setRange(0, std::max(until, 1.0));
    SetTicks(*time_, std::max(until, 1.0), 1);
}

} // namespace packetsim
