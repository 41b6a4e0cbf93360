#include "batch/OptionValues.h"
#include "experiments/Figures.h"
#include "experiments/SweepGrid.h"
#include "text/AppError.h"

#include <algorithm>

namespace packetsim {

namespace {

// The values of an axis as the model reads them: each by its field's rules.
std::vector<double> ReadAxisValues(SweepAxis& axis, std::size_t parameter) {
    const QString option = QStringLiteral("vary ") + axis.name;
    std::vector<double> values;
    for (QString& text : axis.values) {
        if (parameter == FailuresParameter) {
            if (text != QLatin1String("on") && text != QLatin1String("off")) {
                Reject(option, QStringLiteral("'%1' is neither on nor off").arg(text));
            }
            values.push_back(text == QLatin1String("on") ? 1 : 0);
        } else if (ParameterSpecs()[parameter].kind == ParameterKind::Float) {
            values.push_back(ReadFloat(option, text));
        } else {
            values.push_back(ReadCount(option, text, 0));
        }
    }
    return values;
}

// The index in ParameterSpecs() of a --vary name; FailuresParameter for "failures".
std::size_t AxisParameter(const QCommandLineParser& parser, const QString& name) {
    if (name == ParameterOption(FailuresParameter)) {
        if (parser.isSet(QStringLiteral("no-failures"))) {
            Reject(QStringLiteral("vary"), QStringLiteral("failures is varied and --no-failures given too"));
        }
        return FailuresParameter;
    }
    QStringList names;
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        const QString option = QString::fromLatin1(ParameterSpecs()[i].option);
        if (name == option) {
            if (parser.isSet(option)) {
                Reject(QStringLiteral("vary"),
                       QStringLiteral("%1 is varied and given as --%1 too").arg(option));
            }
            return i;
        }
        names.append(option);
    }
    Reject(QStringLiteral("vary"), QStringLiteral("'%1' is not a parameter; the names are %2 and failures")
                                       .arg(name, names.join(QStringLiteral(", "))));
}

void MakePoints(const SweepGrid& grid, const std::vector<std::size_t>& parameters,
                const std::vector<std::vector<double>>& values, BatchOptions& options) {
    options.points = GridPoints({options.parameters, options.values, {}}, grid, parameters);
    for (std::size_t point = 0; point < grid.points(); ++point) {
        const auto at = grid.coordinates(point);
        for (std::size_t axis = 0; axis < parameters.size(); ++axis) {
            if (parameters[axis] != FailuresParameter) {
                options.points[point].values[parameters[axis]] = values[axis][at[axis]];
            }
        }
    }
}

} // namespace

void ReadSweep(const QCommandLineParser& parser, BatchOptions& options) {
    std::vector<std::size_t> parameters;
    std::vector<std::vector<double>> values;
    for (const QString& text : parser.values(QStringLiteral("vary"))) {
        SweepAxis axis;
        try {
            axis = ParseSweepAxis(text, MaxAxisValues);
        } catch (const AppError& error) {
            Reject(QStringLiteral("vary"), error.message());
        }
        const std::size_t parameter = AxisParameter(parser, axis.name);
        if (std::find(parameters.begin(), parameters.end(), parameter) != parameters.end()) {
            Reject(QStringLiteral("vary"), QStringLiteral("%1 is varied twice").arg(axis.name));
        }
        parameters.push_back(parameter);
        values.push_back(ReadAxisValues(axis, parameter));
        options.vary.push_back(std::move(axis));
    }
    SweepGrid grid;
    try {
        grid = SweepGrid(options.vary);
    } catch (const AppError& error) {
        Reject(QStringLiteral("vary"), error.message());
    }
    if (const QString problem = SweepSizeProblem(grid.points(), options.mostRuns()); !problem.isEmpty()) {
        throw AppError(ErrorKind::OptionRejected, QStringLiteral("the sweep is too large: ") + problem);
    }
    MakePoints(grid, parameters, values, options);
}

void ReadChart(const QCommandLineParser& parser, BatchOptions& options) {
    const bool chart = parser.isSet(QStringLiteral("chart"));
    options.chartFile = parser.value(QStringLiteral("chart-file"));
    // Either option without its partner is an error, reported under the one that was given.
    if (chart != parser.isSet(QStringLiteral("chart-file"))) {
        Reject(chart ? QStringLiteral("chart") : QStringLiteral("chart-file"),
               QStringLiteral("--chart and --chart-file go together"));
    }
    if (!chart) {
        return;
    }
    if (!options.chartFile.endsWith(QLatin1String(".svg")) &&
        !options.chartFile.endsWith(QLatin1String(".png"))) {
        Reject(QStringLiteral("chart-file"),
               QStringLiteral("'%1' ends neither in .svg nor in .png").arg(options.chartFile));
    }
    // Splitting yields at least one entry even for an empty value, so once the loop has passed,
    // chartFigures is not empty and the division below has a nonzero divisor.
    for (const QString& name : parser.value(QStringLiteral("chart")).split(u',')) {
        if (FigureIndex(name.toStdString()) < 0) {
            Reject(
                QStringLiteral("chart"),
                QStringLiteral("'%1' is not a figure; the figures are the columns of --format csv, such as "
                               "reservePercent, meanQueueA, meanQueueB, t4.mean")
                    .arg(name));
        }
        options.chartFigures.append(name);
    }
    // A histogram keeps each run's value of each figure until the end.
    constexpr std::uint64_t maxHistogramValues = 50'000'000;
    // Dividing the limit rather than multiplying runs by figures avoids overflow for huge run
    // counts. With two figures, up to 25,000,000 runs pass.
    if (options.vary.empty() &&
        options.runs > maxHistogramValues / static_cast<std::uint64_t>(options.chartFigures.size())) {
        Reject(QStringLiteral("chart"),
               QStringLiteral("a histogram keeps every run's value: %1 runs x %2 figures is more than %3")
                   .arg(options.runs)
                   .arg(options.chartFigures.size())
                   .arg(maxHistogramValues));
    }
    // Failures has no numeric scale, so it can't be the only axis. Varied next to capacityP it is
    // accepted, as one axis is then a number.
    if (options.vary.size() > 2 || (!options.vary.empty() && options.vary.size() == 1 &&
                                    options.vary[0].name == QLatin1String("failures"))) {
        Reject(QStringLiteral("chart"),
               QStringLiteral("a chart takes nothing varied (a histogram), or one or two "
                              "varied parameters, one of them a number"));
    }
    if (options.vary.size() == 2 && options.vary[0].name == QLatin1String("failures") &&
        options.vary[1].name == QLatin1String("failures")) {
        Reject(QStringLiteral("chart"), QStringLiteral("nothing to draw against"));
    }
}

} // namespace packetsim
