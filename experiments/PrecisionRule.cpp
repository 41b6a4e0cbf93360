#include "experiments/PrecisionRule.h"

#include <cmath>
#include <limits>

namespace packetsim {

std::optional<double> RelativeHalfWidth(const FigureSummary& figure) {
    if (!figure.ci95) {
        return std::nullopt;
    }
    const double half = (figure.ci95->second - figure.ci95->first) / 2;
    if (half == 0) {
        return 0.0;
    }
    return figure.mean == 0 ? std::numeric_limits<double>::infinity() : half / std::fabs(figure.mean);
}

bool PrecisionReached(const FigureSummary& figure, const PrecisionGoal& goal) {
    const auto relative = RelativeHalfWidth(figure);
    return relative && *relative <= goal.relative;
}

} // namespace packetsim
