#pragma once
// Runs the tasks of a sweep on worker threads and hands their results back in
// task order, so the output never depends on the number of threads. Usable
// from any thread: the window runs it on a worker of its own and stops it
// with the cancel flag.

#include "experiments/OrderedSlots.h"
#include "experiments/SweepGrid.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace packetsim {

template <typename Result> struct SweepWork {
    // Does one task; called on a worker thread, so it may only read shared data.
    std::function<Result(const SweepTask&)> run;
    // Receives every result in task order, on the thread that called RunSweep.
    std::function<void(const SweepTask&, Result&&)> consume;
};

struct SweepControl {
    unsigned jobs = 1; // worker threads, at least 1
    // When it becomes true (from any thread, or a signal handler), no further
    // task starts; the tasks in progress finish and are consumed.
    const std::atomic<bool>* cancel = nullptr;
    // Called on the calling thread about ten times a second with the tasks
    // finished so far over the whole sweep (in any order) and their total.
    std::function<void(std::uint64_t finished, std::uint64_t total)> progress;
};

// Returns the number of tasks consumed: the schedule's total unless cancelled,
// and then a prefix of the tasks, so every consumed task is complete.
template <typename Result>
std::uint64_t RunSweep(const SweepSchedule& schedule, const SweepWork<Result>& work,
                       const SweepControl& control) {
    using namespace std::chrono_literals;
    const std::uint64_t total = schedule.total();
    const auto jobs = static_cast<unsigned>(std::clamp<std::uint64_t>(total, 1, std::max(control.jobs, 1u)));
    OrderedSlots<Result> ring(total, std::max<std::size_t>(64, 16 * std::size_t{jobs}));
    const auto cancelled = [&control] { return control.cancel && control.cancel->load(); };
    std::vector<std::jthread> workers;
    workers.reserve(jobs);
    for (unsigned i = 0; i < jobs; ++i) {
        workers.emplace_back([&] {
            while (const auto index = ring.claim()) {
                ring.deliver(*index, work.run(schedule.task(*index)));
            }
        });
    }
    std::uint64_t consumed = 0;
    std::vector<Result> batch;
    const auto stopIfCancelled = [&] {
        if (cancelled()) {
            ring.cancel();
        }
    };
    try {
        auto lastProgress = std::chrono::steady_clock::now();
        while (consumed < ring.due()) {
            stopIfCancelled();
            ring.takeReady(batch, 50ms);
            for (Result& result : batch) {
                work.consume(schedule.task(consumed), std::move(result));
                ++consumed;
                stopIfCancelled();
            }
            const auto now = std::chrono::steady_clock::now();
            if (control.progress && now - lastProgress >= 100ms) {
                control.progress(ring.finished(), total);
                lastProgress = now;
            }
        }
    } catch (...) {
        ring.cancel(); // lets the workers end, so joining them cannot hang
        throw;
    }
    if (control.progress) {
        control.progress(ring.finished(), total);
    }
    return consumed;
}

} // namespace packetsim
