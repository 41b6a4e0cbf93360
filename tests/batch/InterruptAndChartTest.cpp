// The real program under a signal, and drawing charts without a display.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>

namespace {

// Keeps the rest of the system environment and drops only what could lead Qt to a screen.
// QT_QPA_PLATFORM goes too: a platform preset for the test run would otherwise reach the child and
// decide for it.
QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

class Interrupted : public testing::TestWithParam<int> {};

// Lets the batch get well under way, sends the signal, then compares three things that must agree:
// the exit code, the lines on standard output and the summary file.
TEST_P(Interrupted, StopsAfterTheRunsInProgressWithWholeLinesASummaryThatSaysSoAnd130) {
    QTemporaryDir folder;
    const QString summary = folder.filePath(QStringLiteral("summary.csv"));
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    // Two points of 1000000 runs each keep the program busy long after the 200 lines awaited
    // below, and two jobs mean that runs are in progress when the signal arrives.
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM),
                  {"--vary", "capacityP=5,25", "--runs", "1000000", "--seed", "1", "--jobs", "2", "--format",
                   "csv", "--summary-file", summary});
    ASSERT_TRUE(process.waitForStarted());
    QByteArray out;
    // Each wait lasts at most 20 s. The loop also ends on a timeout or an early exit, so the count
    // is asserted again after it.
    while (out.count('\n') < 200 && process.waitForReadyRead(20000)) {
        out += process.readAllStandardOutput();
    }
    ASSERT_GE(out.count('\n'), 200);
    ::kill(static_cast<pid_t>(process.processId()), GetParam());
    ASSERT_TRUE(process.waitForFinished(60000));
    // Whatever was written between the last read and the exit is still in the buffer of QProcess
    // and belongs to the output checked below.
    out += process.readAllStandardOutput();
    // A process killed by the signal would be reported as CrashExit. A normal exit shows that the
    // program caught it and ended by itself, with 130 for SIGTERM as well as for SIGINT.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_TRUE(process.readAllStandardError().contains("interrupted after"));

    // Must come before trimmed(), which removes the very newline that shows the last line is
    // whole.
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
    // The header and one row for each of the two points, even though the second was not reached.
    ASSERT_EQ(rows.size(), 3);
    const QList<QByteArray> header = rows[0].split(',');
    const QList<QByteArray> first = rows[1].split(',');
    EXPECT_EQ(first[header.indexOf("interrupted")], "true");
    EXPECT_EQ(first[header.indexOf("runs")].toLongLong(), lines.size() - 1)
        << "the summary covers the runs written";
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

struct ChartCase {
    const char* name;
    QStringList arguments;
    QSize size; // of the PNG
};

class Chart : public testing::TestWithParam<ChartCase> {};

TEST_P(Chart, IsDrawnIntoAFileWithoutADisplay) {
    QTemporaryDir folder;
    for (const char* suffix : {".png", ".svg"}) {
        const QString path = folder.filePath(QStringLiteral("chart") + QLatin1String(suffix));
        QProcess process;
        process.setProcessEnvironment(WithoutDisplay());
        process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM),
                      GetParam().arguments +
                          QStringList{"--seed", "1", "--format", "csv", "--chart-file", path});
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // The suffixes are plain char pointers, so they are wrapped to compare the text and not
        // the addresses.
        if (QLatin1String(suffix) == QLatin1String(".png")) {
            const QImage image(path);
            EXPECT_EQ(image.size(), GetParam().size);
            // Not blank: the lines and bars are drawn in colour.
            int coloured = 0;
            // Every fourth pixel both ways is enough: 1920 x 1200 gives 480 x 300 = 144000
            // samples. Greys, black and white have saturation 0 and do not count.
            for (int y = 0; y < image.height(); y += 4) {
                for (int x = 0; x < image.width(); x += 4) {
                    const QColor c = image.pixelColor(x, y);
                    coloured += c.saturation() > 100 ? 1 : 0;
                }
            }
            EXPECT_GT(coloured, 200);
        } else {
            QFile svg(path);
            ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
            const QByteArray text = svg.readAll();
            EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
        }
    }
}

// The height grows by 1200 pixels per figure: meanQueueB,meanQueueA makes 2400, a single figure
// 1200.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Chart,
    testing::Values(
        ChartCase{"AgainstOneParameter",
                  {"--vary", "capacityP=5:25:5", "--runs", "30", "--chart", "reservePercent"},
                  {1920, 1200}},
        ChartCase{"OneLinePerValueOfASecond",
                  {"--vary", "failures=on,off", "--vary", "lambda1=0.06,0.08,0.1", "--runs", "20", "--chart",
                   "meanQueueB,meanQueueA"},
                  {1920, 2400}},
        ChartCase{"HistogramWithNothingVaried", {"--runs", "200", "--chart", "modelTime"}, {1920, 1200}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
