// After a run the report box shows the new report from its first line, not
// the report before it nor only the new one's end.

#include "WindowFixture.h"

#include <QScrollBar>
#include <QTextBlock>

namespace packetsim::test {
namespace {

using NewReportTest = WindowTest;

QString TopLine(QTextEdit& box) {
    return box.cursorForPosition(QPoint(4, 4)).block().text();
}

TEST_F(NewReportTest, EachNewReportShowsFromItsFirstLine) {
    createWindows();
    auto* box = control<QTextEdit>("reZadanie");
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        box->verticalScrollBar()->setValue(0); // the student reads the first report
        startQuickRun(2);
        ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(TopLine(*box).contains(QStringLiteral("Работа модели закончена")))
            << TopLine(*box).toStdString();
        EXPECT_EQ(box->cursorForPosition(QPoint(4, 4)).block().blockNumber(), 17 * (run - 1));
    }
}

// A table the student appends before the first report stays: the report
// replaces the assignment text only. So does one appended to an empty box.
TEST_F(NewReportTest, TablesAddedBeforeTheFirstReportStay) {
    for (const QString& assignment : {QStringLiteral("Задание\nпункт 2"), QString()}) {
        SCOPED_TRACE(assignment.toStdString());
        createWindows();
        auto* box = control<QTextEdit>("reZadanie");
        box->setPlainText(assignment);
        const QStringList table = {QStringLiteral("Ёмкость P   t6"), QStringLiteral("1           13,4")};
        form1().appendReportTable(table);
        startQuickRun(2);
        ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
        const QStringList lines = box->toPlainText().split(u'\n');
        ASSERT_EQ(lines.size(), table.size() + 17);
        EXPECT_EQ(lines.mid(0, table.size()), table);
        EXPECT_TRUE(lines[table.size()].contains(QStringLiteral("Работа модели закончена")));
        EXPECT_FALSE(box->toPlainText().contains(QStringLiteral("Задание")));
    }
}

} // namespace
} // namespace packetsim::test
