// Speed of the model headless: one tick, and one whole default run.

#include "model/Model.h"
#include "model/RandomVariates.h"
#include "model/SilentWindow.h"
#include "model/Stride.h"
#include "model/TickBody.h"
#include "model/testing/TickForms.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace packetsim {
namespace {

// A window that shows nothing, with the initial field texts and a decimal
// comma: the batch runner's situation.
SilentWindow QuietWindow() {
    LocaleFormats formats = LocaleFormats::defaults();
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

// The same run by strides that test the times as the tick does, each from
// the state's times, instead of against the kept due times: what the due
// times gain.
[[gnu::flatten]] void StrideWithoutDueTimes(ModelState& state, UniformStream& stream, SilentWindow& window) {
    stretch::Skip(state, stretch::LengthAhead(state));
    tick::Tick(state, stream, window);
}

void BM_DefaultRunWithoutDueTimes(benchmark::State& bench) {
    SilentWindow window = QuietWindow();
    ModelState state;
    UniformStream stream(1);
    for (auto _ : bench) {
        StartRun(state, stream, window);
        while (window.timerEnabled()) {
            StrideWithoutDueTimes(state, stream, window);
        }
        benchmark::DoNotOptimize(state.meanT1);
    }
}
BENCHMARK(BM_DefaultRunWithoutDueTimes);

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

// The draw counts of one default run, from a real run with the same seed.
struct DrawCounts {
    std::uint32_t arrivals = 0;
    std::uint32_t completions = 0; // each with a failure draw and a duration draw
    std::uint32_t reserveDraws = 0;
};

DrawCounts DrawsOfADefaultRun() {
    SilentWindow window = QuietWindow();
    ModelState state;
    UniformStream stream(1);
    RunTickByTick(state, stream, window);
    return {state.seriesT1.count,
            state.seriesT2.count + state.seriesT3.count + state.seriesT4.count + state.seriesT5.count,
            state.seriesT6.count};
}

// The draws of one default run and nothing else, as the run takes them: the
// floor under the run's time. Here each draw is free to overlap the next.
void BM_DrawsOfADefaultRun(benchmark::State& bench) {
    const DrawCounts counts = DrawsOfADefaultRun();
    UniformStream stream(1);
    double sum = 0;
    for (auto _ : bench) {
        for (std::uint32_t k = 0; k < counts.arrivals; ++k) {
            sum += DrawInterval(stream, 0.1);
        }
        for (std::uint32_t k = 0; k < counts.completions; ++k) {
            sum += static_cast<double>(DrawTransferFailed(stream, true));
            sum += DrawDuration(stream, 20);
        }
        for (std::uint32_t k = 0; k < counts.reserveDraws; ++k) {
            sum += DrawDuration(stream, 15);
        }
        benchmark::DoNotOptimize(sum);
    }
    bench.counters["draws/run"] = counts.arrivals + 2 * counts.completions + counts.reserveDraws;
}
BENCHMARK(BM_DrawsOfADefaultRun);

// The uniform stream, each value waiting for the last draw's result: adding
// 0 * last changes no uniform (last is finite, so the term is a zero) but is
// kept by the compiler, as it is not 0 for every double.
struct StreamAfter {
    UniformStream& stream;
    const double& last;
    double DrawUniform() { return stream.DrawUniform() + 0 * last; }
};

// The same draws, each waiting for the one before, as in the run, where a
// transfer's duration decides when the next event comes. The difference to
// BM_DrawsOfADefaultRun is what the run's order of events costs its draws.
void BM_DrawsOfADefaultRunInSequence(benchmark::State& bench) {
    const DrawCounts counts = DrawsOfADefaultRun();
    UniformStream uniform(1);
    double last = 0;
    StreamAfter stream{uniform, last};
    for (auto _ : bench) {
        for (std::uint32_t k = 0; k < counts.arrivals; ++k) {
            last = DrawInterval(stream, 0.1);
        }
        for (std::uint32_t k = 0; k < counts.completions; ++k) {
            last = static_cast<double>(DrawTransferFailed(stream, true));
            last = DrawDuration(stream, 20);
        }
        for (std::uint32_t k = 0; k < counts.reserveDraws; ++k) {
            last = DrawDuration(stream, 15);
        }
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_DrawsOfADefaultRunInSequence);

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
