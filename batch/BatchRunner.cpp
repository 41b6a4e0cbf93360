#include "batch/BatchRunner.h"

#include "batch/Replication.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace packetsim {

namespace {

using namespace std::chrono_literals;

// Results travel from the workers to the caller through a ring of slots. A
// worker claims a run only while that run's slot is free, so the results
// waiting for an earlier slow run stay bounded by the ring's size.
class OrderedRuns {
  public:
    OrderedRuns(std::uint64_t runs, std::size_t window) : runs_(runs), slots_(window) {}

    // The next run to do, or none when all are claimed.
    std::optional<std::uint64_t> claim() {
        std::unique_lock lock(mutex_);
        slotFreed_.wait(lock, [this] { return next_ >= runs_ || next_ < consumed_ + slots_.size(); });
        if (next_ >= runs_) {
            return std::nullopt;
        }
        return next_++;
    }

    void deliver(RunResult&& result) {
        std::lock_guard lock(mutex_);
        slots_[result.run % slots_.size()] = std::move(result);
        ++finished_;
        resultReady_.notify_one();
    }

    // The next run in order, or none if it is not ready within the timeout.
    std::optional<RunResult> take(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        auto& slot = slots_[consumed_ % slots_.size()];
        if (!resultReady_.wait_for(lock, timeout, [&slot] { return slot.has_value(); })) {
            return std::nullopt;
        }
        std::optional<RunResult> result = std::exchange(slot, std::nullopt);
        ++consumed_;
        slotFreed_.notify_all();
        return result;
    }

    // No further run is handed out.
    void cancel() {
        std::lock_guard lock(mutex_);
        next_ = runs_;
        slotFreed_.notify_all();
    }

    std::uint64_t finished() {
        std::lock_guard lock(mutex_);
        return finished_;
    }

  private:
    const std::uint64_t runs_;
    std::mutex mutex_;
    std::condition_variable slotFreed_;
    std::condition_variable resultReady_;
    std::vector<std::optional<RunResult>> slots_;
    std::uint64_t next_ = 0;
    std::uint64_t consumed_ = 0;
    std::uint64_t finished_ = 0;
};

void Work(const BatchPlan& plan, const BatchCallbacks& callbacks, OrderedRuns& runs) {
    const ReplicationSettings settings{plan.parameters, plan.reportDate, plan.maxTicks, plan.formats};
    while (const auto run = runs.claim()) {
        RunResult result = RunReplication(settings, *run, plan.seed + *run);
        result.rendered = callbacks.render(result);
        runs.deliver(std::move(result));
    }
}

void Collect(const BatchPlan& plan, const BatchCallbacks& callbacks, OrderedRuns& runs) {
    auto lastProgress = std::chrono::steady_clock::now();
    for (std::uint64_t consumed = 0; consumed < plan.runs;) {
        if (auto result = runs.take(100ms)) {
            callbacks.consume(std::move(*result));
            ++consumed;
        }
        const auto now = std::chrono::steady_clock::now();
        if (callbacks.progress && now - lastProgress >= 100ms) {
            callbacks.progress(runs.finished());
            lastProgress = now;
        }
    }
    if (callbacks.progress) {
        callbacks.progress(runs.finished());
    }
}

} // namespace

void RunBatch(const BatchPlan& plan, const BatchCallbacks& callbacks) {
    const unsigned jobs =
        static_cast<unsigned>(std::clamp<std::uint64_t>(plan.runs, 1, std::max(plan.jobs, 1u)));
    OrderedRuns runs(plan.runs, std::max<std::size_t>(64, 16 * std::size_t{jobs}));
    std::vector<std::jthread> workers;
    workers.reserve(jobs);
    for (unsigned i = 0; i < jobs; ++i) {
        workers.emplace_back([&] { Work(plan, callbacks, runs); });
    }
    try {
        Collect(plan, callbacks, runs);
    } catch (...) {
        runs.cancel(); // lets the workers end, so joining them cannot hang
        throw;
    }
}

} // namespace packetsim
