#include "journal/TickEvents.h"

namespace packetsim {

namespace {

// The queues and the output as the tick's steps change them one by one.
struct Running {
    std::array<std::uint32_t, PlaceCount> counts;

    std::uint32_t& at(Place place) { return counts[static_cast<std::size_t>(place)]; }
    std::uint32_t& source(Link link) { return at(BindingOf(link).from); }
    std::uint32_t& target(Link link) { return at(BindingOf(link).to); }
    std::uint32_t storeB() { return at(Place::QueueB1) + at(Place::QueueB2); }
};

class Teller {
  public:
    Teller(const TickSnapshot& before, const TickSnapshot& after)
        : before_(before), after_(after), running_{before.counts} {}

    TickEvents tell() {
        arrival();
        // The tick takes the links in the order of the table, AB1 to BC2.
        for (const LinkBinding& link : Links) {
            start(link.link);
        }
        for (const LinkBinding& link : Links) {
            completion(link.link);
        }
        reserveChecks();
        const std::uint32_t delivered = after_.count(Place::OutputC);
        if (delivered >= after_.packetTotal) {
            add(TickEventKind::RunFinished, Link::AB1, delivered, after_.packetTotal, 0);
        }
        return events_;
    }

  private:
    void add(TickEventKind kind, Link link, std::uint32_t count, std::uint32_t extra, double duration,
             double nextDuration = 0) {
        if (events_.size < events_.items.size()) {
            events_.items[events_.size++] = {after_.modelTime, kind,        link, count, extra,
                                             duration,         nextDuration};
        }
    }

    void arrival() {
        if (after_.arrivals == before_.arrivals) {
            return;
        }
        const std::uint32_t queueA = ++running_.at(Place::QueueA);
        add(TickEventKind::Arrival, Link::AB1, queueA, after_.packetTotal - after_.arrivals,
            after_.arrivalInterval);
    }

    // Only a start from the queue counts a transfer; a repeat counts none.
    void start(Link link) {
        if (after_.link(link).transfers == before_.link(link).transfers) {
            return;
        }
        --running_.source(link);
        add(TickEventKind::TransferStarted, link, running_.source(link), 0, before_.link(link).duration);
    }

    // An idle link's duration is that of its next transfer, a busy link's that
    // of its current one; so the transfer that ends now had the duration
    // before the tick, whether it started in this tick or earlier.
    void completion(Link link) {
        if (after_.link(link).completions == before_.link(link).completions) {
            return;
        }
        const double duration = before_.link(link).duration;
        if (after_.link(link).failed) {
            add(TickEventKind::TransferFailed, link, 0, 0, duration, after_.link(link).duration);
            return;
        }
        ++running_.target(link);
        add(TickEventKind::TransferDone, link, running_.target(link),
            BindingOf(link).to == Place::OutputC ? after_.packetTotal : running_.storeB(), duration);
    }

    // A link of the reserve path that ends the tick idle with a packet waiting
    // had its reserve check; the engagements it made are those series 6 counts.
    void reserveChecks() {
        std::uint32_t engagements = after_.reserves - before_.reserves;
        for (const LinkBinding& binding : Links) {
            const Link link = binding.link;
            const LinkSnapshot& state = after_.link(link);
            if (!binding.reservePath || engagements == 0 || state.busy || after_.sourceOf(link) == 0) {
                continue;
            }
            --engagements;
            add(TickEventKind::ReserveEngaged, link, static_cast<std::uint32_t>(after_.storeB()),
                after_.capacityP, state.duration);
        }
    }

    const TickSnapshot& before_;
    const TickSnapshot& after_;
    Running running_;
    TickEvents events_;
};

} // namespace

TickEvents DeriveTickEvents(const TickSnapshot& before, const TickSnapshot& after) noexcept {
    return Teller(before, after).tell();
}

} // namespace packetsim
