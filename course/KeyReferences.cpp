#include "course/KeyReferences.h"

#include "experiments/Figures.h"
#include "experiments/Series.h"

#include <algorithm>

namespace packetsim {

namespace {

bool SameParameters(const ModelParameters& a, const ModelParameters& b) {
    return a.failures == b.failures && a.texts == b.texts;
}

// A task's points as parameter sets: the variant's fields with the task's
// parameter at each value; for a task of runs, the variant's own point once.
std::vector<ModelParameters> TaskPoints(const Variant& variant, const TaskPlan& task) {
    if (!task.parameter) {
        return {variant.parameters};
    }
    std::vector<ModelParameters> points;
    for (const QString& value : task.values) {
        ModelParameters point = variant.parameters;
        SetParameterValue(point, *task.parameter, value);
        points.push_back(std::move(point));
    }
    return points;
}

std::size_t PointIndex(const std::vector<ModelParameters>& points, const ModelParameters& point) {
    const auto found = std::find_if(points.begin(), points.end(),
                                    [&point](const ModelParameters& p) { return SameParameters(p, point); });
    return static_cast<std::size_t>(found - points.begin());
}

SeriesRuns KeyRuns(const Variant& variant, const std::vector<ModelParameters>& points, std::uint64_t runs) {
    SeriesRuns series;
    for (const ModelParameters& parameters : points) {
        PointSetting point{parameters, {}, {}};
        point.values = ReadValues(parameters, u'.');
        series.points.push_back(std::move(point));
    }
    series.runsPerPoint = runs;
    series.seed = KeySeed(variant);
    series.maxTicks = MaxKeyTicks;
    return series;
}

KeyRow Row(const Variant& variant, const TaskPlan& task, const QString& value, const std::string& figure,
           const BatchSummary& summary, std::uint64_t seed) {
    const FigureSummary figures = summary.figures().at(static_cast<std::size_t>(FigureIndex(figure)));
    KeyRow row;
    row.student = variant.student.id;
    row.name = variant.student.name;
    row.group = variant.student.group;
    row.task = task.task;
    row.parameter = task.parameter ? ParameterOption(*task.parameter) : QStringLiteral("runs");
    row.value = value;
    row.figure = figure;
    row.runs = figures.count;
    row.mean = figures.mean;
    row.low = figures.ci95 ? figures.ci95->first : figures.mean;
    row.high = figures.ci95 ? figures.ci95->second : figures.mean;
    row.seed = seed;
    return row;
}

} // namespace

std::uint64_t KeySeed(const Variant& variant) {
    // SplitMix64's step and finaliser, on the stream seed marked as the key's.
    std::uint64_t z = (variant.seed ^ 0x6b65792d73656564ULL) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return z >> 11;
}

std::vector<ModelParameters> KeyPoints(const Variant& variant) {
    std::vector<ModelParameters> points;
    for (const TaskPlan& task : variant.tasks) {
        if (TaskFigures(task.task).empty()) {
            continue;
        }
        for (ModelParameters& point : TaskPoints(variant, task)) {
            if (PointIndex(points, point) == points.size()) {
                points.push_back(std::move(point));
            }
        }
    }
    return points;
}

KeyResult ComputeKey(const std::vector<Variant>& variants, std::uint64_t runs, const KeyControl& control) {
    runs = std::max<std::uint64_t>(runs, 2);
    std::vector<std::vector<ModelParameters>> points;
    std::uint64_t total = 0;
    for (const Variant& variant : variants) {
        points.push_back(KeyPoints(variant));
        total += points.back().size() * runs;
    }
    KeyResult key;
    std::uint64_t before = 0;
    for (std::size_t student = 0; student < variants.size(); ++student) {
        const Variant& variant = variants[student];
        const SeriesRuns series = KeyRuns(variant, points[student], runs);
        SeriesControl seriesControl;
        seriesControl.jobs = std::max(control.jobs, 1U);
        seriesControl.cancel = control.cancel;
        if (control.progress) {
            seriesControl.progress = [&control, before, total](std::uint64_t finished, std::uint64_t) {
                control.progress(before + finished, total);
            };
        }
        const SeriesResult result = RunSeries(series, seriesControl);
        if (!result.complete()) {
            key.complete = false;
            return key;
        }
        before += result.runsDone;
        for (const TaskPlan& task : variant.tasks) {
            if (TaskFigures(task.task).empty()) {
                continue;
            }
            const std::vector<ModelParameters> taskPoints = TaskPoints(variant, task);
            for (qsizetype k = 0; k < task.values.size(); ++k) {
                const ModelParameters& point =
                    task.parameter ? taskPoints[static_cast<std::size_t>(k)] : taskPoints.front();
                const BatchSummary& summary = result.points.at(PointIndex(points[student], point));
                for (const std::string& figure : TaskFigures(task.task)) {
                    key.rows.push_back(Row(variant, task, task.values[k], figure, summary, series.seed));
                }
            }
        }
        if (control.studentDone) {
            control.studentDone(student);
        }
    }
    return key;
}

} // namespace packetsim
