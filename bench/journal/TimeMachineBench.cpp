// Going to any tick of a run of a million ticks, and what the keyframes cost:
// a jump restores the nearest keyframe and replays fewer than `spacing` ticks
// silently; the memory counter is all the time machine holds beside the run
// (keyframes, the series' values, the series as Start sized them, the
// journal's later events). The live tick's price of keeping the history is
// the difference of the two tick-by-tick runs.

#include "journal/TickJournal.h"
#include "journal/TimeMachine.h"
#include "model/Model.h"
#include "model/SilentWindow.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <random>

namespace packetsim {
namespace {

LocaleFormats CommaFormats() {
    LocaleFormats formats = LocaleFormats::defaults();
    formats.decimalSeparator = u',';
    return formats;
}

struct LongRun {
    explicit LongRun(std::uint32_t ticks) : window(CommaFormats()), stream(1) {
        window.field(Field::Paket) = QStringLiteral("1000000");
        WindowTee tee(window, memory);
        StartRun(state, stream, tee);
        journal.startRun(state);
        machine.startRun(parts());
        while (state.modelTime < ticks) {
            tick();
        }
    }
    RunParts parts() { return {state, stream, memory, journal}; }
    void tick() {
        machine.beforeTick(state, window.failuresEnabled());
        WindowTee tee(window, memory);
        JournaledTick(journal, state, [&] { ModelTick(state, stream, tee); });
        machine.afterTick(parts());
    }

    SilentWindow window;
    ModelState state;
    UniformStream stream;
    WindowMemory memory;
    TickJournal journal;
    TimeMachine machine;
};

constexpr std::uint32_t Million = 1000000;

LongRun& MillionTickRun() {
    static const std::unique_ptr<LongRun> run = std::make_unique<LongRun>(Million);
    return *run;
}

void BM_JumpToAnyTick(benchmark::State& bench) {
    LongRun& run = MillionTickRun();
    std::mt19937 random(5);
    for (auto _ : bench) {
        const std::uint32_t target = random() % Million;
        run.machine.travel(target, run.parts(), run.window, NoObserver());
        benchmark::DoNotOptimize(run.state.modelTime);
    }
    bench.counters["keyframes"] = static_cast<double>(run.machine.keyframeCount());
    bench.counters["spacing"] = run.machine.spacing();
    bench.counters["memory_MiB"] = static_cast<double>(run.machine.memoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_JumpToAnyTick)->Unit(benchmark::kMillisecond);

// The bound as the run grows: the keyframes stay at most 513, their spacing
// doubles with the run's length.
void BM_KeyframeMemory(benchmark::State& bench) {
    const auto ticks = static_cast<std::uint32_t>(bench.range(0));
    std::unique_ptr<LongRun> run;
    for (auto _ : bench) {
        run = std::make_unique<LongRun>(ticks);
    }
    bench.counters["keyframes"] = static_cast<double>(run->machine.keyframeCount());
    bench.counters["spacing"] = run->machine.spacing();
    bench.counters["memory_KiB"] = static_cast<double>(run->machine.memoryBytes()) / 1024.0;
    bench.counters["keyframes_KiB"] = static_cast<double>(run->machine.keyframeBytes()) / 1024.0;
    bench.counters["per_tick"] =
        benchmark::Counter(static_cast<double>(ticks) * static_cast<double>(bench.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeyframeMemory)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(Million)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace packetsim
