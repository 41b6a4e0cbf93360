#include "batch/BatchOptions.h"
#include "batch/Figures.h"
#include "experiments/SweepGrid.h"
#include "text/AppError.h"
#include "text/NumberText.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace packetsim {

namespace {

// A value the option cannot take; carries the message naming it.
struct BadValue {
    QString message;
};

QString OptionName(const QString& name) {
    return QStringLiteral("--") + name;
}

[[noreturn]] void Reject(const QString& option, const QString& reason) {
    throw BadValue{OptionName(option) + QStringLiteral(": ") + reason};
}

// Integer text of the window; `minimum` is 0 or 1.
std::uint32_t ReadCount(const QString& option, const QString& text, std::int64_t minimum) {
    std::int32_t value = 0;
    try {
        value = ParseIntegerText(text);
    } catch (const AppError& error) {
        Reject(option, error.message());
    }
    if (value < minimum) {
        Reject(option, QStringLiteral("%1 is out of range: the value must lie in %2..2147483647")
                           .arg(value)
                           .arg(minimum));
    }
    return static_cast<std::uint32_t>(value);
}

// Float text of the window with "." as decimal separator; a "," is taken for ".".
double ReadFloat(const QString& option, QString& text) {
    text.replace(u',', u'.');
    long double value = 0;
    try {
        value = ParseFloatText(text, u'.');
    } catch (const AppError& error) {
        Reject(option, error.message());
    }
    if (!(std::fabs(value) <= std::numeric_limits<double>::max())) {
        Reject(option, QStringLiteral("'%1' is beyond the range of a double").arg(text));
    }
    return static_cast<double>(value);
}

std::uint64_t ReadSeed(const QString& text) {
    const std::string digits = text.toStdString();
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        Reject(QStringLiteral("seed"),
               QStringLiteral("'%1' is not a decimal number from 0 to 18446744073709551615").arg(text));
    }
    return value;
}

OutputFormat ReadFormat(const QString& text) {
    for (const auto format : {OutputFormat::Text, OutputFormat::Csv, OutputFormat::Json}) {
        if (text == QLatin1String(FormatName(format))) {
            return format;
        }
    }
    Reject(QStringLiteral("format"), QStringLiteral("'%1' is not one of text, csv, json").arg(text));
}

void AddOptions(QCommandLineParser& parser) {
    for (const auto& field : ParameterSpecs()) {
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(field.option), QString(), QStringLiteral("value")));
    }
    for (const char* name : {"runs", "first-run", "seed", "jobs", "format", "max-ticks", "vary",
                             "summary-file", "manifest-file", "chart", "chart-file"}) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    parser.addOption(QCommandLineOption(QStringLiteral("no-failures")));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), QStringLiteral("version")}));
}

void ReadParameters(const QCommandLineParser& parser, BatchOptions& options) {
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        const auto& field = ParameterSpecs()[i];
        const QString option = QString::fromLatin1(field.option);
        QString& text = options.parameters.texts[i];
        if (parser.isSet(option)) {
            text = parser.value(option);
        }
        options.values[i] =
            field.kind == ParameterKind::Float ? ReadFloat(option, text) : ReadCount(option, text, 0);
    }
    options.parameters.failures = !parser.isSet(QStringLiteral("no-failures"));
}

