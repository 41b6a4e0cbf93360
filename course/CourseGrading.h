#pragma once
// A course graded: every student of the roster on every task of the key,
// from the tables the checker made again for them, and the gradebook's rows
// of those tables marked with the task they answered and its points.

#include "course/Gradebook.h"
#include "course/TaskAnswer.h"

#include <map>
#include <vector>

namespace packetsim {

// The checked tables of each student, by student id.
using TablesByStudent = std::map<QString, std::vector<CheckedSeries>>;

struct CourseGrades {
    std::vector<int> tasks;              // the key's, in order
    std::vector<StudentGrades> students; // in the roster's order
};

// Grades each student of the roster; a student without tables fails every
// task with that reason. Each row of `items` that is a table a task took
// (same student, file and item) gets that task and its points.
CourseGrades GradeCourse(const Roster& roster, const std::vector<KeyRow>& key, const TablesByStudent& tables,
                         std::vector<CheckedItem>& items);

} // namespace packetsim
