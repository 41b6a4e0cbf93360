#pragma once
// The model's operations, as the window program and the batch runner call
// them. Each takes the one ModelState of its process (or replication), the
// uniform stream the draws consume, and the window it acts on.

#include "model/ModelState.h"
#include "model/ModelWindow.h"
#include "model/UniformStream.h"

namespace packetsim {

// Start (btnStartClick): reads the parameter fields, resets the run, draws the
// first times, sizes the series, starts the timer and posts UM_STORE_A,
// UM_STORE_B, UM_OUTPUT_C. A failing step raises AppError; earlier steps stay done.
void StartRun(ModelState& state, UniformStream& stream, ModelWindow& window);

// Stop/Run: toggles the timer and nothing else.
void btnStopClick(ModelWindow& window);

// One timer event: one model millisecond. Calls FinishRun in the tick in which
// the last packet reaches output C.
void ModelTick(ModelState& state, UniformStream& stream, ModelWindow& window);

// End of run: stops the timer, computes the six statistics, releases the
// series and appends the seventeen report lines, dated by the window's clock.
void FinishRun(ModelState& state, ModelWindow& window);

} // namespace packetsim
