// Runs per second of the default parameters: one replication at a time on one
// core with its JSON output, and whole batches on one core and on every core
// (the runner's threads, ordering and JSON rendering included). The first
// is set against bench/model's BM_DefaultRun, the model alone.

#include "batch/OutputWriter.h"
#include "experiments/Replication.h"
#include "experiments/SweepRunner.h"

#include <benchmark/benchmark.h>
#include <thread>

namespace packetsim {
namespace {

void DefaultRunOneCore(benchmark::State& state) {
    const ModelParameters parameters = ModelParameters::defaults();
    // JSON shows the figures only, so the batch writes no report for it.
    const ReplicationSettings settings{parameters, QDateTime(), 0, LocaleFormats::defaults(), false};
    const auto writer = MakeJsonWriter();
    std::uint64_t seed = 1;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        const RunResult result = RunReplication(settings, seed - 1, seed);
        bytes += writer->run(result).size();
        ++seed;
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["runs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DefaultRunOneCore)->Unit(benchmark::kMicrosecond);

void DefaultBatch(benchmark::State& state) {
    const ModelParameters parameters = ModelParameters::defaults();
    const ReplicationSettings settings{parameters, QDateTime(), 0, LocaleFormats::defaults(), false};
    const auto writer = MakeJsonWriter();
    const auto jobs = static_cast<unsigned>(state.range(0));
    constexpr std::uint64_t runs = 2000;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        std::uint64_t bytes = 0;
        const SweepWork<RunResult> work{
            [&](const SweepTask& task) {
                RunResult result = RunReplication(settings, task.run, task.seed);
                result.rendered = writer->run(result);
                return result;
            },
            [&bytes](const SweepTask&, RunResult&& result) { bytes += result.rendered.size(); }};
        RunSweep(SweepSchedule{1, runs, 0, seed}, work, SweepControl{jobs, nullptr, {}});
        benchmark::DoNotOptimize(bytes);
        seed += runs;
    }
    state.counters["runs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * runs), benchmark::Counter::kIsRate);
}
BENCHMARK(DefaultBatch)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The ceiling DefaultBatch/N is set against: the same replications in N
// threads that share nothing, without the runner's ordering and rendering.
// On a machine whose cores slow each other down (a virtual machine's, for
// one) it shows how much of N times one core the cores give at all.
void IndependentRuns(benchmark::State& state) {
    const ModelParameters parameters = ModelParameters::defaults();
    const ReplicationSettings settings{parameters, QDateTime(), 0, LocaleFormats::defaults(), false};
    std::uint64_t seed = 1 + 1'000'000 * static_cast<std::uint64_t>(state.thread_index());
    double modelTime = 0;
    for (auto _ : state) {
        modelTime += RunReplication(settings, seed - 1, seed).modelTime;
        ++seed;
    }
    benchmark::DoNotOptimize(modelTime);
    state.counters["runs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(IndependentRuns)
    ->Threads(1)
    ->Threads(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
} // namespace packetsim
