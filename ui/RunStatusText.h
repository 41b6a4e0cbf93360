#pragma once
// The status bar's line: the process stream's seed, and where the last run
// began in it, so that the run can be found again (--seed, «Повторить прогон»,
// or the batch runner's --seed for a first run).

#include "ui/RunStreams.h"

#include <QString>

namespace packetsim {

QString RunStatusText(const RunStreams& streams);

} // namespace packetsim
