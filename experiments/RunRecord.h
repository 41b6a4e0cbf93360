#pragma once
// A run as a compact binary record, for runs kept out of the heap: the
// figures and the error, not the report lines nor the rendered output.
// Counts are variable-length integers, and a quotient by the run's model
// time is kept as its numerator when that gives back the same bits, so a
// default run takes about 160 bytes instead of the 432 of a RunResult.
// Records are read back by the process that wrote them: doubles keep the
// machine's byte order.

#include "experiments/RunResult.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace packetsim {

// Appends the record of a run, its own length first, so a reader can tell
// where it ends before decoding it.
void AppendRunRecord(std::string& out, const RunResult& run);

// The length of the whole record starting at `bytes`, its length prefix
// included, or 0 when `bytes` does not yet hold all of it.
std::size_t RunRecordSize(std::string_view bytes);

// Decodes the record at the start of `bytes` (RunRecordSize(bytes) of
// them). Throws AppError (RunsTableRejected) for bytes that are not a record.
RunResult ReadRunRecord(std::string_view bytes);

} // namespace packetsim
