// The journal's cost at the 1 ms tick: a whole default run ticked one by one,
// as the window's timer does it, with and without the journal. The window's
// tick also posts and delivers notifications and waits for the timer, so the
// journal's share of a real tick is smaller still than the difference here.

#include "journal/ComingEvents.h"
#include "journal/TickJournal.h"
#include "model/Model.h"
#include "model/SilentWindow.h"
#include "model/testing/TickForms.h"
#include "text/LocaleFormats.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace packetsim {
namespace {

LocaleFormats CommaFormats() {
    LocaleFormats formats = LocaleFormats::defaults();
    formats.decimalSeparator = u',';
    return formats;
}

template <bool Journaled> void BM_RunTickByTick(benchmark::State& bench) {
    SilentWindow window(CommaFormats());
    ModelState state;
    UniformStream stream(1);
    TickJournal journal;
    std::uint64_t ticks = 0;
    for (auto _ : bench) {
        StartRun(state, stream, window);
        while (window.timerEnabled()) {
            if constexpr (Journaled) {
                JournaledTick(journal, state, [&] { ModelTick(state, stream, window); });
            } else {
                ModelTick(state, stream, window);
            }
        }
        ticks += state.modelTime;
    }
    benchmark::DoNotOptimize(journal.size());
    bench.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    bench.counters["per_tick"] = benchmark::Counter(
        static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(BM_RunTickByTick, false)->Name("BM_RunTickByTick/plain")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RunTickByTick, true)->Name("BM_RunTickByTick/journaled")->Unit(benchmark::kMillisecond);

// What the journal window redraws after a tick: the panel of coming events.
void BM_ComingEventsPanel(benchmark::State& bench) {
    SilentWindow window(CommaFormats());
    ModelState state;
    UniformStream stream(1);
    StartRun(state, stream, window);
    for (int tick = 0; tick < 500; ++tick) {
        ModelTick(state, stream, window);
    }
    for (auto _ : bench) {
        benchmark::DoNotOptimize(ComingEventsText(ComingEventsOf(state), 500, 40, LocaleFormats::defaults()));
    }
}
BENCHMARK(BM_ComingEventsPanel);

} // namespace
} // namespace packetsim
