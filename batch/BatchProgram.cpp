#include "batch/BatchProgram.h"

#include "batch/BatchOptions.h"
#include "batch/BatchRunner.h"
#include "batch/OutputWriter.h"
#include "batch/ProgressBar.h"
#include "batch/SummaryStatistics.h"

#include <optional>

namespace packetsim {

namespace {

int ReportBadOption(const QString& message, std::ostream& err) {
    err << "packetsim-batch: " << message.toStdString() << "\n"
        << "Try 'packetsim-batch --help' for more information.\n";
    return ExitBadOption;
}

int Run(const BatchOptions& options, std::ostream& out, std::ostream& err,
        const BatchEnvironment& environment) {
    LocaleFormats formats = environment.formats;
    formats.decimalSeparator = u'.';

    const std::uint64_t seed = options.seed.value_or(environment.clockSeed);
    if (!options.seed) {
        err << "packetsim-batch: seed " << seed << " (from the clock)\n";
    }
    const BatchContext context{options, seed};
    const auto writer = MakeWriter(options.format);
    const BatchPlan plan{options.parameters,
                         options.runs,
                         seed,
                         options.jobs != 0 ? options.jobs : environment.cores,
                         options.maxTicks,
                         environment.batchStart,
                         formats};

    std::optional<ProgressBar> bar;
    if (environment.progress) {
        bar.emplace(*environment.progress, options.runs);
    }
    BatchSummary summary;
    out << writer->header(context);
    RunBatch(plan, {
                       [&writer](const RunResult& result) { return writer->run(result); },
                       [&](RunResult&& result) {
                           if (bar && environment.outputIsTerminal) {
                               bar->erase();
                           }
                           out << result.rendered;
                           summary.add(result);
                       },
                       [&](std::uint64_t finished) {
                           if (bar) {
                               out.flush();
                               bar->update(finished);
                           }
                       },
                   });
    if (bar) {
        bar->erase();
    }
    out << writer->summary(context, summary);
    out.flush();
    return summary.failed() == 0 ? ExitOk : ExitRunFailed;
}

} // namespace

int RunBatchProgram(const QStringList& arguments, std::ostream& out, std::ostream& err,
                    const BatchEnvironment& environment) {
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
    case CommandLine::Action::Run:
        break;
    }
    return Run(commandLine.options, out, err, environment);
}

} // namespace packetsim
