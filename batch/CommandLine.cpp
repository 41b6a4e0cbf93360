#include "batch/BatchOptions.h"
#include "batch/OptionValues.h"
#include "experiments/Figures.h"
#include "text/AppError.h"
#include "text/SeedText.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <string>

namespace packetsim {

namespace {

// "FIGURE=X%": the figure by its runs-table name, X in percent of its mean.
PrecisionGoal ReadPrecision(const QString& text) {
    const QString name = text.section(u'=', 0, 0);
    const int figure = FigureIndex(name.toStdString());
    if (!text.contains(u'=') || figure < 0) {
        Reject(QStringLiteral("precision"),
               QStringLiteral("'%1' is not FIGURE=X% with FIGURE a column name of the runs table").arg(text));
    }
    QString share = text.section(u'=', 1).trimmed();
    if (share.endsWith(u'%')) {
        share.chop(1);
    }
    bool ok = false;
    const double percent = share.trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || !(percent > 0) || percent > 100) {
        Reject(QStringLiteral("precision"),
               QStringLiteral("'%1' is not a share above 0 and at most 100 %").arg(text.section(u'=', 1)));
    }
    return {static_cast<std::size_t>(figure), percent / 100, DefaultMaxRuns};
}

void ReadPrecisionSettings(const QCommandLineParser& parser, BatchOptions& options) {
    const auto isSet = [&parser](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    if (!isSet("precision")) {
        if (isSet("max-runs")) {
            Reject(QStringLiteral("max-runs"), QStringLiteral("needs --precision"));
        }
        return;
    }
    if (isSet("first-run")) {
        // A point runs on until its rule stops it: no shard knows where that is.
        Reject(QStringLiteral("first-run"), QStringLiteral("cannot be used with --precision"));
    }
    options.precision = ReadPrecision(parser.value(QStringLiteral("precision")));
    if (!isSet("runs")) {
        options.runs = DefaultLeastRuns;
    }
    if (isSet("max-runs")) {
        options.precision->maxRuns =
            ReadCount(QStringLiteral("max-runs"), parser.value(QStringLiteral("max-runs")), 2);
    }
    if (options.precision->maxRuns < options.runs) {
        Reject(QStringLiteral("max-runs"), QStringLiteral("%1 is below --runs %2, the least runs of a point")
                                               .arg(options.precision->maxRuns)
                                               .arg(options.runs));
    }
}

OutputFormat ReadFormat(const QString& text) {
    for (const auto format : {OutputFormat::Text, OutputFormat::Csv, OutputFormat::Json}) {
        // Compares with FormatName, so each spelling is kept in one place; the match is
        // case-sensitive.
        if (text == QLatin1String(FormatName(format))) {
            return format;
        }
    }
    Reject(QStringLiteral("format"), QStringLiteral("'%1' is not one of text, csv, json").arg(text));
}

bool ReadStreams(const QString& text) {
    if (text == QLatin1String("single")) {
        return false;
    }
    if (text == QLatin1String("separate")) {
        return true;
    }
    Reject(QStringLiteral("streams"), QStringLiteral("'%1' is not one of single, separate").arg(text));
}

void AddOptions(QCommandLineParser& parser) {
    for (const auto& field : ParameterSpecs()) {
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(field.option), QString(), QStringLiteral("value")));
    }
    for (const char* name :
         {"runs", "first-run", "seed", "jobs", "format", "max-ticks", "vary", "summary-file", "manifest-file",
          "chart", "chart-file", "compare-file", "reference", "precision", "max-runs", "trace", "streams"}) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    parser.addOption(QCommandLineOption(QStringLiteral("no-failures")));
    parser.addOption(QCommandLineOption(QStringLiteral("theory")));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), QStringLiteral("version")}));
}

void ReadParameters(const QCommandLineParser& parser, BatchOptions& options) {
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        const auto& field = ParameterSpecs()[i];
        const QString option = QString::fromLatin1(field.option);
        // A reference into the parameters: a given option replaces the default text, and the
        // resulting text, default or not, goes through the same check to give the model's value.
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
        try {
            options.seed = ReadSeed(valueOf("seed"));
        } catch (const AppError& error) {
            Reject(QStringLiteral("seed"), error.message());
        }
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
    if (isSet("streams")) {
        options.separateStreams = ReadStreams(valueOf("streams"));
    }
    options.summaryFile = valueOf("summary-file");
    options.manifestFile = valueOf("manifest-file");
    options.theory = isSet("theory");
}

// After the sweep: a trace is of one run.
void ReadTrace(const QCommandLineParser& parser, BatchOptions& options) {
    if (!parser.isSet(QStringLiteral("trace"))) {
        return;
    }
    options.traceFile = parser.value(QStringLiteral("trace"));
    if (options.traceFile.isEmpty()) {
        Reject(QStringLiteral("trace"), QStringLiteral("needs a file name"));
    }
    if (options.points.size() > 1 || options.runs != 1 || options.precision) {
        Reject(QStringLiteral("trace"), QStringLiteral("--trace is for a single run: no --vary, --runs 1, "
                                                       "no --precision"));
    }
    if (options.separateStreams) {
        Reject(QStringLiteral("trace"), QStringLiteral("--trace follows the run on the one stream: no "
                                                       "--streams separate"));
    }
}

// After the sweep: the reference is one of its points.
void ReadComparison(const QCommandLineParser& parser, BatchOptions& options) {
    options.compareFile = parser.value(QStringLiteral("compare-file"));
    const bool compare = parser.isSet(QStringLiteral("compare-file"));
    if (compare && options.points.size() < 2) {
        Reject(QStringLiteral("compare-file"), QStringLiteral("needs two points or more (--vary)"));
    }
    if (parser.isSet(QStringLiteral("reference"))) {
        if (!compare) {
            Reject(QStringLiteral("reference"), QStringLiteral("--reference needs --compare-file"));
        }
        const std::uint64_t point =
            ReadCount(QStringLiteral("reference"), parser.value(QStringLiteral("reference")), 1);
        if (point > options.points.size()) {
            Reject(QStringLiteral("reference"),
                   QStringLiteral("there are %1 points, numbered from 1").arg(options.points.size()));
        }
        options.reference = static_cast<std::size_t>(point - 1);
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
        ReadPrecisionSettings(parser, result.options);
        ReadSweep(parser, result.options);
        ReadChart(parser, result.options);
        ReadComparison(parser, result.options);
        ReadTrace(parser, result.options);
    } catch (const AppError& bad) {
        return Failure(bad.message());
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
