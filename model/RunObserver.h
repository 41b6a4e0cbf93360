#pragma once
// A run's life as the model's own steps tell it: StartRun, the tick and
// FinishRun call the observer they are handed at the moments named below, so
// whoever follows a run hears them and need not guess them from the calls
// the model makes on the window. Each event comes with the state as it is at
// that moment; an observer only reads it, and never re-enters the model.

#include "model/ModelState.h"

namespace packetsim {

class RunObserver {
  public:
    virtual ~RunObserver() = default;

    // StartRun's last step is done: the run is under way, its timer on.
    virtual void runStarted(const ModelState& /*state*/) {}
    // A step of StartRun raised. The steps before it stay done (the first of
    // them enables Stop/Run); the error leaves StartRun right after.
    virtual void startFailed(const ModelState& /*state*/) {}
    // A tick has done all its steps, FinishRun's included in the run's last
    // tick. A tick that raised tells nothing.
    virtual void tickDone(const ModelState& /*state*/) {}
    // FinishRun has begun and done nothing yet: the timer is still on, and
    // the duration series hold every value of the run (FinishRun releases
    // them). The one moment to take the series from the state.
    virtual void runEnding(const ModelState& /*state*/) {}
    // FinishRun's last step is done: the statistics stand in the state, the
    // report in the box, the timer is off and Stop/Run disabled.
    virtual void runFinished(const ModelState& /*state*/) {}
};

// Hears nothing. Final, so that a body compiled for it (the batch runner's
// stride) drops the calls altogether.
class SilentObserver final : public RunObserver {};

// The observer of a run no one follows: the default of the operations.
RunObserver& NoObserver();

} // namespace packetsim
