#include "experiments/Series.h"

#include "experiments/Replication.h"
#include "experiments/SweepRunner.h"
#include "model/Model.h"
#include "text/AppError.h"

#include <algorithm>
#include <numeric>

namespace packetsim {

namespace {

// Runs `count` runs from `firstRun` on at each of `points` (indices into the
// series' points), and hands each to `consume` in the series' order, its
// point set; returns the runs consumed.
std::uint64_t RunRound(const std::vector<ReplicationSettings>& settings, const SeriesRuns& runs,
                       const std::vector<std::size_t>& points, std::uint64_t firstRun, std::uint64_t count,
                       const SeriesControl& control, const SweepControl& sweep,
                       const std::function<void(RunResult&&)>& consume) {
    const SweepSchedule schedule{points.size(), count, firstRun, runs.seed};
    const SweepWork<RunResult> work{
        [&settings, &points, &control](const SweepTask& task) {
            const std::size_t point = points[task.point];
            RunResult run = RunReplication(settings[point], task.run, task.seed);
            run.point = point;
            if (control.render) {
                control.render(run);
            }
            return run;
        },
        [&consume](const SweepTask&, RunResult&& run) { consume(std::move(run)); }};
    return RunSweep(schedule, work, sweep);
}

std::vector<ReplicationSettings> Settings(const SeriesRuns& runs) {
    std::vector<ReplicationSettings> settings;
    settings.reserve(runs.points.size());
    for (const PointSetting& point : runs.points) {
        settings.push_back({point.parameters, runs.reportDate, runs.maxTicks, runs.formats, runs.keepReport,
                            runs.separateStreams});
    }
    return settings;
}

SeriesResult RunFixedCount(const SeriesRuns& runs, const SeriesControl& control) {
    SeriesResult result;
    result.points.resize(runs.points.size());
    const auto settings = Settings(runs);
    std::vector<std::size_t> points(runs.points.size());
    std::iota(points.begin(), points.end(), std::size_t{0});
    result.runsPlanned = points.size() * runs.runsPerPoint;
    result.runsDone = RunRound(settings, runs, points, runs.firstRun, runs.runsPerPoint, control,
                               SweepControl{control.jobs, control.cancel, control.progress},
                               [&result, &control](RunResult&& run) {
                                   if (control.take) {
                                       control.take(run);
                                   }
                                   result.points[run.point].add(run);
                               });
    return result;
}

// The rule is checked after every run of a point, in run order, so where a
// point stops does not depend on how the runs were parcelled out to the
// threads: they go in rounds of all the points still running, each round half
// as many runs again as were done, and the runs a point did past its stop are
// dropped unseen.
SeriesResult RunUntilPrecision(const SeriesRuns& runs, const PrecisionGoal& goal,
                               const SeriesControl& control) {
    SeriesResult result;
    result.points.resize(runs.points.size());
    result.precision.resize(runs.points.size());
    const auto settings = Settings(runs);
    const std::uint64_t least = std::max<std::uint64_t>(runs.runsPerPoint, 2);
    const std::uint64_t most = std::max(goal.maxRuns, least);
    std::vector<bool> stopped(runs.points.size(), false);
    const auto take = [&](RunResult&& run) {
        const std::size_t point = run.point;
        if (stopped[point]) {
            return;
        }
        if (control.take) {
            control.take(run);
        }
        BatchSummary& summary = result.points[point];
        summary.add(run);
        ++result.runsDone;
        PointPrecision& precision = result.precision[point];
        const FigureSummary figure = summary.figures().at(goal.figure);
        precision.runs = summary.runs();
        precision.relative = RelativeHalfWidth(figure);
        precision.reached = PrecisionReached(figure, goal);
        stopped[point] = precision.runs >= most || (precision.runs >= least && precision.reached);
    };
    std::uint64_t done = 0; // runs of each point still running
    const auto cancelled = [&control] { return control.cancel && control.cancel->load(); };
    while (!cancelled()) {
        std::vector<std::size_t> points;
        for (std::size_t point = 0; point < stopped.size(); ++point) {
            if (!stopped[point]) {
                points.push_back(point);
            }
        }
        if (points.empty()) {
            break;
        }
        const std::uint64_t count = std::min(most - done, std::max(least - std::min(least, done), done / 2));
        const std::uint64_t before = result.runsDone;
        const std::uint64_t bound = before + points.size() * (most - done);
        const auto progress = [&control, before, bound](std::uint64_t finished, std::uint64_t) {
            if (control.progress) {
                control.progress(before + finished, bound);
            }
        };
        const std::uint64_t consumed = RunRound(settings, runs, points, done, count, control,
                                                SweepControl{control.jobs, control.cancel, progress}, take);
        if (consumed < points.size() * count) {
            break;
        }
        done += count;
    }
    result.runsPlanned = result.runsDone;
    if (cancelled()) {
        for (std::size_t point = 0; point < stopped.size(); ++point) {
            if (!stopped[point]) {
                result.runsPlanned += most - result.precision[point].runs;
            }
        }
    }
    return result;
}

} // namespace

SeriesResult RunSeries(const SeriesRuns& runs, const SeriesControl& control) {
    return runs.precision ? RunUntilPrecision(runs, *runs.precision, control) : RunFixedCount(runs, control);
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
    runs.precision = precision;
    runs.seed = seed;
    runs.reportDate = reportDate;
    runs.formats = formats;
    runs.separateStreams = separateStreams;
    return runs;
}

unsigned JobsBeside(unsigned cores) {
    return cores > 1 ? cores - 1 : 1;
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
