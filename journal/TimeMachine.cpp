#include "journal/TimeMachine.h"

#include "model/Model.h"

#include <algorithm>

namespace packetsim {

namespace {

// Tells only of the run's end: the ticks of a replay are no news.
class EndOnly final : public RunObserver {
  public:
    explicit EndOnly(RunObserver& observer) : observer_(observer) {}
    void runEnding(const ModelState& state) override { observer_.runEnding(state); }
    void runFinished(const ModelState& state) override {
        ended_ = true;
        observer_.runFinished(state);
    }
    bool ended() const { return ended_; }

  private:
    RunObserver& observer_;
    bool ended_ = false;
};

} // namespace

TimeMachine::TimeMachine(std::size_t maxKeyframes, std::uint32_t spacing)
    : maxKeyframes_(std::max<std::size_t>(maxKeyframes, 2)),
      firstSpacing_(std::max<std::uint32_t>(spacing, 1)), spacing_(firstSpacing_) {}

void TimeMachine::clear() {
    keyframes_.clear();
    for (std::size_t s = 0; s < DurationSeriesCount; ++s) {
        initial_[s].clear();
        initial_[s].shrink_to_fit();
        values_[s].clear();
        values_[s].shrink_to_fit();
    }
    failures_.clear();
    laterEvents_.clear();
    earlierEvents_.clear();
    horizon_ = 0;
    spacing_ = firstSpacing_;
}

void TimeMachine::startRun(RunParts run) {
    clear();
    run.journal.keepDroppedIn(&earlierEvents_);
    horizon_ = run.state.modelTime;
    takeKeyframe(run);
}

bool TimeMachine::failuresAt(std::uint32_t tick) const {
    const auto later = std::upper_bound(failures_.begin(), failures_.end(), tick,
                                        [](std::uint32_t t, const auto& change) { return t < change.first; });
    return later == failures_.begin() ? true : std::prev(later)->second;
}

bool TimeMachine::beforeTick(const ModelState& state, bool failures) {
    if (!holdsRun()) {
        return false;
    }
    readAhead(state);
    const std::uint32_t tick = state.modelTime + 1;
    bool forked = false;
    if (tick <= horizon_) {
        if (failuresAt(tick) == failures) {
            return false;
        }
        fork(state);
        forked = true;
    }
    if (failures_.empty() || failures_.back().second != failures) {
        failures_.emplace_back(tick, failures);
    }
    return forked;
}

void TimeMachine::fork(const ModelState& state) {
    const std::uint32_t now = state.modelTime;
    while (keyframes_.size() > 1 && keyframes_.back().state.modelTime > now) {
        keyframes_.pop_back();
    }
    std::erase_if(failures_, [now](const auto& change) { return change.first > now; });
    laterEvents_.clear();
    for (std::size_t s = 0; s < DurationSeriesCount; ++s) {
        const DurationSeries& live = state.*DurationSeriesTable[s].series;
        values_[s].resize(std::min<std::size_t>(values_[s].size(), live.index));
    }
    horizon_ = now;
}

void TimeMachine::afterTick(RunParts run) {
    if (!holdsRun()) {
        return;
    }
    for (std::size_t s = 0; s < DurationSeriesCount; ++s) {
        const DurationSeries& live = run.state.*DurationSeriesTable[s].series;
        const auto samples = live.samples();
        std::vector<double>& values = values_[s];
        for (std::size_t i = values.size(); i < live.index && i < samples.size(); ++i) {
            values.push_back(samples[i]);
        }
    }
    const std::uint32_t now = run.state.modelTime;
    forgetReplayedEvents(now, run.journal);
    horizon_ = std::max(horizon_, now);
    if (now % spacing_ == 0 && now > keyframes_.back().state.modelTime) {
        takeKeyframe(run);
        if (keyframes_.size() > maxKeyframes_ + 1) {
            thin();
        }
    }
}

// The series' arrays stay out of the copy: moved aside and back.
void TimeMachine::takeKeyframe(RunParts run) {
    std::array<DurationSeries, DurationSeriesCount> held;
    Keyframe frame;
    for (std::size_t s = 0; s < DurationSeriesCount; ++s) {
        DurationSeries& live = run.state.*DurationSeriesTable[s].series;
        frame.series[s] = {live.index, live.count, live.length()};
        held[s] = std::move(live);
    }
    frame.state = run.state;
    for (std::size_t s = 0; s < DurationSeriesCount; ++s) {
        run.state.*DurationSeriesTable[s].series = std::move(held[s]);
    }
    frame.stream = run.stream;
    frame.memory = run.memory;
    frame.journal = run.journal.mark();
    keyframes_.push_back(std::move(frame));
}

void TimeMachine::thin() {
    spacing_ *= 2;
    std::erase_if(keyframes_, [this](const Keyframe& frame) {
        return frame.state.modelTime != 0 && frame.state.modelTime % spacing_ != 0;
    });
}

// The tick made again has told its events to the journal anew; the
// journal's own notes it cannot tell go back in.
void TimeMachine::forgetReplayedEvents(std::uint32_t now, TickJournal& journal) {
    while (!laterEvents_.empty() && laterEvents_.back().tick <= now) {
        if (laterEvents_.back().kind == TickEventKind::HistoryForked) {
            journal.note(laterEvents_.back());
        }
        laterEvents_.pop_back();
    }
}

void TimeMachine::readAhead(const ModelState& state) {
    constexpr std::uint32_t mostWritesPerTick = 2;
    for (std::size_t s = 0; s < DurationSeriesCount; ++s) {
        const DurationSeries& live = state.*DurationSeriesTable[s].series;
        const auto samples = live.samples();
        std::vector<double>& initial = initial_[s];
        const std::size_t ahead =
            std::min<std::size_t>(std::size_t{live.index} + mostWritesPerTick, samples.size());
        for (std::size_t i = initial.size(); i < ahead; ++i) {
            initial.push_back(samples[i]);
        }
    }
}

// A place beyond those read ahead was never written in this run; one beyond
// the length Start gave was zero when the series grew to it.
double TimeMachine::initialAt(std::size_t series, std::uint32_t index) const {
    const std::vector<double>& initial = initial_[series];
    return index < initial.size() ? initial[index] : 0.0;
}

// A series' array holds the values given so far and, beyond its index, what
// Start left there: only the stretch between the two indexes changes.
void TimeMachine::restore(const Keyframe& frame, RunParts run) {
    std::array<DurationSeries, DurationSeriesCount> held;
    for (std::size_t s = 0; s < DurationSeriesCount; ++s) {
        held[s] = std::move(run.state.*DurationSeriesTable[s].series);
    }
    run.state = frame.state;
    for (std::size_t s = 0; s < DurationSeriesCount; ++s) {
        DurationSeries& live = run.state.*DurationSeriesTable[s].series;
        live = std::move(held[s]);
        const SeriesShape& shape = frame.series[s];
        // An array the run's end released is rebuilt whole.
        const bool whole = live.length() == 0;
        const std::uint32_t from = live.index;
        if (live.length() != shape.length) {
            live.resize(shape.length);
        }
        const std::uint32_t first = whole ? 0 : std::min(from, shape.index);
        const std::uint32_t end = whole ? shape.length : std::min(std::max(from, shape.index), shape.length);
        for (std::uint32_t i = first; i < end; ++i) {
            live.index = i;
            live.store(i < shape.index ? values_[s][i] : initialAt(s, i));
        }
        live.index = shape.index;
        live.count = shape.count;
    }
    run.stream = frame.stream;
    run.memory = frame.memory;
    run.journal.rewind(frame.journal, frame.state.modelTime, laterEvents_, earlierEvents_);
}

void TimeMachine::travel(std::uint32_t target, RunParts run, ModelWindow& window, RunObserver& observer,
                         TransferRecord* record) {
    if (!holdsRun()) {
        return;
    }
    target = std::max(target, keyframes_.front().state.modelTime);
    const auto after =
        std::upper_bound(keyframes_.begin(), keyframes_.end(), target,
                         [](std::uint32_t t, const Keyframe& k) { return t < k.state.modelTime; });
    const Keyframe& nearest = *std::prev(after);
    const std::uint32_t now = run.state.modelTime;
    if (target < now || nearest.state.modelTime > now) {
        restore(nearest, run);
    } else if (target == now) {
        return;
    }
    EndOnly end(observer);
    WindowTee tee(window, run.memory, true);
    while (run.state.modelTime < target && !end.ended()) {
        const std::uint32_t tick = run.state.modelTime + 1;
        const bool failures = tick <= horizon_ ? failuresAt(tick) : window.failuresEnabled();
        beforeTick(run.state, failures);
        tee.setFailures(failures);
        const bool unrecorded = record != nullptr && tick > record->lastTick();
        const TickSnapshot before = unrecorded ? TakeSnapshot(run.state) : TickSnapshot{};
        JournaledTick(run.journal, run.state, [&] { ModelTick(run.state, run.stream, tee, end); });
        afterTick(run);
        if (unrecorded) {
            const TickSnapshot after = TakeSnapshot(run.state);
            record->feed(DeriveTickEvents(before, after), after);
        }
    }
}

std::size_t TimeMachine::memoryBytes() const {
    std::size_t bytes = keyframes_.capacity() * sizeof(Keyframe) +
                        failures_.capacity() * sizeof(failures_[0]) +
                        (laterEvents_.capacity() + earlierEvents_.capacity()) * sizeof(TickEvent);
    for (const Keyframe& frame : keyframes_) {
        for (const LinkCaption& caption : frame.memory.captions) {
            bytes += static_cast<std::size_t>(caption.text.capacity()) * sizeof(QChar);
        }
    }
    for (std::size_t s = 0; s < DurationSeriesCount; ++s) {
        bytes += (values_[s].capacity() + initial_[s].capacity()) * sizeof(double);
    }
    return bytes;
}

} // namespace packetsim
