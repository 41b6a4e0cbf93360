#pragma once
// The journal's texts in Russian, numbers in the window's forms: integers as
// the window's counters show them, durations and times with two decimals and
// the decimal separator of the regional settings passed in.

#include "journal/TickEvents.h"
#include "text/LocaleFormats.h"

#include <QString>

namespace packetsim {

// "AB1", "AB2", "BC1", "BC2".
QString LinkName(Link link);

// Milliseconds with two decimals: "18,35" under a decimal comma.
QString MillisecondsText(long double value, const LocaleFormats& formats);

// One line telling the event, without its tick.
QString EventText(const TickEvent& event, const LocaleFormats& formats);

// The heading of a tick's group of lines: "Такт 1234".
QString TickHeading(std::uint32_t tick);

} // namespace packetsim
