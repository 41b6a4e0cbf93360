#pragma once
// Results travel from the workers to the consumer through a ring of slots. A
// worker claims a task only while that task's slot is free, so the results
// waiting for an earlier slow task stay bounded by the ring's size.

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
    OrderedSlots(std::uint64_t tasks, std::size_t window) : tasks_(tasks), slots_(window) {}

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
        resultReady_.notify_one();
    }

    // Task `index` (the next in order), or none if it is not ready within the timeout.
    std::optional<Result> take(std::uint64_t index, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        auto& slot = slots_[index % slots_.size()];
        if (!resultReady_.wait_for(lock, timeout, [&slot] { return slot.has_value(); })) {
            return std::nullopt;
        }
        std::optional<Result> result = std::exchange(slot, std::nullopt);
        ++consumed_;
        slotFreed_.notify_all();
        return result;
    }

    // No further task is handed out; those claimed still arrive.
    void cancel() {
        std::lock_guard lock(mutex_);
        tasks_ = next_;
        slotFreed_.notify_all();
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
    std::uint64_t tasks_;
    std::mutex mutex_;
    std::condition_variable slotFreed_;
    std::condition_variable resultReady_;
    std::vector<std::optional<Result>> slots_;
    std::uint64_t next_ = 0;
    std::uint64_t consumed_ = 0;
    std::uint64_t finished_ = 0;
};

} // namespace packetsim
