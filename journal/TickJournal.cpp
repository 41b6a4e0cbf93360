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

} // namespace packetsim
