#pragma once
// The status bar's line: the process stream's seed, and where the last run
// began in it, so that the run can be found again (--seed, «Повторить прогон»,
// or the batch runner's --seed for a first run).

#include "ui/RunStreams.h"

#include <QString>

namespace packetsim {

QString RunStatusText(const RunStreams& streams);

// The seed as --seed reads it: decimal digits only, 0 to 2^64 - 1.
std::optional<std::uint64_t> ParseSeedText(const QString& text);

} // namespace packetsim
