// Sweeps through the whole program: points, common random numbers and the
// parameters in every row.

#include "BatchFixture.h"
#include "batch/BatchOptions.h"
#include "batch/MergeRuns.h"
#include "experiments/PairedDifference.h"
#include "experiments/RunsTable.h"
#include "experiments/Series.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace packetsim::test {
namespace {

// Row 0 is the header, so the rows of runs start at 1.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& line : Lines(text)) {
        rows.push_back(SplitCsvLine(line));
    }
    return rows;
}

// A name that is not in the header gives header.size(), one past the last column, so callers must
// ask for a column that exists.
std::size_t Column(const std::vector<std::string>& header, const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
}

// capacityA only scales the window's bar: with common random numbers, run k
// must come out the same at both points, to the last digit.
TEST(Sweep, CommonRandomNumbersMakeRunKTheSameAtPointsThatDifferOnlyInABarScale) {
    const auto rows = CsvRows(
        RunInProcess({"--vary", "capacityA=10,30", "--runs", "5", "--seed", "40", "--format", "csv"}).out);
    // The header and five runs at each of two points. Rows 1 to 5 belong to capacityA=10, rows 6
    // to 10 to capacityA=30.
    ASSERT_EQ(rows.size(), 11u);
    const std::size_t capacityA = Column(rows[0], "capacityA");
    const std::size_t first = Column(rows[0], "modelTime");
    // Row k and row k + 5 are the same run at the two points, with run number k - 1.
    for (std::size_t k = 1; k <= 5; ++k) {
        EXPECT_EQ(rows[k][capacityA], "10");
        EXPECT_EQ(rows[k + 5][capacityA], "30");
        EXPECT_EQ(rows[k][1], rows[k + 5][1]) << "the same seed";
        // Compares from modelTime to the end of the row. The columns before it hold the
        // parameters, where capacityA differs on purpose.
        EXPECT_TRUE(std::equal(rows[k].begin() + static_cast<long>(first), rows[k].end(),
                               rows[k + 5].begin() + static_cast<long>(first)))
            << "run " << k - 1;
    }
}

// The window saves its runs with RunsCsv: the batch's runs table is that
// same text, line for line.
TEST(Sweep, RunsTableIsTheLayoutTheWindowSavesItsRunsIn) {
    const QStringList arguments{"--vary", "failures=on,off", "--packets", "60",       "--runs",
                                "3",      "--seed",          "12",        "--format", "csv"};
    const ProgramRun program = RunInProcess(arguments);
    ASSERT_EQ(program.exitStatus, 0) << program.err;
    const CommandLine line = ParseCommandLine(QStringList{"packetsim-batch"} + arguments);
    SeriesRuns runs{line.options.points, 3, 0, 12, FixedEnvironment().batchStart};
    runs.formats.decimalSeparator = u'.';
    runs.maxTicks = line.options.maxTicks;
    std::vector<RunResult> results;
    SeriesControl control;
    control.take = [&results](const RunResult& run) { results.push_back(run); };
    ASSERT_TRUE(RunSeries(runs, control).complete());
    ASSERT_EQ(results.size(), 6u);
    EXPECT_EQ(program.out, RunsCsv(line.options.points, results));
}

