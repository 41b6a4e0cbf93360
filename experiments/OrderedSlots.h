#pragma once
// Results travel from the workers to the consumer through a ring of slots. A
// worker claims a task only while that task's slot is free, so the results
// waiting for an earlier slow task stay bounded by the ring's size. The
// consumer takes the ready results in order a batch at a time and is woken
// only when a batch (half the ring) is ready or the last result arrived:
// waking it for every result cost the workers a system call per run, and
// with as many workers as cores it took a core from one of them each time.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace packetsim {

template <typename Result> class OrderedSlots {
  public:
    OrderedSlots(std::uint64_t tasks, std::size_t window)
        : tasks_(tasks), slots_(std::max<std::size_t>(window, 1)),
          batch_(std::max<std::size_t>(window / 2, 1)) {}

    // The next task to do, or none when all are claimed or the work is cancelled.
    std::optional<std::uint64_t> claim() {
        std::unique_lock lock(mutex_);
        slotFreed_.wait(lock, [this] { return next_ >= tasks_ || next_ < consumed_ + slots_.size(); });
        if (next_ >= tasks_) {
            return std::nullopt;
        }
        return next_++;
    }

    void deliver(std::uint64_t index, Result&& result) {
        std::lock_guard lock(mutex_);
        slots_[index % slots_.size()] = std::move(result);
        ++finished_;
        while (ready_ < next_ && slots_[ready_ % slots_.size()].has_value()) {
            ++ready_;
        }
        if (batchReady()) {
            resultsReady_.notify_one();
        }
    }

    // Waits until a batch is ready, all due results are, or the timeout
    // passes; then moves every result ready in task order, from the first not
    // yet taken on, into `into` (emptied first). Returns how many it moved.
    std::size_t takeReady(std::vector<Result>& into, std::chrono::milliseconds timeout) {
        into.clear();
        std::unique_lock lock(mutex_);
        resultsReady_.wait_for(lock, timeout, [this] { return batchReady(); });
        for (; consumed_ < ready_; ++consumed_) {
            into.push_back(std::move(*slots_[consumed_ % slots_.size()]));
            slots_[consumed_ % slots_.size()].reset();
        }
        if (!into.empty()) {
            slotFreed_.notify_all();
        }
        return into.size();
    }

    // No further task is handed out; those claimed still arrive.
    void cancel() {
        std::lock_guard lock(mutex_);
        tasks_ = next_;
        slotFreed_.notify_all();
        if (batchReady()) {
            resultsReady_.notify_one();
        }
    }

    // The tasks to be consumed: all of them, or after a cancel those handed out.
    std::uint64_t due() {
        std::lock_guard lock(mutex_);
        return tasks_;
    }

    std::uint64_t finished() {
        std::lock_guard lock(mutex_);
        return finished_;
    }

  private:
    // Called with the mutex held.
    bool batchReady() const {
        return ready_ - consumed_ >= batch_ || (ready_ > consumed_ && ready_ >= tasks_);
    }

    std::uint64_t tasks_;
    std::mutex mutex_;
    std::condition_variable slotFreed_;
    std::condition_variable resultsReady_;
    std::vector<std::optional<Result>> slots_;
    std::size_t batch_;
    std::uint64_t next_ = 0;     // the next task to hand out
    std::uint64_t ready_ = 0;    // every task before it is delivered
    std::uint64_t consumed_ = 0; // every task before it is taken
    std::uint64_t finished_ = 0;
};

} // namespace packetsim
