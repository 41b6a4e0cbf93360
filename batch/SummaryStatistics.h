#pragma once
// The per-point summary moved to experiments/ so the window can use it too;
// the benchmarks still include it by its old name.

#include "experiments/SummaryStatistics.h" // IWYU pragma: export