// Failures on (point 1) against off (point 2, the reference): the row of
// point 1 holds the mean and interval of its runs' differences from the
// reference's runs of the same number, as worked from the runs table.
TEST(Sweep, CompareFileHoldsThePairedDifferencesAgainstTheReference) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("paired.csv"));
    const ProgramRun program =
        RunInProcess({"--vary", "failures=on,off", "--packets", "60", "--runs", "5", "--seed", "40",
                      "--format", "csv", "--compare-file", path, "--reference", "2"});
    ASSERT_EQ(program.exitStatus, 0) << program.err;
    const auto runs = CsvRows(program.out);
    ASSERT_EQ(runs.size(), 11u);
    const auto table = CsvRows(ReadWhole(path));
    ASSERT_EQ(table.size(), 2u) << "the header and the one point that is not the reference";
    const auto& header = table[0];
    const auto& row = table[1];
    ASSERT_EQ(row.size(), header.size());
    EXPECT_EQ(row[Column(header, "failures")], "true");
    EXPECT_EQ(row[Column(header, "reference")], "failures=off");
    for (const std::string figure : {"meanQueueA", "modelTime", "reservePercent"}) {
        SCOPED_TRACE(figure);
        const std::size_t column = Column(runs[0], figure);
        std::vector<double> reference;
        std::vector<double> other;
        for (std::size_t k = 1; k <= 5; ++k) {
            other.push_back(std::stod(runs[k][column]));
            reference.push_back(std::stod(runs[k + 5][column]));
        }
        const FigureSummary byHand = PairedDifference(reference, other);
        ASSERT_TRUE(byHand.ci95);
        EXPECT_NEAR(std::stod(row[Column(header, figure + ".diff")]), byHand.mean, 1e-9);
        EXPECT_NEAR(std::stod(row[Column(header, figure + ".diffLow")]), byHand.ci95->first, 1e-9);
        EXPECT_NEAR(std::stod(row[Column(header, figure + ".diffHigh")]), byHand.ci95->second, 1e-9);
        EXPECT_EQ(row[Column(header, figure + ".diffN")], "5");
    }
}

// The first --vary changes slowest, the last one fastest, and the runs of a point stand together.
// The same order must hold in the run table and in the summary.
TEST(Sweep, AGridRunsEveryPointWithItsParametersInEveryRow) {
    const FilesRun run = RunWithFiles({"--vary", "lambda1=0.05:0.07:0.01", "--vary", "failures=on,off",
                                       "--runs", "2", "--seed", "9", "--packets", "20", "--format", "csv"});
    ASSERT_EQ(run.program.exitStatus, 0) << run.program.err;
    const auto rows = CsvRows(run.program.out);
    // The header, then 3 rates x 2 failure settings x 2 runs: 13 rows. The end of the range, 0.07,
    // is included.
    ASSERT_EQ(rows.size(), 1u + 3 * 2 * 2);
    const std::size_t lambda = Column(rows[0], "lambda1");
    const std::size_t failures = Column(rows[0], "failures");
    // The option takes on and off, but the table writes true and false.
    const char* expected[][2] = {{"0.05", "true"},  {"0.05", "false"}, {"0.06", "true"},
                                 {"0.06", "false"}, {"0.07", "true"},  {"0.07", "false"}};
    for (std::size_t point = 0; point < 6; ++point) {
        for (std::size_t k = 0; k < 2; ++k) {
            // Skips the header and the two rows of each earlier point: point 2, run 1 is row 1 + 4
            // + 1 = 6.
            const auto& row = rows[1 + point * 2 + k];
            EXPECT_EQ(row[0], std::to_string(k));
            EXPECT_EQ(row[lambda], expected[point][0]);
            EXPECT_EQ(row[failures], expected[point][1]);
        }
    }
    const auto summary = CsvRows(run.summary);
    ASSERT_EQ(summary.size(), 7u);
    EXPECT_EQ(summary[0][0], "lambda1");
    // Summary row 3 is point 2, the first one with lambda1=0.06. Column positions found in the run
    // table are two too high here.
    EXPECT_EQ(summary[3][lambda - 2], "0.06"); // the summary has no run and seed columns
    EXPECT_EQ(summary[3][failures - 2], "true");
    const auto manifest = JsonLines(run.manifest).at(0);
    EXPECT_EQ(manifest["points"].toInt(), 6);
    // The manifest spells the range out as a list of its values, not as it was typed.
    EXPECT_NE(manifest["command"].toString().indexOf("--vary lambda1=0.05,0.06,0.07 --vary failures=on,off"),
              -1)
        << manifest["command"].toString().toStdString();
}

