// Speed of the model headless: one tick, and one whole default run.

#include "model/Model.h"
#include "model/QuietTicks.h"
#include "model/RandomVariates.h"
#include "model/SilentWindow.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace packetsim {
namespace {

// A window that shows nothing, with the initial field texts and a decimal
// comma: the batch runner's situation.
SilentWindow QuietWindow() {
    LocaleFormats formats = LocaleFormats::Defaults();
    formats.decimalSeparator = u',';
    SilentWindow window(formats);
    window.now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    return window;
}

// One whole run ticked one by one, as the window's timer does it.
void RunTickByTick(ModelState& state, UniformStream& stream, SilentWindow& window) {
    StartRun(state, stream, window);
    while (window.timerEnabled()) {
        ModelTick(state, stream, window);
    }
}

// A whole run as the batch runner does it: each quiet stretch in one step
// with the tick after it.
void BM_DefaultRun(benchmark::State& bench) {
    SilentWindow window = QuietWindow();
    ModelState state;
    UniformStream stream(1);
    std::uint64_t ticks = 0;
    std::uint64_t steps = 0;
    for (auto _ : bench) {
        StartRun(state, stream, window);
        DueTimes due = DueTimesOf(state);
        while (window.timerEnabled()) {
            SilentStride(state, stream, window, due);
            ++steps;
        }
        ticks += state.modelTime;
        benchmark::DoNotOptimize(state.meanT1);
    }
    bench.counters["ticks/run"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
    // The ticks that act, each after its quiet stretch.
    bench.counters["steps/run"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DefaultRun);

// The same run ticked one by one.
void BM_DefaultRunTickByTick(benchmark::State& bench) {
    SilentWindow window = QuietWindow();
    ModelState state;
    UniformStream stream(1);
    for (auto _ : bench) {
        RunTickByTick(state, stream, window);
        benchmark::DoNotOptimize(state.meanT1);
    }
}
BENCHMARK(BM_DefaultRunTickByTick);

// The draws of one default run and nothing else: the floor under the run's
// time. The counts come from a real run with the same seed.
void BM_DrawsOfADefaultRun(benchmark::State& bench) {
    SilentWindow window = QuietWindow();
    ModelState state;
    UniformStream stream(1);
    RunTickByTick(state, stream, window);
    const std::uint32_t arrivals = state.seriesT1.count;
    const std::uint32_t completions =
        state.seriesT2.count + state.seriesT3.count + state.seriesT4.count + state.seriesT5.count;
    const std::uint32_t reserveDraws = state.seriesT6.count;
    double sum = 0;
    for (auto _ : bench) {
        for (std::uint32_t k = 0; k < arrivals; ++k) {
            sum += DrawInterval(stream, 0.1);
        }
        for (std::uint32_t k = 0; k < completions; ++k) {
            sum += DrawFailure(stream, window.failuresEnabled());
            sum += DrawDuration(stream, 20);
        }
        for (std::uint32_t k = 0; k < reserveDraws; ++k) {
            sum += DrawDuration(stream, 15);
        }
        benchmark::DoNotOptimize(sum);
    }
    bench.counters["draws/run"] = arrivals + 2 * completions + reserveDraws;
}
BENCHMARK(BM_DrawsOfADefaultRun);

// One tick per iteration, through back-to-back default runs; the StartRun
// and FinishRun of each run are spread over its two thousand-odd ticks.
void BM_ModelTick(benchmark::State& bench) {
    SilentWindow window = QuietWindow();
    ModelState state;
    UniformStream stream(2);
    for (auto _ : bench) {
        if (!window.timerEnabled()) {
            StartRun(state, stream, window);
        }
        ModelTick(state, stream, window);
    }
    benchmark::DoNotOptimize(state.delivered);
}
BENCHMARK(BM_ModelTick);

// StartRun alone: reading the fields, the first draws, sizing the series.
void BM_StartRun(benchmark::State& bench) {
    SilentWindow window = QuietWindow();
    ModelState state;
    UniformStream stream(3);
    for (auto _ : bench) {
        StartRun(state, stream, window);
        benchmark::DoNotOptimize(state.durAB1);
    }
}
BENCHMARK(BM_StartRun);

} // namespace
} // namespace packetsim
