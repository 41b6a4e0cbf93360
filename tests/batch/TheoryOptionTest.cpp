// --theory: the theory beside the summary's figures and in the charts; a
// batch without it is the same, byte for byte, as before.

#include "BatchFixture.h"
#include "ProgramEnvironment.h"
#include "batch/BatchOptions.h"
#include "batch/MergeRuns.h"
#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"
#include "experiments/SeriesTheory.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// Saturated and light: queue A without and with a steady mean.
const QStringList Sweep{"--vary", "lambda1=0.1,0.4", "--packets", "60", "--runs", "4", "--seed", "9"};

std::vector<std::string> Fields(const std::string& line) {
    return SplitCsvLine(line);
}

TEST(TheoryOption, AddsTheTheoryBesideTheSummaryAndNothingElse) {
    for (const char* format : {"csv", "json", "text"}) {
        SCOPED_TRACE(format);
        const QStringList arguments = Sweep + QStringList{"--format", format};
        const FilesRun plain = RunWithFiles(arguments);
        const FilesRun theory = RunWithFiles(arguments + QStringList{"--theory"});
        ASSERT_EQ(plain.program.exitStatus, 0) << plain.program.err;
        ASSERT_EQ(theory.program.exitStatus, 0) << theory.program.err;
        if (std::string(format) != "text") {
            EXPECT_EQ(theory.program.out, plain.program.out) << "the runs are the same runs";
        }
        EXPECT_NE(theory.summary, plain.summary);
        EXPECT_EQ(plain.summary.find("theory"), std::string::npos);
    }

    const FilesRun plain = RunWithFiles(Sweep + QStringList{"--format", "csv"});
    const FilesRun theory = RunWithFiles(Sweep + QStringList{"--format", "csv", "--theory"});
    const auto plainLines = Lines(plain.summary);
    const auto lines = Lines(theory.summary);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> header = Fields(lines[0]);
    const auto at = [&header](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    for (const std::size_t figure : TheoryFigureIndexes()) {
        const std::string& name = Figures()[figure].name;
        ASSERT_LT(at(name + ".theory"), header.size()) << name;
        EXPECT_EQ(at(name + ".theory"), at(name + ".n") + 1) << name;
        EXPECT_EQ(at(name + ".theoryKind"), at(name + ".n") + 2) << name;
    }
    EXPECT_EQ(at("delivered.theory"), header.size()) << "no word of the theory on it";
    const std::vector<std::string> saturated = Fields(lines[1]);
    const std::vector<std::string> light = Fields(lines[2]);
    EXPECT_EQ(saturated[at("meanQueueA.theory")], "");
    EXPECT_EQ(saturated[at("meanQueueA.theoryKind")], "approximate");
    EXPECT_EQ(saturated[at("utilisationAB1.theory")], "1");
    EXPECT_EQ(saturated[at("utilisationAB1.theoryKind")], "exact");
    EXPECT_EQ(light[at("reservePercent.theoryKind")], "simulationOnly");
    EXPECT_GT(std::stod(light[at("meanQueueA.theory")]), 0.0);
    // Taken out again, the theory's columns leave the summary without it.
    for (std::size_t line = 0; line < lines.size(); ++line) {
        std::vector<std::string> cells = Fields(lines[line]);
        for (std::size_t column = header.size(); column-- > 0;) {
            if (header[column].find(".theory") != std::string::npos) {
                cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(column));
            }
        }
        EXPECT_EQ(cells, Fields(plainLines[line])) << "line " << line;
    }

    // JSON: the kind is a string, a missing value null.
    const FilesRun json = RunWithFiles(Sweep + QStringList{"--format", "json", "--theory"});
    EXPECT_NE(json.summary.find("\"meanQueueA.theory\":null,\"meanQueueA.theoryKind\":\"approximate\""),
              std::string::npos)
        << json.summary;
    // Text: a table of the theory under each point's figures.
    const FilesRun text = RunWithFiles(Sweep + QStringList{"--theory"});
    EXPECT_NE(text.summary.find("theory (steady state) beside the interval:"), std::string::npos);
    EXPECT_NE(text.summary.find("utilisationAB1  1               exact"), std::string::npos) << text.summary;
}

TEST(TheoryOption, IsRepeatedAndCheckedLikeEveryOption) {
    const CommandLine line =
        ParseCommandLine(QStringList{"packetsim-batch"} + Sweep + QStringList{"--theory"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error.toStdString();
    EXPECT_TRUE(line.options.theory);
    EXPECT_TRUE(RepeatCommand(line.options, 9).contains(QStringLiteral(" --theory ")));
    const CommandLine without = ParseCommandLine(QStringList{"packetsim-batch"} + Sweep);
    EXPECT_FALSE(without.options.theory);
    EXPECT_FALSE(RepeatCommand(without.options, 9).contains(QStringLiteral("theory")));
    EXPECT_EQ(ParseCommandLine({"packetsim-batch", "--theory=yes"}).action, CommandLine::Action::Error);
    EXPECT_TRUE(HelpText().contains(QStringLiteral("--theory")));
}

// --chart draws the theory's curve where the option asks for it.
TEST(TheoryOption, ChartDrawsTheTheorysCurve) {
    QTemporaryDir folder;
    for (const bool theory : {false, true}) {
        const QString path = folder.filePath(QStringLiteral("chart%1.svg").arg(theory));
        QProcess process;
        process.setProcessEnvironment(WithoutDisplay());
        process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM),
                      Sweep + QStringList{"--format", "csv", "--chart", "meanQueueA", "--chart-file", path} +
                          (theory ? QStringList{"--theory"} : QStringList()));
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QFile svg(path);
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(svg.readAll());
        EXPECT_EQ(text.contains(QStringLiteral(">теория<")), theory);
        EXPECT_EQ(text.contains(QStringLiteral(">моделирование<")), theory);
    }
}

} // namespace
} // namespace packetsim::test
