#pragma once
// What the run charts need of a run, taken from the model state as it goes:
// the queue lengths at every change, and the six duration series, copied
// when the model tells that the run is ending, while they are whole (the
// run's end releases them). It follows the session's runs from start-up, so
// the charts window need not exist to have them.

#include "model/DurationSeriesTable.h"
#include "model/ModelState.h"

#include <QObject>
#include <QPointF>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace packetsim {

class RunSession;
class TransferRecord;

class RunRecorder : public QObject {
    Q_OBJECT
  public:
    // Records every run of the session from now on.
    explicit RunRecorder(RunSession& session, QObject* parent = nullptr);

    // A new run: forgets the last one and takes the parameters read at Start.
    void begin(const ModelState& state);
    // After a tick: the queues, where they changed.
    void afterTick(const ModelState& state);
    // After a travel: the queue changes up to the state's tick, as the
    // record keeps them; the charts start over (restarted()).
    void followTravel(const ModelState& state, const TransferRecord& transfers);
    // Copies the duration series, as long as they hold their values (at
    // the session's runEnding).
    void keepSeries(const ModelState& state);

    // Queue changes (model time, length) not yet taken: store A, then store B
    // (both of its queues).
    std::array<std::vector<QPointF>, 2> takeQueueChanges();
    // Whether the changes to take replace all taken before (after a
    // travel); asks once.
    bool takeRestart() { return std::exchange(restart_, false); }

    std::uint32_t modelTime() const { return modelTime_; }
    // Whether the run recorded last has ended.
    bool finished() const { return finished_; }
    // t1 .. t6 as kept last.
    const std::array<std::vector<double>, DurationSeriesCount>& series() const { return series_; }
    // The parameters of the run: lambda1, then t2 .. t6.
    const std::array<double, 6>& parameters() const { return parameters_; }
    // How many of t4's and of t5's values are reserve durations: a BC
    // transfer that took the reserve path lasted a draw of t6, not of its own
    // mean.
    const std::array<std::size_t, 2>& reserveDurations() const { return reserveDurations_; }

  private:
    void record(std::size_t queue, std::uint32_t time, std::uint32_t length);

    std::uint32_t modelTime_ = 0;
    std::uint32_t furthest_ = 0; // the furthest tick recorded
    std::array<std::uint32_t, 2> last_{};
    std::array<std::vector<QPointF>, 2> pending_;
    std::array<std::vector<double>, DurationSeriesCount> series_;
    std::array<double, 6> parameters_{};
    double firstReserve_ = 0; // the reserve duration drawn at Start
    std::array<std::size_t, 2> reserveDurations_{};
    bool finished_ = false;
    bool restart_ = false;
};

} // namespace packetsim
