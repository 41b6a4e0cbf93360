#pragma once
// «Диаграмма Ганта»: a row per link with a bar per transfer attempt, strips
// for queue A, B1, B2 and B1 + B2 with the threshold P, and a line at the
// model time the run stands at. Painted by hand: zoom and pan are a change of
// two numbers, and a frame draws only the attempts in view (found by binary
// search on their start). The wheel or + and − zoom, a drag or the arrows
// pan, Home shows the whole run; hovering tells an attempt's numbers, a click
// highlights its packet's way and asks to go to the attempt's start.

#include "journal/TransferRecord.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace packetsim {

class GanttChart : public QWidget {
    Q_OBJECT
  public:
    // `now` tells the model time the run stands at.
    GanttChart(const TransferRecord& record, std::function<std::uint32_t()> now, QWidget* parent = nullptr);

    // The packet whose way is highlighted (0: none).
    std::uint32_t highlighted() const { return highlighted_; }
    void highlight(std::uint32_t packet);
    // The ticks in view.
    double viewStart() const { return start_; }
    double viewSpan() const { return span_; }
    void setView(double start, double span);
    // The whole run in view.
    void showAll();
    // The attempt under a point of the widget, if any.
    std::optional<std::size_t> attemptAt(QPointF point) const;
    // Where an attempt's bar is drawn.
    QRectF barOf(std::size_t attempt) const;
    // The numbers of an attempt as the tooltip tells them.
    QString attemptText(std::size_t attempt) const;
    // Every attempt and the queues' changes, as lines of text (Ctrl+D).
    QString numbersText() const;

  signals:
    // A bar was clicked: the run is to go to this tick.
    void tickChosen(std::uint32_t tick);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    double xOf(double tick) const;
    double tickOf(double x) const;
    double lastTick() const;
    double attemptEnd(const TransferAttempt& attempt) const;
    QRectF plotArea() const;
    void paintBars(QPainter& painter, const QRectF& area) const;
    void paintQueues(QPainter& painter, const QRectF& area) const;
    void paintWay(QPainter& painter, const QRectF& area) const;
    void paintAxis(QPainter& painter, const QRectF& area) const;
    void zoom(double factor, double aroundX);

    const TransferRecord& record_;
    std::function<std::uint32_t()> now_;
    double start_ = 0;
    double span_ = 1000;
    bool followAll_ = true; // the view grows with the run until the user zooms or pans
    std::uint32_t highlighted_ = 0;
    std::optional<QPointF> dragFrom_;
    double dragStart_ = 0;
    bool dragged_ = false;
};

} // namespace packetsim
