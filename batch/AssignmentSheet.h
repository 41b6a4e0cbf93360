#pragma once
// A student's assignment sheet: their name, group and id, the numbers to
// type into the window's fields and the series of each task, then the
// assignment itself, as one RTF document Word and LibreOffice open.

#include "course/Variant.h"

#include <QByteArray>
#include <QByteArrayView>

namespace packetsim {

// The runs a point the assignment asks for in a task's series ("20",
// "20, затем 200"); for a task of runs, its numbers.
QString TaskRunsText(const TaskPlan& task);

// The sheet: the student's part set in front of the body of `assignment`
// (an RTF document, whose font 0 it uses), so the assignment keeps its own
// fonts and colours. Raises TextBoxLoadFailed when `assignment` is not RTF.
QByteArray WriteAssignmentSheet(const Variant& variant, QByteArrayView assignment);

} // namespace packetsim
