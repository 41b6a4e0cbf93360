#include "SimulatedRuns.h"

#include "experiments/TickObserver.h"
#include "model/Model.h"
#include "model/SilentWindow.h"
#include "model/Stride.h"

#include <QString>

#include <thread>

namespace packetsim::test {

RunTotals SimulateRun(const TheoryInput& input, std::uint64_t seed) {
    SilentWindow window;
    EnterFields(window, input);

    ModelState state;
    UniformStream stream(seed);
    StartRun(state, stream, window);
    TickObserver observer(state);
    DueTimes due = DueTimesOf(state);
    while (window.timerEnabled()) {
        const TickObserver::Links busy = TickObserver::busyLinks(state);
        const Stride stride = SilentStride(state, stream, window, due);
        observer.afterQuietStretch(busy, stride.stretch);
        if (stride.ticked) {
            observer.afterTick(state);
        }
    }
    RunTotals totals;
    totals.arrivalSpan = static_cast<double>(state.lastArrivalTime) - 52;
    totals.packets = state.seriesT1.count;
    const std::array<const DurationSeries*, 4> series = {&state.seriesT2, &state.seriesT3, &state.seriesT4,
                                                         &state.seriesT5};
    const std::array<std::uint32_t, 4> transfers = {state.transfersAB1, state.transfersAB2,
                                                    state.transfersBC1, state.transfersBC2};
    const std::array<std::uint32_t, 4> failTicks = {state.failTicksAB1, state.failTicksAB2,
                                                    state.failTicksBC1, state.failTicksBC2};
    for (std::size_t link = 0; link < 4; ++link) {
        totals.busy[link] = static_cast<double>(observer.busyTicks()[link]);
        totals.transfers[link] = transfers[link];
        totals.completions[link] = series[link]->count;
        totals.failTicks[link] = failTicks[link];
    }
    totals.modelTime = state.modelTime;
    totals.queueSumA = static_cast<double>(state.queueSumA);
    return totals;
}

std::vector<RunTotals> SimulateRuns(const TheoryInput& input, std::size_t runs, std::uint64_t firstSeed,
                                    unsigned threads) {
    std::vector<RunTotals> totals(runs);
    std::vector<std::thread> workers;
    for (unsigned worker = 0; worker < threads; ++worker) {
        workers.emplace_back([&, worker] {
            for (std::size_t run = worker; run < runs; run += threads) {
                totals[run] = SimulateRun(input, firstSeed + run);
            }
        });
    }
    for (std::thread& thread : workers) {
        thread.join();
    }
    return totals;
}

} // namespace packetsim::test
