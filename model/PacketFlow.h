#pragma once
// The steps of a tick, for ModelTick and for tests that drive one step alone.

#include "model/DueTime.h"
#include "model/Links.h"
#include "model/ModelState.h"
#include "model/ModelWindow.h"
#include "model/RandomVariates.h"
#include "model/StreamSet.h"
#include "text/Guards.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace packetsim {

// The model time of its first arrival; StartRun sets lastArrivalTime to it.
inline constexpr std::uint32_t FirstArrivalBase = 52;
// The start time StartRun gives every link; read only while a link is busy.
inline constexpr std::uint32_t IdleStartTime = 10000;

// The caption of a link whose transfer failed.
const QString& FailureCaption();

// The steps are written here, so that the tick compiles them into its own
// body (model/ModelTick.cpp). They are templates over the window too: for a
// window whose drawing calls are final (SilentWindow) those calls compile to
// nothing, and the tick keeps its values in registers across them.
template <class Window>
void StartTransfer(ModelState& state, Window& window, const LinkBinding& link, bool retry) {
    state.*link.busy = true;
    state.*link.start = state.modelTime;
    if (!retry) {
        Decrement(state.*link.source());
        Increment(state.*link.transfers);
    }
    window.post(link.linkNotification);
    window.post(link.storeOnStart);
}

template <class Stream, class Window> void PacketArrival(ModelState& state, Stream& stream, Window& window) {
    state.lastArrivalTime = state.modelTime;
    Increment(state.queueA);
    state.seriesT1.append(state.arrivalInterval);
    state.arrivalInterval = DrawInterval(ArrivalStream(stream), state.lambda1);
    window.post(Notification::UM_STORE_A);
}

template <class Stream, class Window>
void CompleteTransfer(ModelState& state, Stream& stream, Window& window, const LinkBinding& link) {
    DurationSeries& series = state.*link.series;
    series.storeGrowing(state.*link.duration);
    if (DrawTransferFailed(FailureStream(stream), window.failuresEnabled())) {
        state.*link.failed = true;
        window.setLinkColor(link.link, CaptionColor::Red);
        window.setLinkCaption(link.link, FailureCaption());
        state.*link.busy = true;
        StartTransfer(state, window, link, true);
    } else {
        state.*link.failed = false;
        window.setLinkColor(link.link, CaptionColor::WindowText);
        window.setLinkDuration(link.link, state.*link.duration);
        state.*link.busy = false;
        Increment(state.*link.target());
    }
    series.advance();
    state.*link.duration =
        DrawDuration(DurationStream(stream, static_cast<std::size_t>(link.link)), link.mean(state));
    window.post(link.linkNotification);
    window.post(link.storeOnCompletion);
}

// BC1 and BC2 only.
template <class Stream, class Window>
void ReserveCheck(ModelState& state, Stream& stream, Window& window, const LinkBinding& link) {
    const std::uint32_t stored = CheckedSum(state.queueB1, state.queueB2);
    if (stored >= state.capacityP) {
        state.*link.duration = state.reserveDur;
        state.reserveDur = DrawDuration(ReserveStream(stream), static_cast<double>(state.t6));
        state.reserveTime = StoreDouble(static_cast<long double>(state.reserveTime) + state.reserveDur);
        state.seriesT6.append(state.reserveDur);
    }
    window.setLinkDuration(link.link, state.*link.duration);
}

} // namespace packetsim
