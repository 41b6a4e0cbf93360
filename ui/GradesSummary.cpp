#include "ui/GradesSummary.h"

#include <QStringList>

namespace packetsim {

namespace {

// After «из»: из 1 студента, из 21 студента, из 3 студентов, из 11 студентов.
QString OfStudents(std::size_t count) {
    const bool one = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("из %1 ").arg(count) +
           (one ? QStringLiteral("студента") : QStringLiteral("студентов"));
}

} // namespace

QString GradesSummary(const CourseGrades& grades) {
    if (grades.tasks.empty()) {
        return QStringLiteral("Оценки по ключу: в ключе нет ни одного задания.");
    }
    const std::size_t students = grades.students.size();
    QStringList parts;
    for (std::size_t k = 0; k < grades.tasks.size(); ++k) {
        std::size_t passed = 0;
        for (const StudentGrades& student : grades.students) {
            if (k < student.tasks.size() && student.tasks[k].passed) {
                ++passed;
            }
        }
        parts << (parts.isEmpty()
                      ? QStringLiteral("задание %1 зачтено у %2 ").arg(grades.tasks[k]).arg(passed) +
                            OfStudents(students)
                      : QStringLiteral("задание %1 — у %2 из %3")
                            .arg(grades.tasks[k])
                            .arg(passed)
                            .arg(students));
    }
    return QStringLiteral("Оценки по ключу: ") + parts.join(QStringLiteral(", ")) + u'.';
}

} // namespace packetsim
