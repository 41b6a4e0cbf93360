#include "model/DurationSeriesTable.h"
#include "model/StartRunBody.h"
#include "text/Guards.h"
#include "text/NumberText.h"

namespace packetsim {

namespace start {

namespace {

constexpr std::uint32_t SeriesSpare = 10;
constexpr long double MillisecondsPerSecond = 1000;

} // namespace

std::uint32_t ReadUnsigned(const ModelWindow& window, Field field) {
    return ToUnsigned(ParseIntegerText(window.fieldText(field)));
}

double ReadDouble(const ModelWindow& window, Field field) {
    return StoreDouble(ParseFloatText(window.fieldText(field), window.formats().decimalSeparator));
}

void ReadMeans(ModelState& state, const ModelWindow& window) {
    state.t2 = ReadUnsigned(window, Field::T2);
    state.t3 = ReadUnsigned(window, Field::T3);
    // T4 goes through the floating-point parser with the locale's decimal separator, so it may
    // have a fraction; the other four are parsed as whole numbers.
    state.t4 = ReadDouble(window, Field::T4);
    state.t5 = ReadUnsigned(window, Field::T5);
    state.t6 = ReadUnsigned(window, Field::T6);
}

// The AB links get the text of their fields, the BC links the durations drawn just before, so this
// must run after DrawFirstTimes.
void ShowFirstDurations(const ModelState& state, ModelWindow& window) {
    window.setLinkCaption(Link::AB1, window.fieldText(Field::T2));
    window.setLinkCaption(Link::AB2, window.fieldText(Field::T3));
    window.setLinkNumber(Link::BC1, state.durBC1);
    window.setLinkNumber(Link::BC2, state.durBC2);
}

void ReadCapacities(ModelState& state, const ModelWindow& window) {
    state.capacityA = ReadUnsigned(window, Field::EA);
    state.capacityB = ReadUnsigned(window, Field::EB);
    state.capacityP = ReadUnsigned(window, Field::EP);
    state.packetTotal = ReadUnsigned(window, Field::Paket);
}

void SizeSeries(ModelState& state) {
    const std::uint32_t length = CheckedSum(state.packetTotal, SeriesSpare);
    for (const DurationFigures& figures : DurationSeriesTable) {
        (state.*figures.series).resize(length);
    }
    for (const DurationFigures& figures : DurationSeriesTable) {
        (state.*figures.series).index = 0;
    }
}

void SetBarMaxima(const ModelState& state, ModelWindow& window) {
    window.setBarMaximum(Bar::EA, ToControlValue(state.capacityA));
    window.setBarMaximum(Bar::EB, ToControlValue(state.capacityB));
    window.setBarMaximum(Bar::C, ToControlValue(state.packetTotal));
}

void StartTimer(ModelWindow& window) {
    const long double seconds =
        ParseFloatText(window.fieldText(Field::Temp), window.formats().decimalSeparator);
    // A product beyond the extended range is an overflow of the multiplication
    // itself; only a finite product reaches the range check of the rounding.
    const long double milliseconds = CheckFinite(seconds * MillisecondsPerSecond);
    // The field holds seconds and the timer takes whole milliseconds. A tie goes to the even
    // neighbour: 0.0625 s is 62.5 ms and becomes 62.
    const std::uint32_t interval = ToUnsigned32(RoundHalfEven(milliseconds));
    window.setTimerInterval(interval);
    window.setTimerEnabled(true);
}

void ResetLinks(ModelState& state) {
    for (const LinkBinding& link : Links) {
        // The dot binds tighter than the .* operator, so this reads link.busy, a member pointer,
        // and applies it to state.
        state.*link.busy = false;
    }
    for (const LinkBinding& link : Links) {
        state.*link.failed = false;
    }
    for (const LinkBinding& link : Links) {
        state.*link.start = IdleStartTime;
    }
}

void ResetCounters(ModelState& state) {
    for (const LinkBinding& link : Links) {
        state.*link.transfers = 0;
    }
    for (const DurationFigures& figures : DurationSeriesTable) {
        (state.*figures.series).count = 0;
    }
    for (const LinkBinding& link : Links) {
        state.*link.failTicks = 0;
    }
}

} // namespace start

template void StartRun(ModelState&, UniformStream&, ModelWindow&, RunObserver&);
template void StartRun(ModelState&, SeparateStreams&, ModelWindow&, RunObserver&);

void btnStopClick(ModelWindow& window) {
    // Works as a toggle: one click pauses the ticks and the next resumes them, with the model
    // state left as it was.
    window.setTimerEnabled(!window.timerEnabled());
}

} // namespace packetsim
