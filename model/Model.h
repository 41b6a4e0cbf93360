#pragma once
// The model's operations, as the window program and the batch runner call
// them. Each takes the one ModelState of its process (or replication), the
// uniform stream the draws consume, the window it acts on and the observer it
// tells the run's life (model/RunObserver.h; by default no one). The batch
// runner ticks by strides instead (model/Stride.h).

#include "model/ModelState.h"
#include "model/ModelWindow.h"
#include "model/RunObserver.h"
#include "model/StreamSet.h"
#include "model/UniformStream.h"

namespace packetsim {

// Start (btnStartClick): reads the parameter fields, resets the run, draws the
// first times, sizes the series, starts the timer and posts UM_STORE_A,
// UM_STORE_B, UM_OUTPUT_C, then tells runStarted. A failing step raises
// AppError after startFailed; earlier steps stay done. The program starts its
// runs on a UniformStream; the steps are model/StartRunBody.h.
template <class Stream>
void StartRun(ModelState& state, Stream& stream, ModelWindow& window, RunObserver& observer = NoObserver());

// Stop/Run: toggles the timer and nothing else.
void btnStopClick(ModelWindow& window);

// One timer event: one model millisecond, every step as the flow chart draws
// it (model/ModelTick.cpp). Calls FinishRun in the tick in which the last
// packet reaches output C, and tells tickDone after its last step. The one
// definition of the tick: the strides the batch runner takes instead are
// proven equal to runs of it.
void ModelTick(ModelState& state, UniformStream& stream, ModelWindow& window,
               RunObserver& observer = NoObserver());

// End of run: tells runEnding while the state is whole, stops the timer,
// computes the six statistics, releases the series, appends the seventeen
// report lines (dated by the window's clock in the window's formats),
// disables Stop/Run and tells runFinished.
void FinishRun(ModelState& state, ModelWindow& window, RunObserver& observer = NoObserver());

} // namespace packetsim
