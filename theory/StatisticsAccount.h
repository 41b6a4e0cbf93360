#pragma once
// What the series' numbers mean, in plain Russian: the 95 % interval of a
// mean, a paired difference and the common random numbers it rests on, and
// how many runs a precision needs. The «Теория» window tells it after the
// account of the fields.

#include <QStringList>

namespace packetsim {

// One paragraph a line.
QStringList StatisticsAccount();

} // namespace packetsim
