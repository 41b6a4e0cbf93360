#pragma once
// A task graded against the key: the student's answer must be a genuine
// table of their own variant over the task's parameter and values; each
// point's mean of each of the task's figures must lie within the student's
// own 95 % interval around the key's reference; and where the task asks
// about a trend, the trend must hold wherever the key shows it beyond the
// student's noise.

#include "course/AnswerKey.h"
#include "course/TaskAnswer.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace packetsim {

inline constexpr double TaskPoints = 1; // a task passed

struct TaskGrade {
    int task = 0;
    bool passed = false;
    double points = 0;
    QString item;                     // the table that answered, empty without one
    std::vector<TableSource> sources; // and where it came from
    QStringList reasons;              // in Russian, for the student; none when passed
};

// Grades one task from the key's rows for this student and task (in the
// key's order) and the answer found for it, if any.
//
// The tolerance at a point is t * s / sqrt(n) from the student's own n,
// plus the key's own half-width. t is Student's at 1 - 2.5 %/m for n - 1
// degrees of freedom, m the task's checks (points times figures): the task
// as a whole is held to 95 % (t(0.975, n - 1) for a single check). s is the
// student's, but never below the spread the key's runs show: a sample that
// happens to show none (s = 0, a rare event not seen in twenty runs) gets
// the interval its n deserves, and a figure the model fixes (failures off:
// s = 0 in the key too) must match the key. A point of one run (no s)
// cannot be judged and fails.
TaskGrade GradeTask(int task, const std::vector<KeyRow>& key, const std::optional<TaskAnswer>& answer);

// The answer that answers a task: of the parameter the key's rows name, the
// one covering most of their values, a genuine one before others; none when
// no answer varies that parameter.
std::optional<TaskAnswer> AnswerForTask(const std::vector<KeyRow>& key,
                                        const std::vector<TaskAnswer>& answers);

// The words a student reads for a point: «Ёмкость P = 15», «Сбои = есть»,
// «Прогонов в точке = 50».
QString PointWords(const QString& parameter, const QString& value);

} // namespace packetsim
