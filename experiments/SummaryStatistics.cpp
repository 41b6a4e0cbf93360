/*
 * Turns a run into one number per entry of Figures() and hands them to the point's summary; a
 * failed run is only counted.
 */
#include "experiments/SummaryStatistics.h"

#include "experiments/Figures.h"

namespace packetsim {

BatchSummary::BatchSummary() : point_(Figures().size()) {}

void BatchSummary::add(const RunResult& result) {
    if (!result.finished()) {
        point_.addFailed();
        return;
    }
    const auto& figures = Figures();
    std::vector<double> values(figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // Stored at the figure's own index, since PointSummary matches figures by position.
        values[i] = FigureReal(figures[i].value(result));
    }
    point_.addFinished(values);
}

void BatchSummary::add(bool finished, const std::vector<double>& figures) {
    if (finished) {
        point_.addFinished(figures);
    } else {
        point_.addFailed();
    }
}

} // namespace packetsim
