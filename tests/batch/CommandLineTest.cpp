#include "batch/BatchOptions.h"
#include "experiments/Figures.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

CommandLine Parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("packetsim-batch"));
    return ParseCommandLine(arguments);
}

TEST(CommandLine, DefaultsAreTheWindowsInitialValues) {
    const CommandLine line = Parse({});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error.toStdString();
    // The index order used throughout: lambda1, t2 to t6, capacityA, capacityB, capacityP,
    // packets. Index 3 is therefore t4, and index 9 is packets.
    const std::array<double, ParameterCount> expected{0.1, 20, 20, 25, 25, 15, 20, 25, 20, 200};
    EXPECT_EQ(line.options.values, expected);
    EXPECT_TRUE(line.options.parameters.failures);
    EXPECT_EQ(line.options.runs, 1u);
    // An absent seed stays distinct from a given 0, which is a valid seed.
    EXPECT_FALSE(line.options.seed.has_value());
    // 0 can only mean that no number was given, since --jobs accepts nothing below 1.
    EXPECT_EQ(line.options.jobs, 0u);
    EXPECT_EQ(line.options.format, OutputFormat::Text);
}

TEST(CommandLine, ReadsNumbersByTheWindowsRulesWithAPointOrAComma) {
    const CommandLine line = Parse({"--lambda1", "0,25", "--t4=-2.5e1", "--t2", "$1F", "--packets", " 7",
                                    "--no-failures", "--runs", "3", "--seed", "18446744073709551615",
                                    "--format", "json", "--jobs", "2", "--max-ticks", "0"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error.toStdString();
    const auto& options = line.options;
    EXPECT_EQ(options.parameters.texts[0], "0.25"); // the model is handed the "." form
    EXPECT_EQ(options.values[0], 0.25);
    EXPECT_EQ(options.values[3], -25.0);
    // A leading $ marks a hexadecimal number: 1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(options.values[1], 31.0);
    EXPECT_EQ(options.parameters.texts[9], " 7"); // exactly as typed, as a window field holds it
    EXPECT_EQ(options.values[9], 7.0);
    EXPECT_FALSE(options.parameters.failures);
    EXPECT_EQ(options.runs, 3u);
    // 2^64 - 1, the largest seed accepted; the table of rejects below holds the next number up.
    EXPECT_EQ(options.seed, 18446744073709551615u);
    EXPECT_EQ(options.jobs, 2u);
    EXPECT_EQ(options.format, OutputFormat::Json);
    EXPECT_EQ(options.maxTicks, 0u);
}

TEST(CommandLine, HelpNamesEachOptionWithItsWindowField) {
    EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
    const QString help = HelpText();
    // Goes through the parameter table itself, so a parameter added there without a mention in the
    // help text fails here.
    for (const auto& field : ParameterSpecs()) {
        EXPECT_TRUE(help.contains(QStringLiteral("--") + QLatin1String(field.option))) << field.option;
        EXPECT_TRUE(help.contains(QString::fromUtf8(field.windowLabel))) << field.option;
    }
    EXPECT_TRUE(help.contains("cbSboi"));
    EXPECT_TRUE(help.contains("date and time"));
}

TEST(CommandLine, VersionTakesPrecedenceOverEverythingElse) {
    EXPECT_EQ(Parse({"--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(Parse({"-v"}).action, CommandLine::Action::Version);
    EXPECT_EQ(Parse({"--help", "--version"}).action, CommandLine::Action::Version);
    // --runs 0 alone is an error, but a request for the version wins even over a bad value.
    EXPECT_EQ(Parse({"--version", "--runs", "0"}).action, CommandLine::Action::Version);
    EXPECT_TRUE(HelpText().contains("-v, --version"));
}

struct BadOption {
    QStringList arguments;
    const char* message;
};

// GoogleTest finds this function through the namespace of BadOption, so the two must stay
// together. It makes a failing case show its arguments as typed.
void PrintTo(const BadOption& bad, std::ostream* os) {
    *os << bad.arguments.join(u' ').toStdString();
}

class CommandLineRejects : public testing::TestWithParam<BadOption> {};

TEST_P(CommandLineRejects, WithAMessageNamingTheOption) {
    const CommandLine line = Parse(GetParam().arguments);
    EXPECT_EQ(line.action, CommandLine::Action::Error);
    // The whole message is compared, so a change of wording in the parser must be repeated in the
    // table.
    EXPECT_EQ(line.error.toStdString(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineRejects,
    testing::Values(
        BadOption{{"--bogus"}, "Unknown option 'bogus'."}, BadOption{{"--t2"}, "Missing value after '--t2'."},
        BadOption{{"surplus"}, "unexpected argument 'surplus'"},
        BadOption{{"--t2", "2x"}, "--t2: '2x' is not a valid integer value"},
        BadOption{{"--t3", "1.5"}, "--t3: '1.5' is not a valid integer value"},
        BadOption{{"--lambda1", "abc"}, "--lambda1: 'abc' is not a valid floating point value"},
        BadOption{{"--t4", "1e400"}, "--t4: '1e400' is beyond the range of a double"},
        BadOption{{"--packets", "-5"}, "--packets: -5 is out of range: the value must lie in 0..2147483647"},
        BadOption{{"--capacityP", "2147483648"}, "--capacityP: '2147483648' is not a valid integer value"},
        BadOption{{"--runs", "0"}, "--runs: 0 is out of range: the value must lie in 1..2147483647"},
        BadOption{{"--jobs", "-1"}, "--jobs: -1 is out of range: the value must lie in 1..2147483647"},
        BadOption{{"--seed", "-1"}, "--seed: '-1' is not a decimal number from 0 to 18446744073709551615"},
        BadOption{{"--seed", "18446744073709551616"},
                  "--seed: '18446744073709551616' is not a decimal number from 0 to 18446744073709551615"},
        BadOption{{"--format", "xml"}, "--format: 'xml' is not one of text, csv, json"},
        BadOption{{"--streams", "both"}, "--streams: 'both' is not one of single, separate"},
        BadOption{{"--streams", ""}, "--streams: '' is not one of single, separate"},
        BadOption{{"--streams", "Separate"}, "--streams: 'Separate' is not one of single, separate"},
        BadOption{{"--streams"}, "Missing value after '--streams'."},
        BadOption{{"--streams", "separate", "--trace", "t.csv"},
                  "--trace: --trace follows the run on the one stream: no --streams separate"},
        BadOption{{"--compare-file", "d.csv"}, "--compare-file: needs two points or more (--vary)"},
        BadOption{{"--vary", "failures=on,off", "--reference", "2"},
                  "--reference: --reference needs --compare-file"},
        BadOption{{"--vary", "failures=on,off", "--compare-file", "d.csv", "--reference", "3"},
                  "--reference: there are 2 points, numbered from 1"},
        BadOption{{"--vary", "failures=on,off", "--compare-file", "d.csv", "--reference", "0"},
                  "--reference: 0 is out of range: the value must lie in 1..2147483647"},
        BadOption{{"--precision", "reserve=2%"},
                  "--precision: 'reserve=2%' is not FIGURE=X% with FIGURE a column name of the runs table"},
        BadOption{{"--precision", "reservePercent"},
                  "--precision: 'reservePercent' is not FIGURE=X% with "
                  "FIGURE a column name of the runs table"},
        BadOption{{"--precision", "reservePercent=0%"},
                  "--precision: '0%' is not a share above 0 and at most 100 %"},
        BadOption{{"--precision", "reservePercent=two"},
                  "--precision: 'two' is not a share above 0 and at most 100 %"},
        BadOption{{"--max-runs", "50"}, "--max-runs: needs --precision"},
        BadOption{{"--precision", "t6.mean=2%", "--first-run", "10"},
                  "--first-run: cannot be used with --precision"},
        BadOption{{"--precision", "t6.mean=2%", "--runs", "30", "--max-runs", "20"},
                  "--max-runs: 20 is below --runs 30, the least runs of a point"},
        BadOption{{"--precision", "t6.mean=2%", "--max-runs", "1"},
                  "--max-runs: 1 is out of range: the value must lie in 2..2147483647"}),
    [](const auto& info) { return test::ArgumentsName(info.param.arguments); });

TEST(CommandLine, SweepPointsHoldTheTextsAndValuesTheFieldsWouldRead) {
    // Values in a sweep are separated by semicolons, which leaves the comma free as a decimal
    // sign. Two values of lambda1 times two of failures make four points.
    const CommandLine line =
        Parse({"--vary", "lambda1=0,05;0,07", "--vary", "failures=off,on", "--first-run", "$10"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error.toStdString();
    // Hexadecimal again: $10 is 16.
    EXPECT_EQ(line.options.firstRun, 16u);
    ASSERT_EQ(line.options.points.size(), 4u);
    const struct {
        const char* text;
        double value;
        bool failures;
        const char* label;
    } expected[] = {{"0.05", 0.05, false, "lambda1=0.05, failures=off"},
                    {"0.05", 0.05, true, "lambda1=0.05, failures=on"},
                    {"0.07", 0.07, false, "lambda1=0.07, failures=off"},
                    {"0.07", 0.07, true, "lambda1=0.07, failures=on"}};
    // The option given last changes fastest: points 0 and 1 share lambda1 = 0.05 and differ in
    // failures, and point 2 moves on to 0.07.
    for (std::size_t i = 0; i < 4; ++i) {
        const PointSetting& point = line.options.points[i];
        EXPECT_EQ(point.parameters.texts[0], expected[i].text);
        EXPECT_EQ(point.values[0], expected[i].value);
        EXPECT_EQ(point.parameters.failures, expected[i].failures);
        EXPECT_EQ(point.label, expected[i].label);
        EXPECT_EQ(point.parameters.texts[8], "20") << "the other parameters keep their values";
    }
}

TEST(CommandLine, PrecisionReadsTheFigureAndItsShareInPercent) {
    const struct {
        QStringList arguments;
        const char* figure;
        double relative;
        std::uint64_t least;
        std::uint64_t most;
    } cases[] = {
        {{"--precision", "reservePercent=2%"}, "reservePercent", 0.02, 10, 10000},
        {{"--precision", "t6.mean=2,5", "--runs", "4", "--max-runs", "80"}, "t6.mean", 0.025, 4, 80},
        {{"--precision", "meanQueueB=0.5 %", "--max-runs", "10"}, "meanQueueB", 0.005, 10, 10},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const CommandLine line = Parse(row.arguments);
        ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error.toStdString();
        ASSERT_TRUE(line.options.precision.has_value());
        EXPECT_EQ(line.options.precision->figure, static_cast<std::size_t>(FigureIndex(row.figure)));
        EXPECT_DOUBLE_EQ(line.options.precision->relative, row.relative);
        EXPECT_EQ(line.options.runs, row.least);
        EXPECT_EQ(line.options.precision->maxRuns, row.most);
        EXPECT_EQ(line.options.mostRuns(), row.most);
    }
    EXPECT_FALSE(Parse({"--runs", "7"}).options.precision.has_value());
}

TEST(CommandLine, StreamsAreOneUnlessSeparateIsAsked) {
    EXPECT_FALSE(Parse({}).options.separateStreams);
    EXPECT_FALSE(Parse({"--streams", "single"}).options.separateStreams);
    const CommandLine line = Parse({"--streams", "separate", "--vary", "failures=on,off"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error.toStdString();
    EXPECT_TRUE(line.options.separateStreams);
    EXPECT_TRUE(RepeatCommand(line.options, 3).contains(" --streams separate --runs 1 --seed 3"))
        << RepeatCommand(line.options, 3).toStdString();
    EXPECT_FALSE(RepeatCommand(Parse({}).options, 3).contains("--streams"));
}

TEST(RepeatCommand, RepeatsThePrecision) {
    const CommandLine line = Parse({"--precision", "reservePercent=2.5%", "--max-runs", "300"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error.toStdString();
    EXPECT_TRUE(RepeatCommand(line.options, 1)
                    .contains("--precision reservePercent=2.5% --max-runs 300 --runs 10 --seed 1"))
        << RepeatCommand(line.options, 1).toStdString();
}

TEST(RepeatCommand, QuotesWhatTheShellWouldChange) {
    CommandLine line = Parse({"--t2", "$14", "--no-failures", "--runs", "5"});
    ASSERT_EQ(line.action, CommandLine::Action::Run);
    // The options hold no seed here, so the one actually used is passed in separately. The text
    // $14 is kept as typed and not turned into 20; unquoted, a shell would replace $1 and leave
    // something else.
    const QString command = RepeatCommand(line.options, 42);
    EXPECT_TRUE(command.startsWith("packetsim-batch --lambda1 0.1 --t2 '$14' --t3 20 "))
        << command.toStdString();
    EXPECT_TRUE(command.endsWith("--no-failures --runs 5 --seed 42 --max-ticks 100000000 --format text"))
        << command.toStdString();
}

} // namespace
} // namespace packetsim::test
