#pragma once
// The course round that the tests share: the variants made by the teacher's
// command from the example roster, then each student's window opening their
// variant, running and saving, all once for the test program. Its files stay
// in the round's folder (RoundPrograms.h).

#include "course/Roster.h"

#include <QString>

#include <cstddef>
#include <iterator>
#include <map>
#include <vector>

namespace packetsim::test {

// Students 0 to 4 run twice, the second time with Ёмкость P at 15 (their
// task 2 varies it); the others run once.
inline constexpr std::size_t StudentsWithTwoRuns = 5;

// The series every student adds to the report, in order, as the driver's
// step names them, with the task each answers.
struct TaskSeries {
    const char* step;
    int task;
};
inline constexpr TaskSeries TasksAnswered[] = {{"2", 2},    {"3", 3},    {"4x20", 4},
                                               {"5x10", 5}, {"5x50", 5}, {"5x200", 5}};
inline constexpr std::size_t TablesPerStudent = std::size(TasksAnswered);

// The student whose variant file is swapped: theirs, given the numbers of the
// student below them, as one would edit it after seeing a neighbour's.
inline constexpr std::size_t SwappingStudent = 7;

struct Round {
    Roster roster;
    std::vector<QString> variantFiles;  // by the roster's order
    std::map<QString, QString> reports; // each student's saved report, by id
    QString swappedReport;              // saved by SwappingStudent from the swapped file
    QString variantsSaid;               // the variants command's standard output
    QString failure;                    // why the round could not be made; empty when it was
    double studentsSeconds = 0;         // the windows' part, wall clock
};

// The round, made on first use; its failure says why it could not be.
const Round& TheRound();

const Student& StudentAt(const Round& round, std::size_t k);

// The student's part of a report file's name, as the window writes it.
QString NamePart(const Student& student);

} // namespace packetsim::test
