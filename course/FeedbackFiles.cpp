#include "course/FeedbackFiles.h"

#include "course/FeedbackSheet.h"
#include "course/VariantFileName.h"
#include "text/AppError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <map>

namespace packetsim {

void WriteFeedbackSheets(const QString& folder, const Roster& roster, const std::vector<CheckedItem>& items,
                         const std::optional<CourseGrades>& grades, const SheetWriter& write) {
    if (!QDir().mkpath(folder)) {
        RaiseFileError(ErrorKind::FileNotCreated, QFileInfo(folder).absoluteFilePath(),
                       QStringLiteral("the folder cannot be made"));
    }
    std::map<QString, const StudentGrades*> gradesById;
    if (grades) {
        for (const StudentGrades& graded : grades->students) {
            gradesById.emplace(graded.student.id, &graded);
        }
    }
    const std::vector<QString> names = VariantFileNames(roster);
    for (std::size_t i = 0; i < roster.students.size(); ++i) {
        const Student& student = roster.students[i];
        std::vector<CheckedItem> theirs;
        std::copy_if(items.begin(), items.end(), std::back_inserter(theirs),
                     [&student](const CheckedItem& item) { return item.student == student.id; });
        std::optional<StudentGrades> graded;
        if (const auto found = gradesById.find(student.id); found != gradesById.end()) {
            graded = *found->second;
        }
        write(FeedbackSheet(student, theirs, graded), QDir(folder).filePath(FeedbackFileName(names[i])));
    }
}

} // namespace packetsim
