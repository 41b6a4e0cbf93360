#pragma once
// The paired differences of a series' points against one of them, the
// reference, as a table: packetsim-batch --compare-file writes it.

#include "experiments/PairedDifference.h"
#include "experiments/PointSetting.h"

#include <string>
#include <vector>

namespace packetsim {

class RunStore;

// The header: every parameter, "reference" (the reference point's varied
// parameters), then per figure its .diff (mean of this point's run k minus
// the reference's run k), .diffLow and .diffHigh (the 95 % interval of those
// differences) and .diffN (the runs both have it in).
std::vector<std::string> PairedColumns();

// A line per point but the reference, in the points' order, after the header;
// `runs` are the points' runs, indexed like `points`.
std::string PairedCsv(const std::vector<PointSetting>& points, const std::vector<PointRuns>& runs,
                      std::size_t reference);

// The same of the points' runs a store keeps, its points indexed like `points`.
std::string PairedCsv(const std::vector<PointSetting>& points, const RunStore& store, std::size_t reference);

} // namespace packetsim
