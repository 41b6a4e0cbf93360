// After a run the report box shows the new report from its first line, not
// the report before it nor only the new one's end.

#include "WindowFixture.h"
#include "richtext/DocumentText.h"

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
        // The heading, the table's two rows, the line Qt keeps after a table.
        const QStringList table = {QStringLiteral("Серия прогонов: 1 в точке, seed 5"),
                                   QStringLiteral("\tt6"), QStringLiteral("Ёмкость P = 1\t13,4"), QString()};
        form1().appendReportTable(
            {{table[0]},
             {{QString(), QStringLiteral("t6")}, {QStringLiteral("Ёмкость P = 1"), QStringLiteral("13,4")}}},
            QString());
        startQuickRun(2);
        ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
        const QStringList lines = DocumentPlainText(*box->document()).split(u'\n');
        ASSERT_EQ(lines.size(), table.size() + 17);
        EXPECT_EQ(lines.mid(0, table.size()), table);
        EXPECT_TRUE(lines[table.size()].contains(QStringLiteral("Работа модели закончена")));
        EXPECT_FALSE(box->toPlainText().contains(QStringLiteral("Задание")));
    }
}

} // namespace
} // namespace packetsim::test
