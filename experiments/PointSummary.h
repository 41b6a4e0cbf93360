#pragma once
// The summary of one point of a sweep: every figure's moments over the runs
// that finished, and how many runs stopped with an error.

#include "experiments/IntervalEstimate.h"

#include <cstdint>
#include <span>
#include <vector>

namespace packetsim {

class PointSummary {
  public:
    explicit PointSummary(std::size_t figures = 0) : moments_(figures) {}

    // A finished run's figures (NaN for one the run does not have, which
    // that figure's summary leaves out), in the order the summary was made for.
    void addFinished(std::span<const double> figures);
    void addFailed() { ++runs_; }

    std::uint64_t runs() const { return runs_; }
    std::uint64_t finished() const { return finished_; }
    std::uint64_t failed() const { return runs_ - finished_; }
    std::vector<FigureSummary> figures() const;

  private:
    std::uint64_t runs_ = 0;
    std::uint64_t finished_ = 0;
    std::vector<RunningMoments> moments_;
};

} // namespace packetsim
