// The real program under a signal. POSIX only: the handler of Windows'
// console control events (batch/InterruptionWindows.cpp) has no such test.

#include "ProgramEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>

namespace {

class Interrupted : public testing::TestWithParam<int> {};

TEST_P(Interrupted, StopsAfterTheRunsInProgressWithWholeLinesASummaryThatSaysSoAnd130) {
    QTemporaryDir folder;
    const QString summary = folder.filePath(QStringLiteral("summary.csv"));
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM),
                  {"--vary", "capacityP=5,25", "--runs", "1000000", "--seed", "1", "--jobs", "2", "--format",
                   "csv", "--summary-file", summary});
    ASSERT_TRUE(process.waitForStarted());
    QByteArray out;
    while (out.count('\n') < 200 && process.waitForReadyRead(20000)) {
        out += process.readAllStandardOutput();
    }
    ASSERT_GE(out.count('\n'), 200);
    ::kill(static_cast<pid_t>(process.processId()), GetParam());
    ASSERT_TRUE(process.waitForFinished(60000));
    out += process.readAllStandardOutput();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_TRUE(process.readAllStandardError().contains("interrupted after"));

    ASSERT_TRUE(out.endsWith('\n'));
    const QList<QByteArray> lines = out.trimmed().split('\n');
    const auto columns = lines[0].count(',');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].count(','), columns) << "line " << i << " is cut";
        ASSERT_TRUE(lines[i].startsWith(QByteArray::number(i - 1) + ",")) << "runs in order, none missing";
    }
    EXPECT_LT(lines.size() - 1, 1000000) << "the signal came before the end";

    QFile file(summary);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = file.readAll().trimmed().split('\n');
    ASSERT_EQ(rows.size(), 3);
    const QList<QByteArray> header = rows[0].split(',');
    const QList<QByteArray> first = rows[1].split(',');
    EXPECT_EQ(first[header.indexOf("interrupted")], "true");
    EXPECT_EQ(first[header.indexOf("runs")].toLongLong(), lines.size() - 1)
        << "the summary covers the runs written";
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

// The key of `variants` takes minutes: a signal stops it with the variant
// files and sheets written and no key, rather than half of one.
TEST(InterruptedKey, LeavesTheVariantsAndSheetsAndNoKey) {
    QTemporaryDir folder;
    QFile roster(folder.filePath(QStringLiteral("roster.csv")));
    ASSERT_TRUE(roster.open(QIODevice::WriteOnly));
    roster.write("ID,ФИО\n2021001,Иванов Иван\n");
    roster.close();
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM),
                  {"variants", "--roster", roster.fileName(), "--secret-file", folder.filePath("course.key"),
                   "--out", folder.filePath("out"), "--key-runs", "1000000", "--jobs", "2"});
    ASSERT_TRUE(process.waitForStarted());
    QByteArray err;
    process.setReadChannel(QProcess::StandardError);
    while (!err.contains("the key, ") && process.waitForReadyRead(20000)) {
        err += process.readAllStandardError();
    }
    ASSERT_TRUE(err.contains("the key, ")) << err.toStdString();
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    err += process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_TRUE(err.contains("interrupted")) << err.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath("out/2021001.variant")));
    EXPECT_TRUE(QFile::exists(folder.filePath("out/2021001.sheet.rtf")));
    EXPECT_FALSE(QFile::exists(folder.filePath("out/key.csv")));
    EXPECT_FALSE(QFile::exists(folder.filePath("out/key.rtf")));
}

} // namespace
