#pragma once
// What one tick did, told from the state before and after it, in the order in
// which the tick does it: the arrival, the transfer starts (AB1, AB2, BC1,
// BC2), the completions in the same link order, the reserve checks of BC1 and
// BC2, the end of the run. Queue lengths are those right after each step.

#include "journal/TickSnapshot.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace packetsim {

enum class TickEventKind : std::uint8_t {
    Arrival, // count: queueA after it; duration: interval to the next one; extra: packets still to come
    TransferStarted, // count: the link's source queue after it; duration: the transfer's
    TransferDone,    // count: the target (queueB1, queueB2, delivered) after it; extra: store B (AB) or
                     // packetTotal (BC); duration: the transfer's
    TransferFailed,  // duration: the failed transfer's; nextDuration: the repeat's
    ReserveEngaged,  // count: packets in store B; extra: the threshold; duration: the link's next transfer
    RunFinished,     // count: delivered; extra: packetTotal
    HistoryForked,   // the failures box was changed at a past tick: the later history is dropped
};

struct TickEvent {
    std::uint32_t tick = 0;
    TickEventKind kind = TickEventKind::Arrival;
    Link link = Link::AB1; // for the link events
    std::uint32_t count = 0;
    std::uint32_t extra = 0;
    double duration = 0;
    double nextDuration = 0;

    bool hasLink() const {
        return kind != TickEventKind::Arrival && kind != TickEventKind::RunFinished &&
               kind != TickEventKind::HistoryForked;
    }
};

// The most a tick can do: one arrival, four starts, four completions, two
// reserve engagements and the end of the run.
inline constexpr std::size_t MaxEventsPerTick = 12;

struct TickEvents {
    std::array<TickEvent, MaxEventsPerTick> items{};
    std::size_t size = 0;

    const TickEvent* begin() const { return items.data(); }
    const TickEvent* end() const { return items.data() + size; }
    bool empty() const { return size == 0; }
};

// `before` is the state as the previous tick (or Start) left it, `after` as
// this tick left it. A tick that an error ended part way yields what its
// completed steps changed.
TickEvents DeriveTickEvents(const TickSnapshot& before, const TickSnapshot& after) noexcept;

} // namespace packetsim
