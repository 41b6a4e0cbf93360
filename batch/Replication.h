#pragma once
// The replication moved to experiments/ so the window can run it too; the
// benchmarks still include it by its old name.

#include "experiments/Replication.h" // IWYU pragma: export
