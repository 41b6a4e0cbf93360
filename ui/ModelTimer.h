#pragma once
// Timer1, the model's millisecond timer. It keeps the enabled state and the
// interval as the model sets them and runs a Qt timer only when both allow a
// tick: an interval of 0 ms gives no ticks at all (a 0 ms QTimer would fire
// continuously), yet the timer still counts as enabled.

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace packetsim {

class ModelTimer : public QObject {
    Q_OBJECT
  public:
    explicit ModelTimer(QObject* parent = nullptr);

    // Changing the interval of an enabled timer starts its period anew.
    void setInterval(std::uint32_t milliseconds);
    void setEnabled(bool enabled);

    std::uint32_t interval() const { return interval_; }
    bool isEnabled() const { return enabled_; }
    // Whether ticks actually come: enabled with an interval above 0.
    bool isTicking() const { return timer_.isActive(); }

  signals:
    void tick();

  private:
    void apply(bool restart);

    QTimer timer_;
    std::uint32_t interval_ = 5000;
    bool enabled_ = false;
};

} // namespace packetsim
