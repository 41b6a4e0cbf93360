#pragma once
// Runs until a precision: the textbooks' relative-precision rule, checked
// after every run of a point. A point stops at the first run count n, from
// the minimum on, at which its figure's 95 % half-width is at most the chosen
// share of the absolute value of its mean; at the maximum it stops anyway.
//
// Known bias: the rule stops when the runs so far happen to look precise (a
// small deviation, a mean far from zero), so the interval it stops at covers
// the true mean somewhat less often than 95 %, and the mean leans towards
// the values that stop early. A larger minimum makes both smaller.

#include "experiments/IntervalEstimate.h"

#include <cstdint>
#include <optional>

namespace packetsim {

struct PrecisionGoal {
    std::size_t figure = 0; // its index in Figures()
    double relative = 0.05; // the largest half-width, as a share of |mean| (0.02 for 2 %)
    std::uint64_t maxRuns = 1000;
};

// The half-width of the figure's 95 % interval over |mean|; none below two
// values, infinite for a mean of 0 with a spread.
std::optional<double> RelativeHalfWidth(const FigureSummary& figure);

bool PrecisionReached(const FigureSummary& figure, const PrecisionGoal& goal);

// How a point of a series run until a precision ended.
struct PointPrecision {
    std::uint64_t runs = 0;         // the runs it took
    std::optional<double> relative; // the share reached, as RelativeHalfWidth
    bool reached = false;           // false: stopped at the maximum (or cancelled)
};

} // namespace packetsim
