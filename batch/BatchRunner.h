#pragma once
// Runs the replications of a batch on worker threads and hands their results
// back in run order, so the output never depends on the number of threads.

#include "experiments/ModelParameters.h"
#include "experiments/RunResult.h"
#include "text/LocaleFormats.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <string>

namespace packetsim {

struct BatchPlan {
    const ModelParameters& parameters;
    std::uint64_t runs = 1;
    std::uint64_t seed = 0; // run k uses seed + k (modulo 2^64)
    unsigned jobs = 1;      // worker threads, at least 1
    std::uint64_t maxTicks = 0;
    QDateTime reportDate;
    LocaleFormats formats = LocaleFormats::Defaults(); // as ReplicationSettings::formats
    bool keepReport = true;                            // as ReplicationSettings::keepReport
};

struct BatchCallbacks {
    // Renders a run's output; called on the worker that ran it.
    std::function<std::string(const RunResult&)> render;
    // Receives every run, in run order, on the calling thread.
    std::function<void(RunResult&&)> consume;
    // Called on the calling thread about ten times a second with the number
    // of runs finished so far (in any order).
    std::function<void(std::uint64_t finished)> progress;
};

void RunBatch(const BatchPlan& plan, const BatchCallbacks& callbacks);

} // namespace packetsim
