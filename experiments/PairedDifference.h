#pragma once
// The paired comparison of two points of a series. Run k of every point
// draws from the stream seeded seed + k, so run k of one point and run k of
// the other share their randomness: the spread of their difference is the
// spread of the points' difference alone, not of the runs' luck.

#include "experiments/IntervalEstimate.h"
#include "experiments/RunResult.h"

#include <vector>

namespace packetsim {

class RunStore;

// Each figure of a run, indexed like Figures(); not a number for one the run
// does not have, every one for a run that stopped with an error.
std::vector<double> RunFigureValues(const RunResult& run);

// The runs of one point in run order: run k's figures at index k.
using PointRuns = std::vector<std::vector<double>>;

// The mean of `other` − `reference` over the runs both have (by run index),
// with the Student-t 95 % interval of the run-by-run differences (n - 1
// degrees of freedom). A run missing the figure in either point is left out.
FigureSummary PairedDifference(const std::vector<double>& reference, const std::vector<double>& other);

// PairedDifference for every figure of two points' runs.
std::vector<FigureSummary> PairedDifferences(const PointRuns& reference, const PointRuns& other);

// The same for two points of a store, read side by side: no more memory than
// a few runs, however many the points have.
std::vector<FigureSummary> PairedDifferences(const RunStore& store, std::size_t reference, std::size_t other);

} // namespace packetsim
