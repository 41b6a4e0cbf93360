#include "journal/TickJournal.h"

#include <algorithm>

namespace packetsim {

// At least one slot, as the index arithmetic divides by the ring's size.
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
        if (archive_ != nullptr) {
            archive_->push_back(ring_[first_]);
        }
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

void TickJournal::rewind(const Mark& mark, std::uint32_t tick, std::vector<TickEvent>& later,
                         std::vector<TickEvent>& earlier) {
    std::size_t keep = size_;
    while (keep > 0 && at(keep - 1).tick > tick) {
        --keep;
    }
    if (keep < size_ || (!earlier.empty() && earlier.back().tick > tick)) {
        // `later` holds the newest first, so the events taken now, older
        // than any in it, go on at its end: newest of them first, the ring's
        // before the archive's.
        for (std::size_t i = size_; i-- > keep;) {
            later.push_back(at(i));
        }
        size_ = keep;
        while (!earlier.empty() && earlier.back().tick > tick) {
            later.push_back(earlier.back());
            earlier.pop_back();
        }
        // The ring's front again as it was: the newest of the events given way.
        while (size_ < ring_.size() && !earlier.empty()) {
            first_ = (first_ + ring_.size() - 1) % ring_.size();
            ring_[first_] = earlier.back();
            earlier.pop_back();
            ++size_;
        }
    } else {
        while (!later.empty() && later.back().tick <= tick) {
            push(later.back());
            later.pop_back();
        }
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
