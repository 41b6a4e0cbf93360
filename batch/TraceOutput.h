#pragma once
// --trace FILE: the transfers of the batch's single run as a CSV trace, the
// run made again tick by tick from its seed (the table's run went by
// strides, which tell no single transfer) and followed by the transfer
// record. Same seed, same run: the trace's figures are the table's.

#include "batch/BatchOptions.h"
#include "text/LocaleFormats.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace packetsim {

// The trace of run `options.firstRun` of the batch seeded `seed`; AppError
// when the run stops at an error (its trace so far is then of no use).
QString RunTrace(const BatchOptions& options, std::uint64_t seed, const QDateTime& batchStart,
                 const LocaleFormats& formats);

} // namespace packetsim
