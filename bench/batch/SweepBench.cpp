// A sweep costs what its runs cost: 5 points x 2,000 runs against one batch of
// 10,000 runs, both through the sweep engine with the CSV rendering and the
// per-point summaries of packetsim-batch, on every core. Compare runs_per_s.

#include "batch/OutputWriter.h"
#include "experiments/PointSetting.h"
#include "experiments/Replication.h"
#include "experiments/SummaryStatistics.h"
#include "experiments/SweepRunner.h"
#include "text/LocaleFormats.h"

#include <benchmark/benchmark.h>
#include <thread>

namespace packetsim {
namespace {

std::vector<PointSetting> Points(int count) {
    std::vector<PointSetting> points;
    for (int i = 0; i < count; ++i) {
        PointSetting point;
        point.parameters = ModelParameters::defaults();
        point.parameters.texts[8] = QString::number(10 + 5 * i); // capacityP 10 .. 30
        for (std::size_t k = 0; k < ParameterCount; ++k) {
            point.values[k] = point.parameters.texts[k].toDouble();
        }
        points.push_back(point);
    }
    return points;
}

void Sweep(benchmark::State& state) {
    LocaleFormats formats = LocaleFormats::defaults();
    formats.decimalSeparator = u'.';
    const auto points = Points(static_cast<int>(state.range(0)));
    const auto runs = static_cast<std::uint64_t>(state.range(1));
    const auto writer = MakeCsvWriter(PointColumns::of(points));
    std::vector<ReplicationSettings> settings;
    for (const auto& point : points) {
        settings.push_back({point.parameters, QDateTime(), 0, formats, false}); // CSV shows no report
    }
    const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::uint64_t seed = 1;
    for (auto _ : state) {
        std::vector<BatchSummary> summaries(points.size());
        std::uint64_t bytes = 0;
        const SweepWork<RunResult> work{[&](const SweepTask& task) {
                                            RunResult result =
                                                RunReplication(settings[task.point], task.run, task.seed);
                                            result.point = task.point;
                                            result.rendered = writer->run(result);
                                            return result;
                                        },
                                        [&](const SweepTask& task, RunResult&& result) {
                                            bytes += result.rendered.size();
                                            summaries[task.point].add(result);
                                        }};
        RunSweep(SweepSchedule{points.size(), runs, 0, seed}, work, SweepControl{jobs, nullptr, {}});
        benchmark::DoNotOptimize(bytes);
        seed += runs;
    }
    state.counters["runs_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * points.size() * runs), benchmark::Counter::kIsRate);
}
BENCHMARK(Sweep)
    ->ArgNames({"points", "runs"})
    ->Args({1, 10'000})
    ->Args({5, 2'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace packetsim
