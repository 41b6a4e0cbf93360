// «Диаграмма Ганта» on a paused run: a bar per attempt where its ticks are,
// a hover that tells its numbers, a click that highlights the packet and takes
// the run to the attempt's start (and the chart keeps the run's history to
// its furthest tick), the keys that zoom and pan, Ctrl+D for the numbers,
// and the trace saved from the window equal to the record's.

#include "ui/GanttWindow.h"

#include "WindowFixture.h"
#include "journal/TransferRecord.h"
#include "ui/GanttChart.h"
#include "ui/MechanicsCommands.h"
#include "ui/RunSession.h"

#include <QAction>
#include <QDialog>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

namespace packetsim::test {
namespace {

class GanttWindowTest : public WindowTest {
  protected:
    MechanicsCommands& mechanics() {
        auto* found = form1().findChild<MechanicsCommands*>();
        if (found == nullptr) {
            found = new MechanicsCommands(session(), form1(), &form1());
        }
        return *found;
    }
    GanttWindow& pausedRunChart() {
        createWindows();
        session().streams().seed(4242);
        setField("edEP", QStringLiteral("1"));
        startQuickRun(30);
        QTest::mouseClick(button("btnStop"), Qt::LeftButton);
        mechanics().stepper().stepToTime(300);
        mechanics().ganttAction()->trigger();
        GanttWindow& gantt = mechanics().ganttWindow();
        EXPECT_TRUE(gantt.isVisible());
        return gantt;
    }
};

TEST_F(GanttWindowTest, ClickHighlightsThePacketAndGoesToTheAttempt) {
    GanttWindow& gantt = pausedRunChart();
    GanttChart& chart = gantt.chart();
    const TransferRecord& record = session().transfers();
    ASSERT_GT(record.attempts().size(), 10U);
    EXPECT_EQ(chart.accessibleName(), QStringLiteral("Диаграмма Ганта"));
    // A finished attempt in the middle: its bar is where its ticks are.
    const std::size_t index = record.attempts().size() / 2;
    const TransferAttempt attempt = record.attempts()[index];
    ASSERT_NE(attempt.outcome, AttemptOutcome::UnderWay);
    const QRectF bar = chart.barOf(index);
    EXPECT_EQ(chart.attemptAt(bar.center()), index);
    EXPECT_TRUE(chart.attemptText(index).contains(QStringLiteral("пакет %1").arg(attempt.packet)));
    EXPECT_TRUE(
        chart.attemptText(index).contains(QStringLiteral("такты %1–%2").arg(attempt.start).arg(attempt.end)));

    QTest::mouseClick(&chart, Qt::LeftButton, {}, bar.center().toPoint());
    EXPECT_EQ(chart.highlighted(), attempt.packet);
    EXPECT_EQ(gantt.findChild<QSpinBox*>(QStringLiteral("sbGanttPacket"))->value(),
              static_cast<int>(attempt.packet));
    EXPECT_EQ(state().modelTime, attempt.start);
    // The history is still drawn beyond the tick the run stands at.
    EXPECT_EQ(record.lastTick(), 300U);
    EXPECT_EQ(chart.attemptAt(chart.barOf(index).center()), index);

    // Keys: + zooms in, the arrows pan, Home shows the whole run again.
    const double span = chart.viewSpan();
    chart.setFocus();
    QTest::keyClick(&chart, Qt::Key_Plus);
    EXPECT_LT(chart.viewSpan(), span);
    const double start = chart.viewStart();
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_GT(chart.viewStart(), start);
    QTest::keyClick(&chart, Qt::Key_Home);
    EXPECT_EQ(chart.viewStart(), 0.0);
}

TEST_F(GanttWindowTest, NumbersAndTraceTellEveryAttempt) {
    GanttWindow& gantt = pausedRunChart();
    const TransferRecord& record = session().transfers();
    QApplication::setActiveWindow(&gantt);
    gantt.chart().setFocus();
    QTest::keyClick(&gantt.chart(), Qt::Key_D, Qt::ControlModifier);
    auto* dialog = gantt.findChild<QDialog*>(QStringLiteral("ChartNumbers"));
    ASSERT_NE(dialog, nullptr);
    const QString numbers =
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("teChartNumbers"))->toPlainText();
    EXPECT_TRUE(numbers.contains(QStringLiteral("первым пришёл")));
    for (std::size_t i = 0; i < record.attempts().size(); ++i) {
        EXPECT_TRUE(numbers.contains(gantt.chart().attemptText(i))) << i;
    }
    dialog->close();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("trace.csv"));
    EXPECT_EQ(gantt.saveTrace(path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), TraceCsv(record));
}

} // namespace
} // namespace packetsim::test
