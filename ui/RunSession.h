#pragma once
// The run of the window program, with one owner. Built in main and handed by
// reference to every window that shows the run, it holds the model state, the
// run streams and the tick journal, makes the model's calls that change the
// run (Start, Stop/Run, a tick) and passes on as signals the run's life that
// the model tells it (model/RunObserver.h). The windows stay views: they draw
// what the signals announce and ask paused().

#include "journal/TickJournal.h"
#include "journal/TimeMachine.h"
#include "journal/WindowTee.h"
#include "model/ModelState.h"
#include "ui/RunStreams.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>

namespace packetsim {

class ModelWindow;

class RunSession : public QObject {
    Q_OBJECT
  public:
    // The stream is seeded with `seed`, or from the clock, by seedStream().
    explicit RunSession(std::optional<std::uint64_t> seed = {}, QObject* parent = nullptr);
    ~RunSession() override;

    ModelState& state() { return state_; }
    const ModelState& state() const { return state_; }
    RunStreams& streams() { return streams_; }
    const RunStreams& streams() const { return streams_; }
    const TickJournal& journal() const { return journal_; }
    const TimeMachine& timeMachine() const { return machine_; }
    // Every transfer attempt of the run, as far as its history goes.
    const TransferRecord& transfers() const { return transfers_; }
    // What the window was given beyond the state: captions, packet moves.
    const WindowMemory& windowMemory() const { return memory_; }

    // Seeds the stream once, as the main window's creation handler does.
    void seedStream();
    // Seeds the stream anew with `seed` (a student's variant's): at once when
    // no run is under way, else at the next Start, so that the run going on
    // (and a replay of it) keeps its stream. Runs are counted from 1 again.
    void reseed(std::uint64_t seed);

    // Start: a new run on the process stream, read from the window's fields.
    // A Start that fails counts no run: the run streams, the journal and the
    // run that was going on stay as they were (the model's own steps done
    // before the failure stay done); startFailed() is emitted and the
    // AppError goes on to the caller's guard.
    void start(ModelWindow& window);
    // «Повторить прогон»: the last run again on a stream of its own. Does
    // nothing before the first run.
    void replay(ModelWindow& window);
    // Stop/Run: switches the timer; the run is paused or resumed.
    void switchTimer(ModelWindow& window);
    // One timer tick of the run, recorded in the journal.
    void tick(ModelWindow& window);
    // A tick made by stepping a paused run is done, its notifications delivered.
    void noteStepped();
    // A paused run to the model time `time`, back or on, at once: the ticks
    // between are replayed silently, the window is given the captions of
    // that tick and travelled() is emitted for the views to show the state
    // as it stands. Ticks on from there give the same future, unless the
    // failures box reads otherwise. Does nothing unless a run is paused.
    void travelTo(std::uint32_t time, ModelWindow& window);
    // The latest tick before the present one at which something happened
    // (0 when the journal holds none).
    std::uint32_t previousEventTick() const;

    // From a Start to the end of its run (Stop/Run is enabled; a Start that
    // failed enabled it too, as its first step).
    bool underWay() const { return underWay_; }
    // A run is under way and its timer is off.
    bool paused() const { return underWay_ && !timerOn_; }

  signals:
    // A run (or a replay) has started; the run streams mark it.
    void runStarted();
    // A Start stopped at a bad field; nothing of the session changed.
    void startFailed();
    void runPaused();
    void runResumed();
    // After every tick, the timer's and the stepper's, once the journal has
    // it; also after a tick that an error ended part way.
    void ticked();
    // After a tick made by stepping, once its notifications are delivered.
    void stepped();
    // A paused run has been taken to another tick.
    void travelled();
    // The run's last tick is ending it, and nothing of the end is done yet:
    // its duration series are whole (the run's end releases them right after).
    void runEnding();
    // The run has ended and its report stands in the box.
    void runFinished();

  private:
    class Listener;
    template <class Begin> void begin(ModelWindow& window, Begin&& beginStreams);
    void tickEnded();
    RunParts parts() { return {state_, streams_.current(), memory_, journal_}; }

    std::optional<std::uint64_t> seed_;
    std::optional<std::uint64_t> pendingSeed_;
    ModelState state_;
    RunStreams streams_;
    // The run streams as they were before the Start under way, for a Start that fails.
    RunStreams streamsBeforeStart_;
    TickJournal journal_;
    TimeMachine machine_;
    TransferRecord transfers_;
    TickSnapshot beforeTick_;
    WindowMemory memory_;
    std::unique_ptr<Listener> listener_;
    bool underWay_ = false;
    bool timerOn_ = false;
    bool tickEndTold_ = false; // the tick under way has been told to the journal and the views
};

} // namespace packetsim
