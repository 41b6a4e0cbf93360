/*
 * Runs a batch of one parameter set as a sweep with a single point, leaving threads, seeds and the
 * order of results to RunSweep.
 */
#include "batch/BatchRunner.h"

#include "experiments/Replication.h"
#include "experiments/SweepRunner.h"

#include <utility>

namespace packetsim {

void RunBatch(const BatchPlan& plan, const BatchCallbacks& callbacks) {
    const ReplicationSettings settings{plan.parameters, plan.reportDate, plan.maxTicks, plan.formats,
                                       plan.keepReport};
    const SweepSchedule schedule{1, plan.runs, 0, plan.seed};
    const SweepWork<RunResult> work{
        [&](const SweepTask& task) {
            RunResult result = RunReplication(settings, task.run, task.seed);
            result.rendered = callbacks.render(result);
            return result;
        },
        [&](const SweepTask&, RunResult&& result) { callbacks.consume(std::move(result)); }};
    // There is no interrupt flag here, so nothing stops the batch early through the control.
    SweepControl control{plan.jobs, nullptr, {}};
    // Progress may be left empty; render and consume are called unchecked and must be set.
    if (callbacks.progress) {
        control.progress = [&](std::uint64_t finished, std::uint64_t) { callbacks.progress(finished); };
    }
    RunSweep(schedule, work, control);
}

} // namespace packetsim