TEST(Sweep, TheSummaryTableHasFiveColumnsPerFigureAfterTheParameters) {
    const FilesRun run =
        RunWithFiles({"--vary", "capacityP=5,25", "--runs", "3", "--seed", "2", "--format", "csv"});
    const auto summary = CsvRows(run.summary);
    ASSERT_EQ(summary.size(), 3u);
    const auto& header = summary[0];
    EXPECT_EQ(std::vector<std::string>(header.begin() + 11, header.begin() + 16),
              (std::vector<std::string>{"modelTime.mean", "modelTime.sd", "modelTime.ci95low",
                                        "modelTime.ci95high", "modelTime.n"}));
    EXPECT_EQ(std::vector<std::string>(header.end() - 4, header.end()),
              (std::vector<std::string>{"runs", "failed", "interrupted", "seed"}));
    for (std::size_t row = 1; row < 3; ++row) {
        EXPECT_EQ(summary[row].size(), header.size());
        EXPECT_EQ(summary[row][Column(header, "modelTime.n")], "3");
        EXPECT_EQ(summary[row][Column(header, "failed")], "0");
        EXPECT_EQ(summary[row][Column(header, "interrupted")], "false");
        EXPECT_EQ(summary[row][Column(header, "seed")], "2");
    }
    const double low = std::stod(summary[1][Column(header, "reservePercent.ci95low")]);
    const double mean = std::stod(summary[1][Column(header, "reservePercent.mean")]);
    const double high = std::stod(summary[1][Column(header, "reservePercent.ci95high")]);
    EXPECT_LT(low, mean);
    EXPECT_LT(mean, high);
    EXPECT_GT(mean, std::stod(summary[2][Column(header, "reservePercent.mean")]))
        << "a lower threshold switches the reserve on more often";
}

// --precision: each point runs until its figure's interval is within X % of
// its mean; the runs table holds exactly the runs each point took, run k
// seeded S + k, and the threads change nothing.
TEST(Sweep, RunsEachPointUntilThePrecision) {
    const QStringList arguments{
        "--vary", "capacityP=5,12", "--packets", "60",     "--precision", "meanQueueB=8%", "--runs",
        "4",      "--max-runs",     "300",       "--seed", "11",          "--format",      "csv"};
    const FilesRun run = RunWithFiles(arguments + QStringList{"--jobs", "1"});
    const FilesRun again = RunWithFiles(arguments + QStringList{"--jobs", "3"});
    ASSERT_EQ(run.program.exitStatus, 0) << run.program.err;
    EXPECT_EQ(run.program.out, again.program.out);
    EXPECT_EQ(run.summary, again.summary);
    const auto summary = CsvRows(run.summary);
    const auto runs = CsvRows(run.program.out);
    ASSERT_EQ(summary.size(), 3u);
    const auto& header = summary[0];
    std::map<std::string, std::vector<std::uint64_t>> taken; // capacityP: the run numbers, in order
    for (std::size_t row = 1; row < runs.size(); ++row) {
        EXPECT_EQ(std::stoull(runs[row][Column(runs[0], "seed")]), 11 + std::stoull(runs[row][0]));
        taken[runs[row][Column(runs[0], "capacityP")]].push_back(std::stoull(runs[row][0]));
    }
    std::set<std::string> counts;
    for (std::size_t row = 1; row < 3; ++row) {
        const auto& cells = summary[row];
        const std::string threshold = cells[Column(header, "capacityP")];
        const std::uint64_t count = std::stoull(cells[Column(header, "runs")]);
        counts.insert(cells[Column(header, "runs")]);
        SCOPED_TRACE(threshold);
        EXPECT_GT(count, 4u);
        EXPECT_LT(count, 300u);
        ASSERT_EQ(taken[threshold].size(), count);
        for (std::uint64_t k = 0; k < count; ++k) {
            EXPECT_EQ(taken[threshold][k], k);
        }
        const double mean = std::stod(cells[Column(header, "meanQueueB.mean")]);
        const double half = (std::stod(cells[Column(header, "meanQueueB.ci95high")]) -
                             std::stod(cells[Column(header, "meanQueueB.ci95low")])) /
                            2;
        EXPECT_LE(half, 0.08 * mean * (1 + 1e-12));
    }
    EXPECT_EQ(counts.size(), 2u);
}

