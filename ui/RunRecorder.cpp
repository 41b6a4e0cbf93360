#include "ui/RunRecorder.h"

#include "journal/TransferRecord.h"
#include "ui/RunSession.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace packetsim {

RunRecorder::RunRecorder(RunSession& session, QObject* parent) : QObject(parent) {
    const ModelState& state = session.state();
    connect(&session, &RunSession::runStarted, this, [this, &state] { begin(state); });
    connect(&session, &RunSession::ticked, this, [this, &state] { afterTick(state); });
    connect(&session, &RunSession::travelled, this,
            [this, &session] { followTravel(session.state(), session.transfers()); });
    connect(&session, &RunSession::runEnding, this, [this, &state] { keepSeries(state); });
    connect(&session, &RunSession::runFinished, this, [this, &state] {
        afterTick(state);
        finished_ = true;
    });
}

void RunRecorder::begin(const ModelState& state) {
    finished_ = false;
    modelTime_ = state.modelTime;
    furthest_ = state.modelTime;
    for (auto& changes : pending_) {
        changes.clear();
    }
    for (auto& series : series_) {
        series.clear();
    }
    reserveDurations_ = {};
    firstReserve_ = state.reserveDur;
    parameters_ = {state.lambda1, static_cast<double>(state.t2), static_cast<double>(state.t3),
                   state.t4,      static_cast<double>(state.t5), static_cast<double>(state.t6)};
    last_ = {state.queueA, state.queueB1 + state.queueB2};
    pending_[0].emplace_back(modelTime_, last_[0]);
    pending_[1].emplace_back(modelTime_, last_[1]);
}

void RunRecorder::record(std::size_t queue, std::uint32_t time, std::uint32_t length) {
    if (length != last_[queue]) {
        last_[queue] = length;
        pending_[queue].emplace_back(time, length);
    }
}

// A tick made again after going back in the run changes nothing that was
// recorded: its future is the same.
void RunRecorder::afterTick(const ModelState& state) {
    if (state.modelTime <= furthest_ && state.modelTime != 0) {
        modelTime_ = state.modelTime;
        return;
    }
    furthest_ = state.modelTime;
    modelTime_ = state.modelTime;
    record(0, state.modelTime, state.queueA);
    record(1, state.modelTime, state.queueB1 + state.queueB2);
}

// The record was fed the ticks a jump went through and cut back at a fork;
// its lengths after the tick travelled to are a future not yet made again.
// Ticks made from here on are recorded anew, as a fork may change them.
void RunRecorder::followTravel(const ModelState& state, const TransferRecord& transfers) {
    modelTime_ = state.modelTime;
    furthest_ = state.modelTime;
    for (auto& changes : pending_) {
        changes.clear();
    }
    restart_ = true;
    bool first = true;
    for (const QueueLengths& lengths : transfers.queues()) {
        if (lengths.tick > state.modelTime) {
            break;
        }
        const std::uint32_t b = lengths.queueB1 + lengths.queueB2;
        if (first) {
            last_ = {lengths.queueA, b};
            pending_[0].emplace_back(lengths.tick, last_[0]);
            pending_[1].emplace_back(lengths.tick, last_[1]);
            first = false;
        } else {
            record(0, lengths.tick, lengths.queueA);
            record(1, lengths.tick, b);
        }
    }
}

void RunRecorder::keepSeries(const ModelState& state) {
    for (std::size_t k = 0; k < series_.size(); ++k) {
        const DurationSeries& series = state.*DurationSeriesTable[k].series;
        const auto samples = series.samples();
        const std::size_t count = std::min<std::size_t>(series.count, samples.size());
        series_[k].assign(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(count));
    }
    // A reserve transfer lasts the reserve duration drawn before it: the one
    // of Start, or one that series 6 holds. The model keeps no count of them
    // per link, but the values are the very doubles drawn, which a normal
    // draw of the link's own matches with probability 0.
    std::vector<double> reserve = series_[5];
    reserve.push_back(firstReserve_);
    std::sort(reserve.begin(), reserve.end());
    for (std::size_t link = 0; link < reserveDurations_.size(); ++link) {
        const auto& durations = series_[3 + link];
        reserveDurations_[link] = static_cast<std::size_t>(
            std::count_if(durations.begin(), durations.end(), [&reserve](double duration) {
                return std::binary_search(reserve.begin(), reserve.end(), duration);
            }));
    }
}

std::array<std::vector<QPointF>, 2> RunRecorder::takeQueueChanges() {
    std::array<std::vector<QPointF>, 2> taken;
    std::swap(taken, pending_);
    return taken;
}

} // namespace packetsim
