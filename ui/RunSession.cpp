#include "ui/RunSession.h"

#include "model/Model.h"
#include "model/ModelWindow.h"

namespace packetsim {

// What the model tells of the run, passed on as the session's signals, with
// the session's own bookkeeping done first: the journal learns of a new run
// or tick before any view hears of it.
class RunSession::Listener final : public RunObserver {
  public:
    explicit Listener(RunSession& session) : session_(session) {}

    void runStarted(const ModelState& state) override {
        session_.underWay_ = true;
        session_.timerOn_ = true;
        session_.journal_.startRun(state);
        session_.machine_.startRun(session_.parts());
        session_.transfers_.startRun(TakeSnapshot(state));
        emit session_.runStarted();
    }
    // The error goes on to the caller's guard; the uniforms the failed Start
    // drew are drawn again by the next run. Stop/Run stays enabled by Start's
    // first step, and the timer as it was: Start enables it only as its last
    // step that can fail.
    void startFailed(const ModelState& /*state*/) override {
        session_.streams_ = session_.streamsBeforeStart_;
        session_.underWay_ = true;
        emit session_.startFailed();
    }
    void tickDone(const ModelState& /*state*/) override { session_.tickEnded(); }
    void runEnding(const ModelState& /*state*/) override { emit session_.runEnding(); }
    void runFinished(const ModelState& /*state*/) override {
        session_.underWay_ = false;
        session_.timerOn_ = false;
        session_.machine_.clear();
        emit session_.runFinished();
    }

  private:
    RunSession& session_;
};

RunSession::RunSession(std::optional<std::uint64_t> seed, QObject* parent)
    : QObject(parent), seed_(seed), listener_(std::make_unique<Listener>(*this)) {
    setObjectName(QStringLiteral("RunSession"));
}

RunSession::~RunSession() = default;

void RunSession::seedStream() {
    streams_.seed(seed_);
}

void RunSession::reseed(std::uint64_t seed) {
    if (underWay_) {
        pendingSeed_ = seed;
    } else {
        streams_.seed(seed);
        pendingSeed_.reset();
    }
}

template <class Begin> void RunSession::begin(ModelWindow& window, Begin&& beginStreams) {
    streamsBeforeStart_ = streams_;
    WindowTee tee(window, memory_);
    StartRun(state_, beginStreams(), tee, *listener_);
}

void RunSession::start(ModelWindow& window) {
    if (pendingSeed_) {
        // A Start that fails keeps the new seed: the streams before it are the reseeded ones.
        streams_.seed(*pendingSeed_);
        pendingSeed_.reset();
    }
    begin(window, [this]() -> UniformStream& { return streams_.beginRun(); });
}

// A replay goes back to the last run, on the stream that run drew from, even
// when a new seed waits for the next Start.
void RunSession::replay(ModelWindow& window) {
    if (!streams_.lastRun()) {
        return;
    }
    begin(window, [this]() -> UniformStream& { return streams_.beginReplay(); });
}

void RunSession::switchTimer(ModelWindow& window) {
    btnStopClick(window);
    timerOn_ = window.timerEnabled();
    if (timerOn_) {
        emit runResumed();
    } else {
        emit runPaused();
    }
}

// A whole tick ends at the model's tickDone. The views hear of every tick,
// also of one that an error ended part way, which the model does not tell
// (and once only, should a view's handler of ticked() raise).
void RunSession::tick(ModelWindow& window) {
    if (machine_.beforeTick(state_, window.failuresEnabled())) {
        journal_.note({.tick = state_.modelTime + 1, .kind = TickEventKind::HistoryForked});
        transfers_.cutAfter(state_.modelTime);
    }
    beforeTick_ = TakeSnapshot(state_);
    journal_.beforeTick(state_);
    tickEndTold_ = false;
    WindowTee tee(window, memory_);
    try {
        ModelTick(state_, streams_.current(), tee, *listener_);
    } catch (...) {
        if (!tickEndTold_) {
            tickEnded();
        }
        throw;
    }
}

void RunSession::tickEnded() {
    tickEndTold_ = true;
    journal_.afterTick(state_);
    machine_.afterTick(parts());
    transfers_.feed(DeriveTickEvents(beforeTick_, journal_.latest()), journal_.latest());
    emit ticked();
}

void RunSession::noteStepped() {
    emit stepped();
}

void RunSession::travelTo(std::uint32_t time, ModelWindow& window) {
    if (!paused() || !machine_.holdsRun() || time == state_.modelTime) {
        return;
    }
    machine_.travel(time, parts(), window, *listener_, &transfers_);
    memory_.applyTo(window);
    emit travelled();
}

std::uint32_t RunSession::previousEventTick() const {
    for (std::size_t i = journal_.size(); i-- > 0;) {
        const TickEvent& event = journal_.at(i);
        if (event.tick < state_.modelTime && event.kind != TickEventKind::HistoryForked) {
            return event.tick;
        }
    }
    return 0;
}

} // namespace packetsim
