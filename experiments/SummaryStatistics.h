#pragma once
// Each figure's summary over the finished runs of one point of a batch.

#include "experiments/IntervalEstimate.h"
#include "experiments/PointSummary.h"
#include "experiments/RunResult.h"

#include <cstdint>
#include <vector>

namespace packetsim {

// The summary of every figure of Figures(), over the runs that finished.
class BatchSummary {
  public:
    BatchSummary();
    void add(const RunResult& result);
    // A run read back from a runs table: its figures, indexed like Figures().
    void add(bool finished, const std::vector<double>& figures);

    std::uint64_t runs() const { return point_.runs(); }
    std::uint64_t finished() const { return point_.finished(); }
    std::uint64_t failed() const { return point_.failed(); }
    // Indexed like Figures().
    std::vector<FigureSummary> figures() const { return point_.figures(); }

  private:
    PointSummary point_;
};

} // namespace packetsim
