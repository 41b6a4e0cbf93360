#pragma once
// What a student's variant asks of «Серия прогонов», task by task: the
// choices of the window's «Задание» box, each with the parameter, values and
// runs a point it puts into the fields, and whether the fields still hold
// what it put there once the student has changed them.

#include "course/VariantTemplate.h"
#include "model/ModelWindow.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace packetsim {

// The runs a point where a task names none: the assignment's.
inline constexpr int AssignmentRunsPerPoint = 20;

// The parameter a task that repeats runs is run at: one point, at the main
// window's own value, so that its series repeats the window's run.
inline constexpr auto RepeatedParameter = static_cast<std::size_t>(Field::EP);

struct SeriesTaskChoice {
    int task = 0;
    QString label; // «Задание 2: Ёмкость P», «Задание 5: 10 прогонов»
    // The parameter the task varies; none for a task that repeats runs.
    std::optional<std::size_t> parameter;
    // Its values with the window's decimal separator, none when the task
    // leaves them to the student and for the failures check box.
    QStringList values;
    std::optional<int> runs; // a task that repeats runs: one of its counts
};

// The choices for a variant's tasks in their order: one for a task that
// varies a parameter, one for each count of a task that repeats runs (the
// student runs each in turn), one for such a task that names no count.
std::vector<SeriesTaskChoice> SeriesTaskChoices(const std::vector<TaskPlan>& tasks, QChar decimalSeparator);

// Values as the «Значения» field takes them: "5, 10, 15", or "0,16; 0,12"
// when a value has the decimal separator ",".
QString ValuesText(const QStringList& values);

// What the series window's fields hold, as far as a task's choice is concerned.
struct SeriesFields {
    std::size_t parameter = 0;
    QString values;
    bool second = false; // a second parameter is chosen
    int runs = 0;
    QString windowValue; // the main window's field of `parameter`, as typed
    QChar decimalSeparator = u',';
};

// Whether the fields hold what the choice puts into them: its parameter and
// values read the same (any values when it leaves them to the student), or
// for a task that repeats runs, one point at the main window's own value
// and its count of runs; with no second parameter, which no task varies.
bool HoldsChoice(const SeriesTaskChoice& choice, const SeriesFields& fields);

} // namespace packetsim
