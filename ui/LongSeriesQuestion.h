#pragma once
// Before a series of hours or of billions of runs, the window says how many
// runs and about how long, and asks.

#include "experiments/Series.h"

class QWidget;

namespace packetsim {

// Times the plan's first runs (a fraction of a second at most) and, when the
// series would be long (SeriesEstimate::needsConfirmation), asks in a box
// over `parent` whether to start it. A short series starts without a word.
// Returns whether to start.
bool ConfirmLongSeries(QWidget& parent, const SeriesPlan& plan, unsigned jobs);

} // namespace packetsim
