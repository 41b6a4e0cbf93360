#pragma once
// The checker's gradebook: one row per report or table a student handed in,
// and each student's grades by task, as CSV a spreadsheet and Moodle's
// gradebook import read.
//
// The rows (standard output): file,student,item,verdict,reason, then with a
// key task,grade: the task a table answers and its points, empty on reports.
// The grades (--grades): id,name,group, one column per task of the key
// («Задание 2» ...) and «Итого», one row per student of the roster; Moodle
// maps the id column to the user's ID number.

#include "course/AnswerKey.h"
#include "course/CheckedItem.h"
#include "course/ReportCheck.h"
#include "course/Roster.h"
#include "course/TaskGrade.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace packetsim {

// The header of the rows, with or without the grade columns.
std::string GradebookHeader(bool graded);
// One row, with the grade columns where `graded`.
std::string GradebookRow(const CheckedItem& item, bool graded);
// The header and every row, as one UTF-8 text.
QByteArray GradebookCsv(const std::vector<CheckedItem>& items, bool graded);

struct StudentGrades {
    Student student;
    std::vector<TaskGrade> tasks; // in the order of the key's tasks
    double total() const;
};

// The key's rows by student id and then task, in the key's order.
using KeyByStudent = std::map<QString, std::map<int, std::vector<KeyRow>>>;
KeyByStudent KeyOfStudents(const std::vector<KeyRow>& key);

// The tasks the key holds for anyone, in order.
std::vector<int> KeyTasks(const KeyByStudent& key);

// A student's grade on every task of `tasks`, from their key rows and the
// answers their tables give (course/TaskAnswer.h). A student the key does
// not know fails every task with that reason.
StudentGrades GradeStudent(const Student& student, const KeyByStudent& key, const std::vector<int>& tasks,
                           const std::vector<TaskAnswer>& answers);

// The per-student grades file, UTF-8 with a byte order mark so that Excel
// reads its Cyrillic; "." in numbers, as Moodle's import reads them.
QByteArray GradesCsv(const std::vector<StudentGrades>& grades, const std::vector<int>& tasks);

} // namespace packetsim