TEST(Sweep, TextNamesThePointOfEachRunAndSummary) {
    const ProgramRun run = RunInProcess({"--vary", "capacityP=5,10", "--runs", "1", "--seed", "3"});
    // Run 0 has seed 3 at both points, so only the parameter in the heading tells the two runs
    // apart.
    EXPECT_NE(run.out.find("\nRun 0, seed 3, capacityP=10\n"), std::string::npos);
    EXPECT_NE(run.out.find("\ncapacityP=5: summary over the 1 finished runs of 1"), std::string::npos);
    EXPECT_EQ(Lines(run.out)[0],
              "packetsim-batch: 1 runs at each of 2 points, seed 3 (run k uses seed 3 + k at every point)");
}

// The message is kept without the program's name, which the test puts in front.
struct BadSweep {
    QStringList arguments;
    const char* message;
};

// GoogleTest finds this function by its name and the argument's namespace, and prints the command
// line when a case fails.
void PrintTo(const BadSweep& bad, std::ostream* os) {
    *os << bad.arguments.join(u' ').toStdString();
}

class SweepRejects : public testing::TestWithParam<BadSweep> {};

// The whole first line must match, and the empty standard output shows that no run was written.
// at(0) throws if there is no message, which fails the test instead of reading past the end.
TEST_P(SweepRejects, BeforeAnyRunWithAMessageNamingOptionAndValue) {
    const ProgramRun run = RunInProcess(GetParam().arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(Lines(run.err).at(0), std::string("packetsim-batch: ") + GetParam().message);
}

// The limits are crossed by small sums: 5000 x 5000 values make 25000000 points, over 100000; 1000
// points x 2000000000 runs make 2000000000000, over 1000000000000; 30000000 runs x 2 figures make
// 60000000, over 50000000. In 5:6:0.5 even the first value is refused, because it is written as
// 5.0. Cases are named by index, as they carry no name.
INSTANTIATE_TEST_SUITE_P(
    Table, SweepRejects,
    testing::Values(
        BadSweep{{"--vary", "capacityP=5,7.5"}, "--vary capacityP: '7.5' is not a valid integer value"},
        BadSweep{{"--vary", "capacityP=5:6:0.5"}, "--vary capacityP: '5.0' is not a valid integer value"},
        BadSweep{{"--vary", "lambda1=0.1,abc"}, "--vary lambda1: 'abc' is not a valid floating point value"},
        BadSweep{{"--vary", "failures=yes"}, "--vary failures: 'yes' is neither on nor off"},
        BadSweep{{"--vary", "failures=on,off", "--no-failures"},
                 "--vary: failures is varied and --no-failures given too"},
        BadSweep{{"--vary", "t2=1,2", "--vary", "t2=3"}, "--vary: t2 is varied twice"},
        BadSweep{{"--vary", "t2=1:5000:1", "--vary", "t3=1:5000:1"},
                 "--vary: the grid has more than 100000 points"},
        BadSweep{
            {"--vary", "t2=1:1000:1", "--runs", "2000000000"},
            "the sweep is too large: 1000 points x 2000000000 runs is more than 1000000000000 runs; cut it "
            "into shards with --first-run"},
        BadSweep{{"--chart", "reservePercent"}, "--chart: --chart and --chart-file go together"},
        BadSweep{{"--chart", "queue", "--chart-file", "a.png"},
                 "--chart: 'queue' is not a figure; the figures are the columns of --format csv, such as "
                 "reservePercent, meanQueueA, meanQueueB, t4.mean"},
        BadSweep{
            {"--chart", "modelTime,meanQueueA", "--chart-file", "a.png", "--runs", "30000000"},
            "--chart: a histogram keeps every run's value: 30000000 runs x 2 figures is more than 50000000"},
        BadSweep{{"--chart", "modelTime", "--chart-file", "a.pdf"},
                 "--chart-file: 'a.pdf' ends neither in .svg nor in .png"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace packetsim::test
