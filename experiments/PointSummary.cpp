#include "experiments/PointSummary.h"

#include <cmath>

namespace packetsim {

void PointSummary::addFinished(std::span<const double> figures) {
    ++runs_;
    ++finished_;
    for (std::size_t i = 0; i < moments_.size() && i < figures.size(); ++i) {
        // A figure the run does not have leaves the run out of that figure
        // alone; its count says how many runs the figure holds.
        if (!std::isnan(figures[i])) {
            moments_[i].add(figures[i]);
        }
    }
}

std::vector<FigureSummary> PointSummary::figures() const {
    std::vector<FigureSummary> summaries;
    summaries.reserve(moments_.size());
    for (const auto& moments : moments_) {
        summaries.push_back(Summarise(moments));
    }
    return summaries;
}

} // namespace packetsim
