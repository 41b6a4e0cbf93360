#pragma once
// The teacher's key as a document to read: per student their fields, and
// per task a table of the task's points by the figures it asks about, each
// the reference mean with its 95 % interval.

#include "course/AnswerKey.h"
#include "course/Variant.h"

#include <QByteArray>

#include <vector>

namespace packetsim {

// "12,53 [12,31; 12,75]": the mean and the interval, with as many decimals
// as show the interval's half-width to two significant digits (at most six).
QString ReferenceText(double mean, double low, double high);

// RTF, A4 across, a page per student. `rows` as ComputeKey gives them;
// a student's rows follow their variant's id.
QByteArray WriteKeyDocument(const std::vector<Variant>& variants, const std::vector<KeyRow>& rows,
                            std::uint64_t runs);

} // namespace packetsim