void ReadBatchSettings(const QCommandLineParser& parser, BatchOptions& options) {
    const auto valueOf = [&parser](const char* name) { return parser.value(QString::fromLatin1(name)); };
    const auto isSet = [&parser](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    if (isSet("runs")) {
        options.runs = ReadCount(QStringLiteral("runs"), valueOf("runs"), 1);
    }
    if (isSet("first-run")) {
        options.firstRun = ReadCount(QStringLiteral("first-run"), valueOf("first-run"), 0);
    }
    if (isSet("seed")) {
        options.seed = ReadSeed(valueOf("seed"));
    }
    if (isSet("jobs")) {
        options.jobs = ReadCount(QStringLiteral("jobs"), valueOf("jobs"), 1);
    }
    if (isSet("format")) {
        options.format = ReadFormat(valueOf("format"));
    }
    if (isSet("max-ticks")) {
        options.maxTicks = ReadCount(QStringLiteral("max-ticks"), valueOf("max-ticks"), 0);
    }
    options.summaryFile = valueOf("summary-file");
    options.manifestFile = valueOf("manifest-file");
}

// The values of an axis as the model reads them: each by its field's rules.
std::vector<double> ReadAxisValues(SweepAxis& axis, std::size_t parameter) {
    const QString option = QStringLiteral("vary ") + axis.name;
    std::vector<double> values;
    for (QString& text : axis.values) {
        if (parameter == ParameterCount) {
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

// The index in ParameterSpecs() of a --vary name; ParameterCount for "failures".
std::size_t AxisParameter(const QCommandLineParser& parser, const QString& name) {
    if (name == QLatin1String("failures")) {
        if (parser.isSet(QStringLiteral("no-failures"))) {
            Reject(QStringLiteral("vary"), QStringLiteral("failures is varied and --no-failures given too"));
        }
        return ParameterCount;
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

QString PointLabel(const std::vector<SweepAxis>& axes, const std::vector<std::size_t>& at) {
    QStringList parts;
    for (std::size_t axis = 0; axis < axes.size(); ++axis) {
        parts.append(axes[axis].name + u'=' + axes[axis].values[static_cast<qsizetype>(at[axis])]);
    }
    return parts.join(QStringLiteral(", "));
}

void MakePoints(const SweepGrid& grid, const std::vector<std::size_t>& parameters,
                const std::vector<std::vector<double>>& values, BatchOptions& options) {
    PointSetting base{options.parameters, options.values, {}};
    options.points.reserve(grid.points());
    for (std::size_t point = 0; point < grid.points(); ++point) {
        PointSetting setting = base;
        const auto at = grid.coordinates(point);
        for (std::size_t axis = 0; axis < parameters.size(); ++axis) {
            const double value = values[axis][at[axis]];
            if (parameters[axis] == ParameterCount) {
                setting.parameters.failures = value != 0;
                continue;
            }
            setting.parameters.texts[parameters[axis]] =
                grid.axes()[axis].values[static_cast<qsizetype>(at[axis])];
            setting.values[parameters[axis]] = value;
        }
        setting.label = PointLabel(grid.axes(), at);
        options.points.push_back(std::move(setting));
    }
}

void ReadSweep(const QCommandLineParser& parser, BatchOptions& options) {
    std::vector<std::size_t> parameters;
    std::vector<std::vector<double>> values;
    for (const QString& text : parser.values(QStringLiteral("vary"))) {
        SweepAxis axis;
        try {
            axis = ParseSweepAxis(text, MaxAxisValues);
        } catch (const SweepTextError& error) {
            Reject(QStringLiteral("vary"), error.reason);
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
    } catch (const SweepTextError& error) {
        Reject(QStringLiteral("vary"), error.reason);
    }
    if (const QString problem = SweepSizeProblem(grid.points(), options.runs); !problem.isEmpty()) {
        throw BadValue{QStringLiteral("the sweep is too large: ") + problem};
    }
    MakePoints(grid, parameters, values, options);
}

void ReadChart(const QCommandLineParser& parser, BatchOptions& options) {
    const bool chart = parser.isSet(QStringLiteral("chart"));
    options.chartFile = parser.value(QStringLiteral("chart-file"));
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
    if (options.vary.empty() &&
        options.runs > maxHistogramValues / static_cast<std::uint64_t>(options.chartFigures.size())) {
        Reject(QStringLiteral("chart"),
               QStringLiteral("a histogram keeps every run's value: %1 runs x %2 figures is more than %3")
                   .arg(options.runs)
                   .arg(options.chartFigures.size())
                   .arg(maxHistogramValues));
    }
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

CommandLine Failure(const QString& message) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = message;
    return result;
}

CommandLine ParseMergeLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("summary-file"), QString(), QStringLiteral("file")));
    if (!parser.parse(arguments)) {
        return Failure(QStringLiteral("merge: ") + parser.errorText());
    }
    CommandLine result;
    result.action = CommandLine::Action::Merge;
    result.options.summaryFile = parser.value(QStringLiteral("summary-file"));
    result.mergeFiles = parser.positionalArguments();
    if (result.mergeFiles.isEmpty()) {
        return Failure(QStringLiteral("merge: no runs tables to merge"));
    }
    return result;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    if (arguments.size() > 1 && arguments[1] == QLatin1String("merge")) {
        return ParseMergeLine(arguments.mid(0, 1) + arguments.mid(2));
    }
    QCommandLineParser parser;
    AddOptions(parser);
    if (!parser.parse(arguments)) {
        return Failure(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Failure(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    }
    CommandLine result;
    // The same precedence as QCommandLineParser::process() in the window program.
    if (parser.isSet(QStringLiteral("version"))) {
        result.action = CommandLine::Action::Version;
        return result;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        result.action = CommandLine::Action::Help;
        return result;
    }
    try {
        ReadParameters(parser, result.options);
        ReadBatchSettings(parser, result.options);
        ReadSweep(parser, result.options);
        ReadChart(parser, result.options);
    } catch (const BadValue& bad) {
        return Failure(bad.message);
    }
    return result;
}

const char* FormatName(OutputFormat format) {
    switch (format) {
    case OutputFormat::Csv:
        return "csv";
    case OutputFormat::Json:
        return "json";
    case OutputFormat::Text:
        break;
    }
    return "text";
}

} // namespace packetsim
