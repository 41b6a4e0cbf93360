#pragma once
// «Графики прогона»: the queue lengths of stores A and B against model time,
// drawn while the run goes, and at its end the histograms of t1 .. t6 with
// the densities they were drawn from. Not modal; it follows every run, and
// when built late it draws what the recorder has kept of the last one.

#include <QTimer>
#include <QWidget>

#include <array>

class QChartView;
class QLabel;

namespace packetsim {

struct LocaleFormats;
class RunRecorder;
class RunSession;
class TimeSeriesChart;

class RunChartsWindow : public QWidget {
    Q_OBJECT
  public:
    // Shows what the recorder keeps of the session's runs, shown or not.
    // Its numbers follow the formats, which outlive it (the main window's).
    RunChartsWindow(RunSession& session, RunRecorder& recorder, const LocaleFormats& formats,
                    QWidget* parent = nullptr);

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
    void runPaused();
    void runResumed();
    void runFinished();
    void showRunTitle();
    bool timerGoes() const;
    void redraw();
    void showHistograms();

    RunSession& session_;
    RunRecorder& recorder_;
    const LocaleFormats& formats_;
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
