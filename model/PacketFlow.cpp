#include "model/PacketFlow.h"

#include "model/RandomVariates.h"
#include "model/ScriptedStream.h"
#include "text/Guards.h"

#include <QString>

namespace packetsim {

namespace {

const QString& FailureCaption() {
    static const QString caption = QStringLiteral("СБОЙ");
    return caption;
}

} // namespace

template <class Stream> void PacketArrival(ModelState& state, Stream& stream, ModelWindow& window) {
    state.lastArrivalTime = state.modelTime;
    Increment(state.queueA);
    state.seriesT1.Append(state.arrivalInterval);
    state.arrivalInterval = DrawInterval(stream, state.lambda1);
    window.post(Notification::UM_STORE_A);
}

void StartTransfer(ModelState& state, ModelWindow& window, const LinkBinding& link, bool retry) {
    state.*link.busy = true;
    state.*link.start = state.modelTime;
    if (!retry) {
        Decrement(state.*link.source);
        Increment(state.*link.transfers);
    }
    window.post(link.linkNotification);
    window.post(link.storeOnStart);
}

template <class Stream>
void CompleteTransfer(ModelState& state, Stream& stream, ModelWindow& window, const LinkBinding& link) {
    DurationSeries& series = state.*link.series;
    series.StoreGrowing(state.*link.duration);
    if (DrawFailure(stream, window.failuresEnabled()) == FailureValue) {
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
        Increment(state.*link.target);
    }
    series.Advance();
    state.*link.duration = DrawDuration(stream, link.mean(state));
    window.post(link.linkNotification);
    window.post(link.storeOnCompletion);
}

template <class Stream>
void ReserveCheck(ModelState& state, Stream& stream, ModelWindow& window, const LinkBinding& link) {
    const std::uint32_t stored = CheckedSum(state.queueB1, state.queueB2);
    if (stored >= state.capacityP) {
        state.*link.duration = state.reserveDur;
        state.reserveDur = DrawDuration(stream, static_cast<double>(state.t6));
        state.reserveTime = StoreDouble(static_cast<long double>(state.reserveTime) + state.reserveDur);
        state.seriesT6.Append(state.reserveDur);
    }
    window.setLinkDuration(link.link, state.*link.duration);
}

template void PacketArrival(ModelState&, UniformStream&, ModelWindow&);
template void PacketArrival(ModelState&, ScriptedStream&, ModelWindow&);
template void CompleteTransfer(ModelState&, UniformStream&, ModelWindow&, const LinkBinding&);
template void CompleteTransfer(ModelState&, ScriptedStream&, ModelWindow&, const LinkBinding&);
template void ReserveCheck(ModelState&, UniformStream&, ModelWindow&, const LinkBinding&);
template void ReserveCheck(ModelState&, ScriptedStream&, ModelWindow&, const LinkBinding&);

} // namespace packetsim
