#pragma once
// The four links follow one rule; this table holds what differs between them:
// which variables of ModelState each one uses, and what it tells the window.

#include "model/ModelState.h"
#include "model/ModelWindow.h"
#include "model/Notifications.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace packetsim {

// The counters a packet is counted in on its way: the queue of store A, the
// two queues of store B, output C.
enum class Place : std::uint8_t { QueueA, QueueB1, QueueB2, OutputC };
inline constexpr std::size_t PlaceCount = 4;

// Each place's counter in ModelState, in the order of Place.
inline constexpr std::array<std::uint32_t ModelState::*, PlaceCount> PlaceCounters = {
    &ModelState::queueA, &ModelState::queueB1, &ModelState::queueB2, &ModelState::delivered};

constexpr std::uint32_t ModelState::*CounterOf(Place place) {
    return PlaceCounters[static_cast<std::size_t>(place)];
}

struct LinkBinding {
    Link link;
    Place from; // the queue it takes packets from
    Place to;   // raised by one on a successful completion
    bool ModelState::*busy;
    std::uint32_t ModelState::*start;
    double ModelState::*duration;
    double (*mean)(const ModelState&); // the mean of its duration draw
    bool ModelState::*failed;
    std::uint32_t ModelState::*failTicks;
    std::uint32_t ModelState::*transfers;
    DurationSeries ModelState::*series;
    Notification linkNotification;
    Notification storeOnStart;
    Notification storeOnCompletion;
    bool reservePath;

    constexpr std::uint32_t ModelState::*source() const { return CounterOf(from); }
    constexpr std::uint32_t ModelState::*target() const { return CounterOf(to); }
};

inline constexpr std::array<LinkBinding, LinkCount> Links = {{
    {Link::AB1, Place::QueueA, Place::QueueB1, &ModelState::busyAB1, &ModelState::startAB1,
     &ModelState::durAB1, [](const ModelState& s) { return static_cast<double>(s.t2); },
     &ModelState::failedAB1, &ModelState::failTicksAB1, &ModelState::transfersAB1, &ModelState::seriesT2,
     Notification::UM_LINK_AB1, Notification::UM_STORE_A, Notification::UM_STORE_B, false},
    {Link::AB2, Place::QueueA, Place::QueueB2, &ModelState::busyAB2, &ModelState::startAB2,
     &ModelState::durAB2, [](const ModelState& s) { return static_cast<double>(s.t3); },
     &ModelState::failedAB2, &ModelState::failTicksAB2, &ModelState::transfersAB2, &ModelState::seriesT3,
     Notification::UM_LINK_AB2, Notification::UM_STORE_A, Notification::UM_STORE_B, false},
    {Link::BC1, Place::QueueB1, Place::OutputC, &ModelState::busyBC1, &ModelState::startBC1,
     &ModelState::durBC1, [](const ModelState& s) { return s.t4; }, &ModelState::failedBC1,
     &ModelState::failTicksBC1, &ModelState::transfersBC1, &ModelState::seriesT4, Notification::UM_LINK_BC1,
     Notification::UM_STORE_B, Notification::UM_OUTPUT_C, true},
    {Link::BC2, Place::QueueB2, Place::OutputC, &ModelState::busyBC2, &ModelState::startBC2,
     &ModelState::durBC2, [](const ModelState& s) { return static_cast<double>(s.t5); },
     &ModelState::failedBC2, &ModelState::failTicksBC2, &ModelState::transfersBC2, &ModelState::seriesT5,
     Notification::UM_LINK_BC2, Notification::UM_STORE_B, Notification::UM_OUTPUT_C, true},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < Links.size(); ++i) {
            if (Links[i].link != static_cast<Link>(i)) {
                return false;
            }
        }
        return true;
    }(),
    "Links follows the order of Link");

constexpr const LinkBinding& BindingOf(Link link) {
    return Links[static_cast<std::size_t>(link)];
}

// Calls f(index) for AB1, AB2, BC1, BC2 in this order, the index a compile-time
// constant: `constexpr const LinkBinding& link = Links[index];` then makes every
// binding a constant, so the tick's per-link steps cost what hand-written
// code for each link would.
template <typename F> constexpr void ForEachLink(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::make_index_sequence<LinkCount>{});
}

} // namespace packetsim
