#pragma once
// Values that step in time (queue lengths against model time), drawn as
// step lines that grow while the values come in.

#include "text/LocaleFormats.h"

#include <QChart>
#include <QPointF>
#include <QStringList>

#include <span>
#include <vector>

class QLineSeries;
class QValueAxis;

namespace packetsim {

class TimeSeriesChart : public QChart {
  public:
    // The axes' numbers in the formats' decimal separator.
    TimeSeriesChart(const QString& title, const QString& timeTitle, const QString& valueTitle,
                    const QStringList& names, const LocaleFormats& formats);

    // Empties every line.
    void clear();
    // Adds the changes of one line, in time order: each holds its value
    // until the next. The time axis reaches `until`.
    void append(std::size_t line, std::span<const QPointF> changes);
    void showUntil(double until);

    std::size_t lineCount() const { return lines_.size(); }
    const QLineSeries& line(std::size_t index) const { return *lines_[index]; }

  private:
    std::vector<QLineSeries*> lines_;
    std::vector<double> last_; // value each line holds now
    QValueAxis* time_;
    QValueAxis* value_;
    double top_ = 1;
};

} // namespace packetsim
