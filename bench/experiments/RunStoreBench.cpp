// The memory of a series' runs kept for its runs table, histograms and
// paired differences: 10^8 runs through the run store stay within its cap
// (64 MB of records) and a chunk, the rest in its temporary file. The runs
// are a thousand real default runs over and over, each with its own run
// index and seed, so a record is as long as a series' record is; then one
// figure of every run is read back as a histogram reads it.
//
//   build/release/bench/experiments/experiments_bench --benchmark_filter=StoreRuns/100000000
//
// needs about 16 GB free in the temporary folder.

#include "PeakMemory.h"
#include "experiments/Figures.h"
#include "experiments/RunStore.h"
#include "experiments/Series.h"

#include <benchmark/benchmark.h>
#include <thread>

namespace packetsim {
namespace {

const std::vector<RunResult>& RealRuns() {
    static const std::vector<RunResult> runs = [] {
        SeriesRuns series;
        PointSetting point{ModelParameters::defaults(), {}, {}};
        point.values = ReadValues(point.parameters, u'.');
        series.points.push_back(point);
        series.runsPerPoint = 1000;
        series.seed = 1;
        std::vector<RunResult> made;
        SeriesControl control;
        control.jobs = std::max(1u, std::thread::hardware_concurrency());
        control.take = [&made](const RunResult& run) { made.push_back(run); };
        RunSeries(series, control);
        return made;
    }();
    return runs;
}

void StoreRuns(benchmark::State& state) {
    const auto runs = static_cast<std::uint64_t>(state.range(0));
    const std::vector<RunResult>& real = RealRuns();
    const std::uint64_t residentBefore = bench::ResidentBytes();
    std::uint64_t heap = 0;
    std::uint64_t recordBytes = 0;
    std::uint64_t spilled = 0;
    std::uint64_t readBack = 0;
    for (auto _ : state) {
        RunStore store;
        RunResult run;
        for (std::uint64_t k = 0; k < runs; ++k) {
            run = real[k % real.size()];
            run.run = k;
            run.seed = 1 + k;
            store.add(run);
        }
        heap = store.heapBytes();
        recordBytes = store.memoryRecordBytes() + store.spilledBytes();
        spilled = store.spilledBytes();
        const auto figure = static_cast<std::size_t>(FigureIndex("meanQueueB"));
        const std::vector<double> values = store.figureValues(0, figure, 1'000'000);
        readBack = values.size();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["bytes_per_run"] = static_cast<double>(recordBytes) / static_cast<double>(runs);
    state.counters["store_heap_MB"] = bench::Megabytes(heap);
    state.counters["spilled_MB"] = bench::Megabytes(spilled);
    state.counters["histogram_values"] = static_cast<double>(readBack);
    state.counters["peak_rss_MB"] = bench::Megabytes(bench::PeakResidentBytes());
    state.counters["rss_before_MB"] = bench::Megabytes(residentBefore);
}
BENCHMARK(StoreRuns)->Arg(1'000'000)->Arg(100'000'000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace packetsim
