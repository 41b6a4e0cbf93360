#pragma once
// Start's steps as a template over the stream its draws take uniforms from:
// the program starts its runs on UniformStream (model/StartRun.cpp), the tests
// on scripted ones (model/testing). The steps that draw nothing are compiled
// once, in model/StartRun.cpp.

#include "model/Model.h"
#include "model/ModelState.h"
#include "model/ModelWindow.h"
#include "model/PacketFlow.h"
#include "model/RandomVariates.h"
#include "model/StreamSet.h"

namespace packetsim {

namespace start {

// A field as Start reads it: a fraction, or a whole number below 2^32.
double ReadDouble(const ModelWindow& window, Field field);
std::uint32_t ReadUnsigned(const ModelWindow& window, Field field);
void ReadMeans(ModelState& state, const ModelWindow& window);
void ShowFirstDurations(const ModelState& state, ModelWindow& window);
void ReadCapacities(ModelState& state, const ModelWindow& window);
void SizeSeries(ModelState& state);
void SetBarMaxima(const ModelState& state, ModelWindow& window);
void StartTimer(ModelWindow& window);
void ResetLinks(ModelState& state);
void ResetCounters(ModelState& state);

template <class Stream> void DrawFirstTimes(ModelState& state, Stream& stream) {
    state.arrivalInterval = DrawInterval(ArrivalStream(stream), state.lambda1);
    state.durAB1 = DrawDuration(DurationStream(stream, 0), state.t2);
    state.durAB2 = DrawDuration(DurationStream(stream, 1), state.t3);
    state.durBC1 = DrawDuration(DurationStream(stream, 2), state.t4);
    state.durBC2 = DrawDuration(DurationStream(stream, 3), state.t5);
    state.reserveDur = DrawDuration(ReserveStream(stream), state.t6);
}

// Start's steps in their order; StartRun tells the observer how they ended.
template <class Stream> void Steps(ModelState& state, Stream& stream, ModelWindow& window) {
    window.setStopEnabled(true);
    state.modelTime = 0;
    state.queueA = 0;
    state.queueB1 = 0;
    state.queueB2 = 0;
    state.delivered = 0;
    state.lastArrivalTime = FirstArrivalBase;
    state.lambda1 = ReadDouble(window, Field::T1);
    ReadMeans(state, window);
    DrawFirstTimes(state, stream);
    ShowFirstDurations(state, window);
    ReadCapacities(state, window);
    SizeSeries(state);
    SetBarMaxima(state, window);
    state.queueSumA = 0;
    state.queueSumB = 0;
    state.reserveTime = 0;
    StartTimer(window);
    ResetLinks(state);
    window.post(Notification::UM_STORE_A);
    window.post(Notification::UM_STORE_B);
    window.post(Notification::UM_OUTPUT_C);
    ResetCounters(state);
}

} // namespace start

template <class Stream>
void StartRun(ModelState& state, Stream& stream, ModelWindow& window, RunObserver& observer) {
    try {
        start::Steps(state, stream, window);
    } catch (...) {
        observer.startFailed(state);
        throw;
    }
    observer.runStarted(state);
}

} // namespace packetsim
