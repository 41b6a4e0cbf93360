#pragma once
// A student's feedback sheet: what the checker found in each file they
// handed in and how each task was graded, in words a student understands.

#include "course/Gradebook.h"
#include "results/SheetText.h"

#include <optional>
#include <vector>

namespace packetsim {

// The sheet of one student: every item of theirs with its verdict and
// reason, then (with a key) each task's grade with its reasons and the total.
SheetText FeedbackSheet(const Student& student, const std::vector<CheckedItem>& items,
                        const std::optional<StudentGrades>& grades);

// The file name of a student's sheet, from the name of their variant file
// (course/VariantFileName.h): "<id>.feedback.rtf".
QString FeedbackFileName(const QString& variantFileName);

} // namespace packetsim
