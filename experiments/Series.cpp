#include "experiments/Series.h"

#include "experiments/HeadlessWindow.h"
#include "experiments/Replication.h"
#include "experiments/SweepRunner.h"
#include "model/Model.h"
#include "model/UniformStream.h"
#include "text/AppError.h"

namespace packetsim {

SeriesAxis ReadSeriesAxis(std::size_t parameter, const QString& values) {
    if (parameter == FailuresParameter) {
        // A check box has two states; the series compares them both.
        return {parameter, {QStringLiteral("failures"), {QStringLiteral("on"), QStringLiteral("off")}}};
    }
    const ParameterSpec& field = ParameterSpecs().at(parameter);
    const QString name = QString::fromLatin1(field.option);
    try {
        return {parameter, ParseSweepAxis(name + u'=' + values.trimmed(), MaxAxisValues)};
    } catch (const AppError&) {
        // The window's own words for a text it cannot read as a number.
        RaiseTextRejected(field.kind == ParameterKind::Float ? ErrorKind::FloatTextRejected
                                                             : ErrorKind::IntegerTextRejected,
                          values.trimmed());
    }
}

SweepGrid SeriesPlan::grid() const {
    std::vector<SweepAxis> sweep;
    for (const SeriesAxis& axis : axes) {
        sweep.push_back(axis.axis);
    }
    try {
        return SweepGrid(std::move(sweep));
    } catch (const AppError&) {
        throw AppError(ErrorKind::OutOfRange, FixedMessage(ErrorKind::OutOfRange));
    }
}

std::vector<ModelParameters> SeriesPlan::points() const {
    const SweepGrid sweep = grid();
    std::vector<ModelParameters> result;
    result.reserve(sweep.points());
    for (std::size_t point = 0; point < sweep.points(); ++point) {
        ModelParameters parameters = base;
        for (std::size_t axis = 0; axis < axes.size(); ++axis) {
            const QString& value = sweep.value(point, axis);
            if (axes[axis].parameter == FailuresParameter) {
                parameters.failures = value == QLatin1String("on");
            } else {
                parameters.texts.at(axes[axis].parameter) = value;
            }
        }
        result.push_back(std::move(parameters));
    }
    return result;
}

QString SeriesValueText(std::size_t parameter, const QString& value) {
    if (parameter == FailuresParameter) {
        return value == QLatin1String("on") ? QStringLiteral("есть") : QStringLiteral("нет");
    }
    return value;
}

QString SeriesPlan::pointLabel(std::size_t point) const {
    const SweepGrid sweep = grid();
    QStringList parts;
    for (std::size_t axis = 0; axis < axes.size(); ++axis) {
        const std::size_t parameter = axes[axis].parameter;
        const QString name = parameter == FailuresParameter
                                 ? QStringLiteral("Сбои")
                                 : QString::fromUtf8(ParameterSpecs().at(parameter).windowLabel);
        parts.append(name + QStringLiteral(" = ") + SeriesValueText(parameter, sweep.value(point, axis)));
    }
    return parts.join(QStringLiteral(", "));
}

void CheckSeriesPlan(const SeriesPlan& plan) {
    if (plan.runsPerPoint == 0 || !SweepSizeProblem(plan.grid().points(), plan.runsPerPoint).isEmpty()) {
        throw AppError(ErrorKind::OutOfRange, FixedMessage(ErrorKind::OutOfRange));
    }
    for (const ModelParameters& parameters : plan.points()) {
        // StartRun reads every field as the window's Start does; its draws
        // come from a stream of its own, not the process stream.
        ModelState state;
        UniformStream stream(plan.seed);
        HeadlessWindow window(parameters, state, plan.reportDate, plan.formats);
        StartRun(state, stream, window);
    }
}

SeriesResult RunSeries(const SeriesPlan& plan, const SeriesControl& control) {
    const std::vector<ModelParameters> points = plan.points();
    SeriesResult result;
    result.points.resize(points.size());
    std::vector<ReplicationSettings> settings;
    settings.reserve(points.size());
    for (const ModelParameters& parameters : points) {
        settings.push_back(
            {parameters, plan.reportDate, 0, plan.formats, false}); // the summary needs the figures only
    }
    const SweepSchedule schedule{points.size(), plan.runsPerPoint, 0, plan.seed};
    result.runsPlanned = schedule.total();
    const SweepWork<RunResult> work{
        [&settings](const SweepTask& task) {
            RunResult run = RunReplication(settings[task.point], task.run, task.seed);
            run.point = task.point;
            return run;
        },
        [&result](const SweepTask& task, RunResult&& run) { result.points[task.point].add(run); }};
    result.runsDone = RunSweep(schedule, work, SweepControl{control.jobs, control.cancel, control.progress});
    return result;
}

} // namespace packetsim
