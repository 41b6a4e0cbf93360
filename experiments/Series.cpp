#include "experiments/Series.h"

#include "experiments/HeadlessWindow.h"
#include "experiments/Replication.h"
#include "experiments/SweepRunner.h"
#include "model/Model.h"
#include "model/UniformStream.h"
#include "text/AppError.h"

namespace packetsim {

SeriesResult RunSeries(const SeriesRuns& runs, const SeriesControl& control) {
    SeriesResult result;
    result.points.resize(runs.points.size());
    std::vector<ReplicationSettings> settings;
    settings.reserve(runs.points.size());
    for (const PointSetting& point : runs.points) {
        settings.push_back({point.parameters, runs.reportDate, runs.maxTicks, runs.formats, runs.keepReport});
    }
    const SweepSchedule schedule{runs.points.size(), runs.runsPerPoint, runs.firstRun, runs.seed};
    result.runsPlanned = schedule.total();
    const SweepWork<RunResult> work{[&settings, &control](const SweepTask& task) {
                                        RunResult run =
                                            RunReplication(settings[task.point], task.run, task.seed);
                                        run.point = task.point;
                                        if (control.render) {
                                            control.render(run);
                                        }
                                        return run;
                                    },
                                    [&result, &control](const SweepTask& task, RunResult&& run) {
                                        if (control.take) {
                                            control.take(run);
                                        }
                                        result.points[task.point].add(run);
                                    }};
    result.runsDone = RunSweep(schedule, work, SweepControl{control.jobs, control.cancel, control.progress});
    return result;
}

std::vector<SweepAxis> SeriesPlan::sweepAxes() const {
    std::vector<SweepAxis> sweep;
    for (const SeriesAxis& axis : axes) {
        sweep.push_back(axis.axis);
    }
    return sweep;
}

namespace {

std::vector<PointSetting> PlanPoints(const SeriesPlan& plan) {
    std::vector<std::size_t> parameters;
    for (const SeriesAxis& axis : plan.axes) {
        parameters.push_back(axis.parameter);
    }
    return GridPoints(PointSetting{plan.base, {}, {}}, SweepGrid(plan.sweepAxes()), parameters);
}

} // namespace

std::vector<ModelParameters> SeriesPlan::points() const {
    std::vector<ModelParameters> result;
    for (PointSetting& point : PlanPoints(*this)) {
        result.push_back(std::move(point.parameters));
    }
    return result;
}

SeriesRuns SeriesPlan::runs() const {
    SeriesRuns runs;
    runs.points = PlanPoints(*this);
    for (PointSetting& point : runs.points) {
        point.values = ReadValues(point.parameters, formats.decimalSeparator);
    }
    runs.runsPerPoint = runsPerPoint;
    runs.seed = seed;
    runs.reportDate = reportDate;
    runs.formats = formats;
    return runs;
}

void CheckSeriesPlan(const SeriesPlan& plan) {
    // The window's own bound words for a series too large to hold.
    const auto points = SweepGrid::pointCount(plan.sweepAxes());
    if (plan.runsPerPoint == 0 || !points || !SweepSizeProblem(*points, plan.runsPerPoint).isEmpty()) {
        Raise(ErrorKind::OutOfRange);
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

QString PointCaption(const std::vector<SweepAxis>& axes, std::size_t point) {
    const SweepGrid grid(axes);
    QStringList parts;
    for (std::size_t axis = 0; axis < axes.size(); ++axis) {
        const std::size_t parameter = ParameterOfOption(axes[axis].name).value_or(FailuresParameter);
        parts.append(ParameterCaption(parameter) + QStringLiteral(" = ") +
                     ValueCaption(parameter, grid.value(point, axis)));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace packetsim
