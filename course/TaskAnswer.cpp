#include "course/TaskAnswer.h"

#include "course/Variant.h"
#include "experiments/SweepGrid.h"

#include <algorithm>
#include <map>

namespace packetsim {

namespace {

// A value as the key writes it: "." for a decimal comma of the window's.
QString KeyValue(const QString& text) {
    return text.trimmed().replace(u',', u'.');
}

bool SameValue(const QString& a, const QString& b) {
    bool okA = false;
    bool okB = false;
    const double x = KeyValue(a).toDouble(&okA);
    const double y = KeyValue(b).toDouble(&okB);
    return okA && okB ? x == y : KeyValue(a).compare(KeyValue(b), Qt::CaseInsensitive) == 0;
}

// Which points of a table answer for its first parameter: all of a table of
// one, those where the second holds the field's own value of a table of two.
std::vector<std::size_t> AnsweringPoints(const CheckedSeries& table) {
    std::vector<std::size_t> points;
    if (table.plan.axes.empty() || table.plan.axes.size() > 2) {
        return points;
    }
    const SweepGrid grid(table.plan.sweepAxes());
    const std::size_t count = std::min(grid.points(), table.result.points.size());
    for (std::size_t point = 0; point < count; ++point) {
        if (table.plan.axes.size() == 2) {
            const QString own = ParameterValue(table.plan.base, table.plan.axes[1].parameter);
            if (!SameValue(grid.value(point, 1), own)) {
                continue;
            }
        }
        points.push_back(point);
    }
    return points;
}

int VerdictRank(Verdict verdict) {
    return verdict == Verdict::Genuine ? 0 : 1;
}

} // namespace

TaskAnswer AnswerOfSeries(const CheckedSeries& table) {
    TaskAnswer answer;
    answer.item = table.item;
    answer.sources = {{table.file, table.item}};
    answer.verdict = table.verdict;
    answer.reason = table.reason;
    answer.ownVariant = table.ownVariant;
    if (table.plan.axes.empty()) {
        return answer;
    }
    answer.parameter = ParameterOption(table.plan.axes.front().parameter);
    const SweepGrid grid(table.plan.sweepAxes());
    for (const std::size_t point : AnsweringPoints(table)) {
        answer.points.push_back({KeyValue(grid.value(point, 0)), table.result.points[point].figures()});
    }
    return answer;
}

std::vector<TaskAnswer> TaskAnswers(const std::vector<CheckedSeries>& tables) {
    std::vector<TaskAnswer> answers;
    std::map<std::uint64_t, const CheckedSeries*> repeats; // by runs a point
    for (const CheckedSeries& table : tables) {
        if (table.result.points.size() == 1 && table.plan.axes.size() == 1) {
            const CheckedSeries*& kept = repeats[table.plan.runsPerPoint];
            if (!kept || VerdictRank(table.verdict) < VerdictRank(kept->verdict)) {
                kept = &table;
            }
            continue;
        }
        TaskAnswer answer = AnswerOfSeries(table);
        if (answer.points.size() > 1) {
            answers.push_back(std::move(answer));
        }
    }
    if (!repeats.empty()) {
        TaskAnswer answer;
        answer.parameter = QString::fromLatin1(RunsParameter);
        answer.verdict = Verdict::Genuine;
        answer.ownVariant = true;
        QStringList items;
        for (const auto& [runs, table] : repeats) {
            items.append(table->item);
            answer.sources.push_back({table->file, table->item});
            if (table->verdict != Verdict::Genuine && answer.verdict == Verdict::Genuine) {
                answer.verdict = table->verdict;
                answer.reason = table->item + QStringLiteral(": ") + table->reason;
            }
            answer.ownVariant = answer.ownVariant && table->ownVariant;
            answer.points.push_back({QString::number(runs), table->result.points.front().figures()});
        }
        answer.item = items.join(QStringLiteral(", "));
        answers.push_back(std::move(answer));
    }
    return answers;
}

} // namespace packetsim
