#pragma once
// One row of the checker's gradebook: a report or a table of a work, or the
// work as a whole when it has none or cannot be read; with a key, the task a
// table answered and its points.

#include "course/ReportCheck.h"

#include <QString>

#include <optional>

namespace packetsim {

struct CheckedItem {
    QString file;    // as SubmissionFile names it
    QString student; // the roster's id; empty when neither the file nor its provenance says
    // "report N", "table N", "reports N-M" for those left unchecked; empty for the whole file
    QString item;
    Verdict verdict = Verdict::Unverifiable;
    QString reason;          // in Russian; empty for a genuine item
    std::optional<int> task; // the task a table answered, with a key
    double grade = 0;
};

} // namespace packetsim
