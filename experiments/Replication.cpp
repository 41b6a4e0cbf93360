#include "experiments/Replication.h"

#include "experiments/HeadlessWindow.h"
#include "experiments/TickObserver.h"
#include "model/Model.h"
#include "model/Stride.h"
#include "text/AppError.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <new>

namespace packetsim {

namespace {

// The test for 0 also matters for amounts above zero, which would otherwise give infinity instead
// of NaN.
double PerTick(double amount, std::uint32_t modelTime) {
    return modelTime == 0 ? std::numeric_limits<double>::quiet_NaN() : amount / modelTime;
}

void CollectState(const ModelState& state, RunResult& result) {
    result.modelTime = state.modelTime;
    result.delivered = state.delivered;
    result.queueSumA = state.queueSumA;
    result.queueSumB = state.queueSumB;
    result.transfers = {state.transfersAB1, state.transfersAB2, state.transfersBC1, state.transfersBC2};
    result.failTicks = {state.failTicksAB1, state.failTicksAB2, state.failTicksBC1, state.failTicksBC2};
    result.reserveTime = state.reserveTime;
    // A reserve time of 30 over 600 ticks gives 5 percent.
    result.reservePercent = PerTick(100.0 * state.reserveTime, state.modelTime);
    result.meanQueueA = PerTick(static_cast<double>(state.queueSumA), state.modelTime);
    result.meanQueueB = PerTick(static_cast<double>(state.queueSumB), state.modelTime);
}

// Means and deviations are copied, not computed, so the state must already hold them; the caller
// asks only for runs without an error.
std::array<SeriesFigures, 6> CollectSeries(const ModelState& state) {
    return {{
        {state.seriesT1.count, state.meanT1, state.stdT1},
        {state.seriesT2.count, state.meanT2, state.stdT2},
        {state.seriesT3.count, state.meanT3, state.stdT3},
        {state.seriesT4.count, state.meanT4, state.stdT4},
        {state.seriesT5.count, state.meanT5, state.stdT5},
        {state.seriesT6.count, state.meanT6, state.stdT6},
    }};
}

void CollectObserved(const TickObserver& observer, std::uint32_t modelTime, RunResult& result) {
    for (std::size_t link = 0; link < result.utilisation.size(); ++link) {
        result.utilisation[link] = PerTick(static_cast<double>(observer.busyTicks()[link]), modelTime);
    }
    result.maxQueueA = observer.maxQueueA();
    result.maxQueueB = observer.maxQueueB();
}

RunError TickLimitError(std::uint64_t maxTicks, std::uint32_t modelTime) {
    return {QStringLiteral("TickLimit"),
            QStringLiteral("Run stopped after %1 ticks (--max-ticks)").arg(maxTicks), modelTime};
}

// The ticks of a started run; returns the error that stopped it, if any.
// Nobody watches the posts here, so the run goes by strides: each quiet
// stretch done in one step with the tick that acts after it.
template <class Stream>
std::optional<RunError> Tick(const ReplicationSettings& settings, ModelState& state, Stream& stream,
                             HeadlessWindow& window, TickObserver& observer) {
    const auto limitReached = [&] { return settings.maxTicks != 0 && state.modelTime >= settings.maxTicks; };
    DueTimes due = DueTimesOf(state);
    while (window.timerEnabled()) {
        if (limitReached()) {
            return TickLimitError(settings.maxTicks, state.modelTime);
        }
        const std::uint64_t stretchLimit =
            settings.maxTicks != 0 ? settings.maxTicks - state.modelTime : NoStretchLimit;
        const TickObserver::Links busy = TickObserver::busyLinks(state);
        const Stride stride = SilentStride(state, stream, window, due, stretchLimit);
        observer.afterQuietStretch(busy, stride.stretch);
        if (stride.ticked) {
            observer.afterTick(state);
        }
    }
    return std::nullopt;
}

// Starts and ticks the run, and collects what it ended with.
template <class Stream>
void Run(const ReplicationSettings& settings, ModelState& state, Stream& stream, RunResult& result) {
    HeadlessWindow window(settings.parameters, state, settings.reportDate, settings.formats,
                          settings.keepReport);
    TickObserver observer(state);
    try {
        StartRun(state, stream, window);
        observer = TickObserver(state);
        result.error = Tick(settings, state, stream, window, observer);
    } catch (const AppError& error) {
        result.error =
            RunError{QString::fromUtf8(ErrorKindName(error.kind())), error.message(), state.modelTime};
    } catch (const std::bad_alloc&) {
        result.error = RunError{QString::fromUtf8(ErrorKindName(ErrorKind::MemoryExhausted)),
                                FixedMessage(ErrorKind::MemoryExhausted), state.modelTime};
    } catch (const std::exception& error) {
        // Not an error of the model's own; kept with the run rather than
        // allowed to end the worker thread and with it the process.
        result.error =
            RunError{QStringLiteral("InternalError"), QString::fromUtf8(error.what()), state.modelTime};
    }
    CollectState(state, result);
    CollectObserved(observer, state.modelTime, result);
    if (!result.error) {
        result.series = CollectSeries(state);
    }
    result.reportLines = window.takeReportLines();
}

} // namespace

RunResult RunReplication(const ReplicationSettings& settings, std::uint64_t run, std::uint64_t seed) {
    return RunReplicationAt(settings, run, seed, 0);
}

RunResult RunReplicationAt(const ReplicationSettings& settings, std::uint64_t run, std::uint64_t seed,
                           std::uint64_t drawnBefore) {
    RunResult result;
    result.run = run;
    result.seed = seed;
    ModelState state;
    if (settings.separateStreams) {
        SeparateStreams streams(seed);
        Run(settings, state, streams, result);
        return result;
    }
    UniformStream stream(seed);
    for (std::uint64_t k = 0; k < drawnBefore; ++k) {
        stream.next();
    }
    Run(settings, state, stream, result);
    return result;
}

} // namespace packetsim
