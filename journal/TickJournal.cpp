#include "journal/TickJournal.h"

#include <algorithm>

namespace packetsim {

TickJournal::TickJournal(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 1)) {}

void TickJournal::startRun(const ModelState& state) {
    before_ = TakeSnapshot(state);
    clear();
}

void TickJournal::beforeTick(const ModelState& state) {
    before_ = TakeSnapshot(state);
}

void TickJournal::afterTick(const ModelState& state) noexcept {
    latest_ = TakeSnapshot(state);
    const TickEvents events = DeriveTickEvents(before_, latest_);
    for (const TickEvent& event : events) {
        push(event);
    }
    ++ticks_;
    busyTicks_ += events.empty() ? 0 : 1;
    lastTickHadEvents_ = !events.empty();
    ++revision_;
}

void TickJournal::push(const TickEvent& event) noexcept {
    if (size_ == ring_.size()) {
        ring_[first_] = event;
        first_ = (first_ + 1) % ring_.size();
        ++dropped_;
        return;
    }
    ring_[(first_ + size_) % ring_.size()] = event;
    ++size_;
}

void TickJournal::clear() {
    first_ = 0;
    size_ = 0;
    dropped_ = 0;
    ticks_ = 0;
    busyTicks_ = 0;
    lastTickHadEvents_ = false;
    latest_ = before_;
    ++revision_;
}

TickJournal::Mark TickJournal::mark() const {
    return {dropped_, ticks_, busyTicks_, lastTickHadEvents_, latest_};
}

void TickJournal::rewind(const Mark& mark, std::uint32_t tick, std::vector<TickEvent>& later) {
    std::size_t keep = size_;
    while (keep > 0 && at(keep - 1).tick > tick) {
        --keep;
    }
    if (keep < size_) {
        std::vector<TickEvent> taken;
        taken.reserve(size_ - keep + later.size());
        for (std::size_t i = keep; i < size_; ++i) {
            taken.push_back(at(i));
        }
        taken.insert(taken.end(), later.begin(), later.end());
        later = std::move(taken);
        size_ = keep;
    } else {
        const auto back =
            std::find_if(later.begin(), later.end(), [tick](const TickEvent& e) { return e.tick > tick; });
        for (auto event = later.begin(); event != back; ++event) {
            push(*event);
        }
        later.erase(later.begin(), back);
    }
    dropped_ = mark.dropped;
    ticks_ = mark.ticks;
    busyTicks_ = mark.busyTicks;
    lastTickHadEvents_ = mark.lastTickHadEvents;
    latest_ = mark.latest;
    before_ = mark.latest;
    ++revision_;
}

} // namespace packetsim
