#include "ui/SeriesTasks.h"

#include "experiments/ModelParameters.h"
#include "experiments/SeriesEstimate.h"
#include "experiments/SeriesInput.h"
#include "text/AppError.h"

#include <algorithm>
#include <limits>

namespace packetsim {

namespace {

QString TaskLabel(int task, const QString& what) {
    return QStringLiteral("Задание %1: %2").arg(task).arg(what);
}

// The values as the window's series reads them; none for a text it refuses.
std::optional<QStringList> ReadValues(std::size_t parameter, const QString& text, QChar separator) {
    try {
        return ReadSeriesAxis(parameter, text, separator).axis.values;
    } catch (const AppError&) {
        return std::nullopt;
    }
}

// The same numbers, however typed: "0,10" is "0,1".
bool SameNumbers(const QStringList& a, const QStringList& b, QChar separator) {
    const auto number = [separator](const QString& text) {
        bool ok = false;
        const double value = QString(text).replace(separator, u'.').toDouble(&ok);
        return ok ? value : std::numeric_limits<double>::quiet_NaN(); // unlike every number
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](const QString& x, const QString& y) { return number(x) == number(y); });
}

} // namespace

std::vector<SeriesTaskChoice> SeriesTaskChoices(const std::vector<TaskPlan>& tasks, QChar decimalSeparator) {
    std::vector<SeriesTaskChoice> choices;
    for (const TaskPlan& plan : tasks) {
        if (plan.parameter) {
            QStringList values;
            // The check box's two states are not typed: the window compares both by itself.
            if (*plan.parameter != FailuresParameter) {
                for (const QString& value : plan.values) {
                    values.append(QString(value).replace(u'.', decimalSeparator));
                }
            }
            choices.push_back({plan.task,
                               TaskLabel(plan.task, ParameterCaption(*plan.parameter)),
                               plan.parameter,
                               values,
                               {}});
            continue;
        }
        if (plan.values.isEmpty()) {
            choices.push_back(
                {plan.task, TaskLabel(plan.task, QStringLiteral("повтор прогона")), {}, {}, {}});
        }
        for (const QString& count : plan.values) {
            const int runs = count.toInt();
            choices.push_back({plan.task,
                               TaskLabel(plan.task, QStringLiteral("%1 %2").arg(runs).arg(RunsWord(runs))),
                               {},
                               {},
                               runs});
        }
    }
    return choices;
}

QString ValuesText(const QStringList& values) {
    const bool commas =
        std::any_of(values.begin(), values.end(), [](const QString& value) { return value.contains(u','); });
    return values.join(commas ? QStringLiteral("; ") : QStringLiteral(", "));
}

bool HoldsChoice(const SeriesTaskChoice& choice, const SeriesFields& fields) {
    if (fields.second) {
        return false;
    }
    if (!choice.parameter) {
        if (fields.parameter == FailuresParameter || (choice.runs && fields.runs != *choice.runs)) {
            return false;
        }
        const auto values = ReadValues(fields.parameter, fields.values, fields.decimalSeparator);
        // The field holds one number, whose decimal comma no list may split.
        return values && values->size() == 1 &&
               SameNumbers(*values, {fields.windowValue.trimmed()}, fields.decimalSeparator);
    }
    if (fields.parameter != *choice.parameter) {
        return false;
    }
    if (choice.values.isEmpty()) {
        return true;
    }
    const auto values = ReadValues(fields.parameter, fields.values, fields.decimalSeparator);
    return values && SameNumbers(*values, choice.values, fields.decimalSeparator);
}

} // namespace packetsim
