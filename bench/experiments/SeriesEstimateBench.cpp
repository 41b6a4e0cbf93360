// How near the estimate before a series comes to the series' own time: a
// sweep of the packets per run (runs ten times longer at its end than at its
// start, so a calibration on the first point alone would be far off),
// calibrated as the window does, then run whole.

#include "experiments/SeriesEstimate.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace packetsim {
namespace {

void EstimateAgainstTheSeries(benchmark::State& state) {
    SeriesPlan plan;
    plan.base = ModelParameters::defaults();
    plan.formats = LocaleFormats::defaults();
    plan.axes.push_back({static_cast<std::size_t>(Field::Paket),
                         SweepAxis{QStringLiteral("packets"),
                                   {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"),
                                    QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500")}}});
    plan.runsPerPoint = static_cast<std::uint64_t>(state.range(0));
    plan.seed = 5;
    const SeriesRuns runs = plan.runs();
    const unsigned jobs = std::max(1u, std::thread::hardware_concurrency() - 1);
    double estimated = 0;
    double calibration = 0;
    double actual = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double perRun = CalibrateSecondsPerRun(runs, jobs, PlannedRuns(plan));
        const auto calibrated = std::chrono::steady_clock::now();
        estimated = EstimateSeries(PlannedRuns(plan), perRun).seconds;
        SeriesControl control;
        control.jobs = jobs;
        RunSeries(runs, control);
        const auto end = std::chrono::steady_clock::now();
        calibration = std::chrono::duration<double>(calibrated - start).count();
        actual = std::chrono::duration<double>(end - calibrated).count();
    }
    state.counters["estimated_s"] = estimated;
    state.counters["actual_s"] = actual;
    state.counters["estimate_over_actual"] = estimated / actual;
    state.counters["calibration_s"] = calibration;
}
BENCHMARK(EstimateAgainstTheSeries)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(300000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace packetsim
