#pragma once
// The journal of a run: the events of its ticks in a ring of fixed size (the
// oldest give way, so a long run keeps bounded memory), the number of ticks
// done and of those that did something, and the state after the last tick.
// The window takes a snapshot before each tick and records after it.

#include "journal/TickEvents.h"
#include "journal/TickSnapshot.h"
#include "model/ModelState.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace packetsim {

class TickJournal {
  public:
    static constexpr std::size_t DefaultCapacity = 20000;

    explicit TickJournal(std::size_t capacity = DefaultCapacity);

    // A run has just started from `state`: the journal of the previous run is
    // dropped. Told by the run's owner, not guessed from the clock: a Start
    // that fails part way also sets the clock to 0, and the paused run it
    // leaves goes on with its journal.
    void startRun(const ModelState& state);
    // Before a tick.
    void beforeTick(const ModelState& state);
    // After the tick (also after one that an error ended): derives and keeps
    // what it did. Allocates nothing.
    void afterTick(const ModelState& state) noexcept;

    // Kept events, oldest first.
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return ring_.size(); }
    const TickEvent& at(std::size_t index) const { return ring_[(first_ + index) % ring_.size()]; }
    // Events that gave way to newer ones.
    std::uint64_t dropped() const { return dropped_; }

    // Ticks recorded in this run, and those among them that did something.
    std::uint64_t ticks() const { return ticks_; }
    std::uint64_t busyTicks() const { return busyTicks_; }
    // Whether the last recorded tick did something.
    bool lastTickHadEvents() const { return lastTickHadEvents_; }
    // The state after the last recorded tick.
    const TickSnapshot& latest() const { return latest_; }
    // Grows with every recorded tick, so a view can tell when to redraw.
    std::uint64_t revision() const { return revision_; }

    void clear();
    // An entry of the journal's own, before the tick it names.
    void note(const TickEvent& event) noexcept { push(event); }

    // The journal's counters at a tick, so that going back to that tick can
    // give them back. The events need no copy: they are kept in tick order.
    struct Mark {
        std::uint64_t dropped = 0;
        std::uint64_t ticks = 0;
        std::uint64_t busyTicks = 0;
        bool lastTickHadEvents = false;
        TickSnapshot latest;
    };
    Mark mark() const;
    // To a mark taken at `tick` in this run, the counters the mark's. Going
    // back, the events of later ticks are taken out into `later`, which
    // holds them newest first; going on, the events of `later` up to `tick`
    // are put back and leave it.
    // Going back, the events that gave way to later ones since come back
    // from `earlier`, which the journal fills when told to keep them
    // (keepDroppedIn), so the ring is the ring of a run gone straight to
    // the tick.
    void rewind(const Mark& mark, std::uint32_t tick, std::vector<TickEvent>& later,
                std::vector<TickEvent>& earlier);
    // Every event that gives way from now on is appended to `archive`
    // (none: nullptr). The archive must outlive the journal's use of it.
    void keepDroppedIn(std::vector<TickEvent>* archive) { archive_ = archive; }

  private:
    void push(const TickEvent& event) noexcept;

    std::vector<TickEvent> ring_;
    std::vector<TickEvent>* archive_ = nullptr;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
    std::uint64_t dropped_ = 0;
    std::uint64_t ticks_ = 0;
    std::uint64_t busyTicks_ = 0;
    std::uint64_t revision_ = 0;
    bool lastTickHadEvents_ = false;
    TickSnapshot before_;
    TickSnapshot latest_;
};

// Records one tick in the journal around `tick`, also when it throws.
template <typename Tick> void JournaledTick(TickJournal& journal, const ModelState& state, Tick&& tick) {
    journal.beforeTick(state);
    try {
        tick();
    } catch (...) {
        journal.afterTick(state);
        throw;
    }
    journal.afterTick(state);
}

} // namespace packetsim
