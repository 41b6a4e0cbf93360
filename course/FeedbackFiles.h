#pragma once
// Every student's feedback sheet written into one folder, for whoever checks
// (packetsim-batch check --feedback, the window's «Сохранить отзывы…»), so
// that both leave the same files. The course writes no RTF itself: the
// caller passes the writer (richtext/SheetDocument for the programs).

#include "course/CourseGrading.h"
#include "course/Roster.h"
#include "results/SheetText.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace packetsim {

// Writes one sheet to a path, replacing a file of that name; raises AppError.
using SheetWriter = std::function<void(const SheetText& sheet, const QString& path)>;

// One sheet per student of the roster, each with their rows of `items` and
// (with a key) their grades, found by id, named after their variant file
// (FeedbackFileName); the folder is made first. Raises AppError
// (FileNotCreated for a folder that cannot be made, the writer's own for a
// sheet); the sheets written before stand.
void WriteFeedbackSheets(const QString& folder, const Roster& roster, const std::vector<CheckedItem>& items,
                         const std::optional<CourseGrades>& grades, const SheetWriter& write);

} // namespace packetsim
