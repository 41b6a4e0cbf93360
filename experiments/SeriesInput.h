#pragma once
// What the series window reads from its own fields and from the main
// window's, and its errors in Russian: each names the field by its label,
// the value as typed and what is wrong with it, so that a student can put
// it right without guessing. The main window's own messages are left as
// they are; a series that meets one names the field it came from.

#include "experiments/Series.h"

#include <QChar>
#include <QString>

#include <cstddef>

namespace packetsim {

// Reads the values of a parameter: a list "1, 2, 5" (";" separates instead
// when the list holds one, so that "0,05;0,07" keeps its decimal commas) or
// a range "от:до:шаг", both ends inclusive; the check box's are "on" and
// "off". A number of a fractional parameter may have its decimal part after
// "," or "."; either is one number, so either is taken, and the values come
// out with `decimalSeparator`, as the main window's fields read them.
// Throws AppError with the window's message for a text it cannot take.
SeriesAxis ReadSeriesAxis(std::size_t parameter, const QString& values, QChar decimalSeparator);

// A series too large to run, in the window's words: quick, before anything
// runs.
void CheckSeriesSize(const SeriesPlan& plan);

// Checks a plan once, in the window's words: the size, then every point as
// the window's Start reads it (a StartRun each, so off
// the GUI thread for a large grid); a main-window field that the model
// refuses is named by its label and value, followed by the main window's
// own message for it.
void CheckSeriesInput(const SeriesPlan& plan);

// The values the assignment's tasks give a parameter, with
// `decimalSeparator`: the threshold «Ёмкость P» from 5 to 25 by 5, and
// Lambda1 at 0,1, 0,08, 0,06 and 0,05; empty for the others.
QString AssignmentValues(std::size_t parameter, QChar decimalSeparator);

// The most runs per point the window takes.
inline constexpr int MaxRunsPerPoint = 100'000;

} // namespace packetsim
