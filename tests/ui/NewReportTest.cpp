// After a run the report box shows the new report from its first line, not
// the report before it nor only the new one's end.

#include "WindowFixture.h"

#include <QScrollBar>
#include <QTextBlock>

namespace packetsim::testing {
namespace {

using NewReportTest = WindowTest;

QString TopLine(QTextEdit& box) {
    return box.cursorForPosition(QPoint(4, 4)).block().text();
}

TEST_F(NewReportTest, EachNewReportShowsFromItsFirstLine) {
    CreateWindows();
    auto* box = control<QTextEdit>("reZadanie");
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        box->verticalScrollBar()->setValue(0); // the student reads the first report
        StartQuickRun(2);
        ASSERT_TRUE(WaitFor([&] { return RunFinished(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(TopLine(*box).contains(QStringLiteral("Работа модели закончена")))
            << TopLine(*box).toStdString();
        EXPECT_EQ(box->cursorForPosition(QPoint(4, 4)).block().blockNumber(), 17 * (run - 1));
    }
}

} // namespace
} // namespace packetsim::testing
