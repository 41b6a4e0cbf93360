#pragma once
// The window of «Диаграмма Ганта»: the chart of the run's transfers and
// queues, a note on how packets are told apart, a legend, a packet chooser
// for the keyboard, the chart's numbers (Ctrl+D) and the trace saved as CSV.
// It follows the run as it goes, while paused and after its end.

#include <QWidget>

#include <cstdint>

class QSpinBox;
class QTimer;

namespace packetsim {

class GanttChart;
class RunSession;

class GanttWindow : public QWidget {
    Q_OBJECT
  public:
    GanttWindow(RunSession& session, QWidget* parent = nullptr);

    GanttChart& chart() const { return *chart_; }
    // Highlights a packet's way, as the chooser below the chart does.
    void highlight(std::uint32_t packet);
    // Writes the trace CSV to a file: an empty string, or what went wrong.
    QString saveTrace(const QString& path) const;

  signals:
    // A bar was clicked: the run is to go to this tick.
    void tickChosen(std::uint32_t tick);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void refresh();
    void showNumbers();
    void askTracePath();

    RunSession& session_;
    GanttChart* chart_;
    QSpinBox* packet_;
    QTimer* refresher_;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
    std::uint32_t shownTime_ = 0;
};

} // namespace packetsim
