#pragma once
// «Графики прогона»: the queue lengths of stores A and B against model time,
// drawn while the run goes, and at its end the histograms of t1 .. t6 with
// the densities they were drawn from. Not modal; it follows every run.

#include "ui/RunRecorder.h"

#include <QTimer>
#include <QWidget>

#include <array>

class QChartView;
class QLabel;

namespace packetsim {

class TForm1;
class TimeSeriesChart;

class RunChartsWindow : public QWidget {
    Q_OBJECT
  public:
    // Follows the runs of the main window from now on, shown or not.
    explicit RunChartsWindow(TForm1& form1, QWidget* parent = nullptr);

    // The queue chart is redrawn this often at most while a run goes.
    static constexpr int RedrawMilliseconds = 500;

    const TimeSeriesChart& queueChart() const { return *queues_; }
    // Whether the histograms of the last run are drawn (it ended).
    bool histogramsShown() const;
    const QChartView& histogramView(std::size_t k) const { return *histogramViews_[k]; }
    bool redrawing() const { return redraw_.isActive(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void runStarted();
    void ticked();
    void timerStopping();
    void runFinished();
    void redraw();
    void showHistograms();

    TForm1& form1_;
    RunRecorder recorder_;
    TimeSeriesChart* queues_;
    QChartView* queueView_;
    QWidget* histogramArea_;
    QLabel* waiting_;
    std::array<QChartView*, 6> histogramViews_{};
    QTimer redraw_;
    bool finished_ = false;
    bool histogramsDrawn_ = false;
};

} // namespace packetsim
