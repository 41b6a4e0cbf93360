#include "ui/ModelTimer.h"

#include <algorithm>
#include <limits>

namespace packetsim {

ModelTimer::ModelTimer(QObject* parent) : QObject(parent), timer_(this) {
    // Ticks of a few milliseconds need the precise timer; a tick that falls due
    // while the thread is busy is delivered once, never queued up.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setObjectName(QStringLiteral("Timer1Clock"));
    connect(&timer_, &QTimer::timeout, this, &ModelTimer::tick);
}

void ModelTimer::setInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    apply(true);
}

void ModelTimer::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        apply(false);
    }
}

void ModelTimer::apply(bool restart) {
    if (!enabled_ || interval_ == 0) {
        timer_.stop();
        return;
    }
    // Qt counts milliseconds in an int: intervals beyond it (about 24.8 days)
    // tick at that longest period.
    const auto period = static_cast<int>(std::min<std::uint32_t>(interval_, std::numeric_limits<int>::max()));
    if (restart || !timer_.isActive()) {
        timer_.start(period);
    }
}

} // namespace packetsim
