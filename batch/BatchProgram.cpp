#include "batch/BatchProgram.h"

#include "batch/BatchOptions.h"
#include "batch/ChartOutput.h"
#include "batch/CheckCommand.h"
#include "batch/MergeRuns.h"
#include "batch/OutputWriter.h"
#include "batch/ProgressBar.h"
#include "batch/TraceOutput.h"
#include "batch/VariantsCommand.h"
#include "experiments/PairedTable.h"
#include "experiments/RunStore.h"
#include "experiments/Series.h"
#include "text/AppError.h"

#include <QFile>

#include <memory>
#include <optional>

namespace packetsim {

namespace {

int ReportBadOption(const QString& message, std::ostream& err) {
    err << "packetsim-batch: " << message.toStdString() << "\n"
        << "Try 'packetsim-batch --help' for more information.\n";
    return ExitBadOption;
}

// The summary and manifest files are opened before the first run, so that a
// path that cannot be written costs no runs.
std::unique_ptr<QFile> OpenOutput(const QString& path, QString& problem) {
    // Null means that no file was asked for. After a failed open the returned file is not null, so
    // the caller must look at the problem text and not at the pointer.
    if (path.isEmpty()) {
        return nullptr;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        problem = QStringLiteral("cannot write '%1': %2").arg(path, file->errorString());
    }
    return file;
}

struct SweepOutcome {
    std::optional<SeriesView> view;
    SummaryTable table;
    std::uint64_t runsDone = 0;
    ChartRuns chartRuns;
    // For --compare-file only: the runs, in memory up to a cap and then in a
    // temporary file, so a batch of any length holds no more.
    std::optional<RunStore> store;
};

SweepOutcome RunPoints(const BatchOptions& options, std::uint64_t seed, const LocaleFormats& formats,
                       const OutputWriter& writer, std::ostream& out, const BatchEnvironment& environment) {
    const SeriesRuns runs{options.points,         options.runs,
                          options.firstRun,       seed,
                          environment.batchStart, formats,
                          options.maxTicks,       options.format == OutputFormat::Text,
                          options.precision,      options.separateStreams};
    SweepOutcome outcome;
    outcome.chartRuns = ChartRuns(options.chartFigures, options.vary.empty());
    if (!options.compareFile.isEmpty()) {
        outcome.store.emplace();
    }
    std::optional<ProgressBar> bar;
    if (environment.progress) {
        bar.emplace(*environment.progress, options.points.size() * options.mostRuns());
    }
    SeriesControl control;
    control.jobs = options.jobs != 0 ? options.jobs : environment.cores;
    control.cancel = environment.interrupt;
    if (bar) {
        control.progress = [&](std::uint64_t finished, std::uint64_t) {
            out.flush();
            bar->update(finished);
        };
    }
    control.render = [&writer](RunResult& result) { result.rendered = writer.run(result); };
    control.take = [&](const RunResult& result) {
        if (bar && environment.outputIsTerminal) {
            bar->erase();
        }
        out << result.rendered;
        outcome.chartRuns.add(result);
        if (outcome.store) {
            outcome.store->add(result);
        }
    };
    outcome.view.emplace(options.vary, runs, RunSeries(runs, control));
    outcome.table = outcome.view->table(options.theory ? WithTheory::Yes : WithTheory::No);
    outcome.runsDone = outcome.view->result().runsDone;
    if (bar) {
        bar->erase();
    }
    return outcome;
}

int Run(const BatchOptions& options, std::ostream& out, std::ostream& err,
        const BatchEnvironment& environment) {
    LocaleFormats formats = environment.formats;
    formats.decimalSeparator = u'.';

    QString problem;
    auto summaryFile = OpenOutput(options.summaryFile, problem);
    auto manifestFile = OpenOutput(options.manifestFile, problem);
    auto compareFile = OpenOutput(options.compareFile, problem);
    auto traceFile = OpenOutput(options.traceFile, problem);
    if (!problem.isEmpty()) {
        return ReportBadOption(problem, err);
    }
    const std::uint64_t seed = options.seed.value_or(environment.clockSeed);
    if (!options.seed) {
        err << "packetsim-batch: seed " << seed << " (from the clock)\n";
    }
    const BatchContext context{options, seed};
    const auto writer = MakeWriter(options.format, PointColumns::of(options.points));
    out << writer->header(context);
    std::optional<SweepOutcome> ran;
    try {
        ran.emplace(RunPoints(options, seed, formats, *writer, out, environment));
    } catch (const AppError& error) {
        // The runs kept for --compare-file could not be written (a full disk):
        // the runs printed so far stand, the comparison cannot be made.
        out.flush();
        err << "packetsim-batch: " << error.message().toStdString() << "\n";
        return ExitRunFailed;
    }
    const SweepOutcome& outcome = *ran;
    const std::string summary = writer->summary(outcome.table);
    if (summaryFile) {
        summaryFile->write(summary.data(), static_cast<qint64>(summary.size()));
    } else if (options.format == OutputFormat::Text) {
        out << summary;
    }
    if (compareFile) {
        const std::string table = PairedCsv(options.points, *outcome.store, options.reference);
        compareFile->write(table.data(), static_cast<qint64>(table.size()));
    }
    if (manifestFile) {
        const std::string manifest = ManifestJson(context, outcome.runsDone, outcome.table.interrupted);
        manifestFile->write(manifest.data(), static_cast<qint64>(manifest.size()));
    }
    if (traceFile) {
        try {
            const QByteArray trace = RunTrace(options, seed, environment.batchStart, formats).toUtf8();
            traceFile->write(trace);
        } catch (const AppError& error) {
            out.flush();
            err << "packetsim-batch: --trace: " << error.message().toStdString() << "\n";
            return ExitRunFailed;
        }
    }
    out.flush();
    if (!options.chartFile.isEmpty()) {
        if (const QString failure = DrawChart(options, *outcome.view, outcome.chartRuns, formats);
            !failure.isEmpty()) {
            err << "packetsim-batch: " << failure.toStdString() << "\n";
            return ExitRunFailed;
        }
    }
    if (outcome.table.interrupted) {
        err << "packetsim-batch: interrupted after " << outcome.runsDone << " of "
            << options.points.size() * options.mostRuns() << " runs\n";
        return ExitInterrupted;
    }
    for (const auto& row : outcome.table.rows) {
        if (row.summary.failed() != 0) {
            return ExitRunFailed;
        }
    }
    return ExitOk;
}

} // namespace

int RunBatchProgram(const QStringList& arguments, std::ostream& out, std::ostream& err,
                    const BatchEnvironment& environment) {
    if (arguments.size() > 1 && arguments[1] == QLatin1String("variants")) {
        return RunVariantsCommand(arguments.mid(0, 1) + arguments.mid(2), out, err, environment);
    }
    if (arguments.size() > 1 && arguments[1] == QLatin1String("check")) {
        return RunCheckCommand(arguments.mid(0, 1) + arguments.mid(2), out, err);
    }
    const CommandLine commandLine = ParseCommandLine(arguments);
    switch (commandLine.action) {
    case CommandLine::Action::Error:
        return ReportBadOption(commandLine.error, err);
    case CommandLine::Action::Help:
        out << HelpText().toStdString();
        return ExitOk;
    case CommandLine::Action::Version:
        out << VersionText().toStdString();
        return ExitOk;
    case CommandLine::Action::Merge:
        return MergeRunTables(commandLine.mergeFiles, commandLine.options.summaryFile, out, err);
    case CommandLine::Action::Run:
        break;
    }
    return Run(commandLine.options, out, err, environment);
}

} // namespace packetsim
