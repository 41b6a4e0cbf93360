// The real program, started as a separate process: exit statuses and the
// byte-for-byte repeatability of its output.

#include "support/CaseName.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Waits up to two minutes for the program to end and then collects both streams, which QProcess
// has buffered meanwhile. A timeout fails the test but does not stop it. The program's path is a
// macro that must expand to a string literal, as QStringLiteral accepts nothing else.
Finished Start(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

struct BadCommand {
    QStringList arguments;
    const char* named; // what the message must name
};

void PrintTo(const BadCommand& bad, std::ostream* os) {
    *os << bad.arguments.join(u' ').toStdString();
}

class ExecutableRejects : public testing::TestWithParam<BadCommand> {};

// Status 2 sets a bad command line apart from status 1, a batch with a failed run. The message
// goes to the error stream only, so whoever reads the output gets nothing to mistake for results.
TEST_P(ExecutableRejects, WithExitStatus2AMessageAndNothingRun) {
    const Finished finished = Start(GetParam().arguments);
    EXPECT_EQ(finished.exitCode, 2);
    EXPECT_TRUE(finished.out.isEmpty());
    EXPECT_TRUE(finished.err.contains(GetParam().named)) << finished.err.toStdString();
}

// 2,5 is refused for --t5 although --lambda1 accepts a decimal comma.
INSTANTIATE_TEST_SUITE_P(Table, ExecutableRejects,
                         testing::Values(BadCommand{{"--colour", "red"}, "Unknown option 'colour'"},
                                         BadCommand{{"--t5", "2,5"}, "--t5: '2,5'"},
                                         BadCommand{{"--runs", "-3"}, "--runs: -3"},
                                         BadCommand{{"--format", "yaml"}, "--format: 'yaml'"}),
                         [](const auto& info) {
                             return packetsim::test::ArgumentsName(info.param.arguments);
                         });

TEST(Executable, AThousandRunsPrintAThousandLinesTheSameEveryTime) {
    const QStringList arguments{"--runs", "1000", "--seed", "1", "--format", "json"};
    const Finished first = Start(arguments);
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Each record ends with a line break, the last one included, so the count equals the number of
    // runs.
    EXPECT_EQ(first.out.count('\n'), 1000);
    // The first start leaves the number of jobs to the program and this one sets it to 1, so the
    // comparison covers scheduling as well as repetition.
    const Finished second = Start(arguments + QStringList{"--jobs", "1"});
    EXPECT_EQ(first.out, second.out);
}

TEST(Executable, ExitStatus1WhenARunFailed) {
    const Finished finished = Start({"--lambda1", "1e307", "--seed", "5", "--format", "csv"});
    EXPECT_EQ(finished.exitCode, 1);
    // The failed run still has its row in the output; the exit status does not replace it.
    EXPECT_TRUE(finished.out.contains("FloatOverflow"));
}

TEST(Executable, HelpExitsWith0) {
    const Finished finished = Start({"--help"});
    EXPECT_EQ(finished.exitCode, 0);
    EXPECT_TRUE(finished.out.contains("--capacityP N"));
}

TEST(Executable, VersionPrintsTheNameAndTheProjectsVersionAndExitsWith0) {
    for (const char* option : {"--version", "-v"}) {
        const Finished finished = Start({option});
        EXPECT_EQ(finished.exitCode, 0) << option;
        // The compiler joins the adjacent literals, so PACKETSIM_VERSION must be a string literal
        // too. The output is this one line and nothing else.
        EXPECT_EQ(finished.out.toStdString(), "packetsim-batch " PACKETSIM_VERSION "\n") << option;
        EXPECT_TRUE(finished.err.isEmpty()) << finished.err.toStdString();
    }
}

} // namespace
