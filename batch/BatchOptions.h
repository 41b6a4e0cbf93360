#pragma once
// The options of one batch, as read from the command line.

#include "experiments/ModelParameters.h"
#include "experiments/PointSetting.h"
#include "experiments/PrecisionRule.h"
#include "experiments/SweepAxis.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace packetsim {

enum class OutputFormat { Text, Csv, Json };

inline constexpr std::uint64_t DefaultMaxTicks = 100'000'000;
// With --precision: the least runs of a point without --runs, the most without --max-runs.
inline constexpr std::uint64_t DefaultLeastRuns = 10;
inline constexpr std::uint64_t DefaultMaxRuns = 10'000;

struct BatchOptions {
    ModelParameters parameters = ModelParameters::defaults();
    // The parameters' values as the model will read them (for the manifest).
    std::array<double, ParameterCount> values{};
    std::vector<SweepAxis> vary;            // the --vary axes, values as the model reads them
    std::vector<PointSetting> points;       // every point of the sweep; one without --vary
    std::uint64_t runs = 1;                 // at every point; with --precision the least
    std::optional<PrecisionGoal> precision; // --precision, with --max-runs
    std::uint64_t firstRun = 0;
    std::optional<std::uint64_t> seed; // none: from the clock at batch start
    unsigned jobs = 0;                 // 0: the number of cores
    OutputFormat format = OutputFormat::Text;
    std::uint64_t maxTicks = DefaultMaxTicks;
    QString summaryFile;       // the per-point summary table; empty: none (text: on standard output)
    QString manifestFile;      // the manifest; empty: none
    QString compareFile;       // the paired differences against the reference point; empty: none
    std::size_t reference = 0; // that point, from 0 in the points' order
    QStringList chartFigures;
    QString chartFile;            // .svg or .png
    bool theory = false;          // --theory: the theory beside the summary's figures and in the charts
    QString traceFile;            // the single run's transfers as CSV; empty: none
    bool separateStreams = false; // --streams separate: each kind of draw on a stream of its own

    // The most runs a point can take.
    std::uint64_t mostRuns() const { return precision ? std::max(precision->maxRuns, runs) : runs; }
};

struct CommandLine {
    enum class Action { Run, Merge, Help, Version, Error };
    Action action = Action::Run;
    BatchOptions options;
    QStringList mergeFiles; // the runs tables of `packetsim-batch merge`
    QString error;          // names the option and the value at fault
};

// Reads the arguments (the program name first). Checks every value with the
// window's text rules before anything runs.
CommandLine ParseCommandLine(const QStringList& arguments);

QString HelpText();

// The program's name and version, one line, as --version prints it.
QString VersionText();

// The command that repeats a batch of the given seed (--jobs left out: it does
// not change the results).
QString RepeatCommand(const BatchOptions& options, std::uint64_t seed);

const char* FormatName(OutputFormat format);

} // namespace packetsim
