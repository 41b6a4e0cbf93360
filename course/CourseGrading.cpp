#include "course/CourseGrading.h"

#include <algorithm>

namespace packetsim {

CourseGrades GradeCourse(const Roster& roster, const std::vector<KeyRow>& key, const TablesByStudent& tables,
                         std::vector<CheckedItem>& items) {
    const KeyByStudent byStudent = KeyOfStudents(key);
    CourseGrades grades;
    grades.tasks = KeyTasks(byStudent);
    static const std::vector<CheckedSeries> none;
    for (const Student& student : roster.students) {
        const auto found = tables.find(student.id);
        StudentGrades graded = GradeStudent(student, byStudent, grades.tasks,
                                            TaskAnswers(found == tables.end() ? none : found->second));
        for (const TaskGrade& grade : graded.tasks) {
            for (CheckedItem& item : items) {
                const TableSource source{item.file, item.item};
                if (item.student == student.id &&
                    std::find(grade.sources.begin(), grade.sources.end(), source) != grade.sources.end()) {
                    item.task = grade.task;
                    item.grade = grade.points;
                }
            }
        }
        grades.students.push_back(std::move(graded));
    }
    return grades;
}

} // namespace packetsim
