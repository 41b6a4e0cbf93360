// The flow-chart window: its sheets, notices, scrolling and closing.

#include "WindowFixture.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace packetsim::test {
namespace {

// Writes a blank bitmap into the current directory, where the window looks for its sheets. Tests
// give the sheets different sizes and tell by the size which one is shown. A failed save ends this
// helper but not the calling test.
void WriteSheet(const QString& name, QSize size) {
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(Qt::blue);
    ASSERT_TRUE(sheet.save(name, "BMP"));
}

class FlowChartTest : public WindowTest {
  protected:
    QLabel* image() { return control2<QLabel>("Image1"); }
    QScrollBar* vertical() { return form2().findChild<QScrollArea*>()->verticalScrollBar(); }
    void click(const char* name) { QTest::mouseClick(control2<QPushButton>(name), Qt::LeftButton); }
};

TEST_F(FlowChartTest, BothSheetsLoadAndMissingOnesAreNoticed) {
    WriteSheet(QStringLiteral("block_Sxema.bmp"), QSize(300, 900));
    WriteSheet(QStringLiteral("block_Sxema2.bmp"), QSize(200, 100));
    createWindows();
    ASSERT_EQ(boxes.size(), 1u); // the assignment only
    EXPECT_EQ(image()->pixmap().size(), QSize(300, 900));
    click("Button2");
    EXPECT_EQ(image()->pixmap().size(), QSize(200, 100));

    QFile::remove(QStringLiteral("block_Sxema.bmp"));
    QFile::remove(QStringLiteral("block_Sxema2.bmp"));
    click("Button3");
    click("Button2");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, QStringLiteral("Потерян файл схемы block_Sxema.bmp"));
    EXPECT_EQ(boxes[2].text, QStringLiteral("Потерян файл схемы block_Sxema2.bmp"));
    EXPECT_EQ(image()->pixmap().size(), QSize(200, 100)); // the picture shown stays
}

TEST_F(FlowChartTest, AFileThatIsNoBitmapIsAnErrorAndKeepsThePicture) {
    WriteSheet(QStringLiteral("block_Sxema.bmp"), QSize(50, 60));
    {
        QFile bad(QStringLiteral("block_Sxema2.bmp"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("this is no bitmap");
    }
    createWindows();
    boxes.clear();
    click("Button2");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Bitmap image is not valid."));
    EXPECT_EQ(image()->pixmap().size(), QSize(50, 60));
}

TEST_F(FlowChartTest, WindowAsStoredAndScrolledToRow118AtFirstShowing) {
    createWindows();
    EXPECT_EQ(form2().windowTitle(), QStringLiteral("   Блок-схема алгоритма"));
    EXPECT_EQ(form2().size(), QSize(612, 345));
    EXPECT_EQ(form2().palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(control2<QPushButton>("Button3")->text(), QStringLiteral("Лист 1"));
    EXPECT_EQ(control2<QPushButton>("Button2")->text(), QStringLiteral("Лист2"));
    EXPECT_EQ(control2<QPushButton>("Button1")->text(), QStringLiteral("Выход"));
    EXPECT_EQ(image()->geometry(), QRect(0, 0, 485, 800));
    form2().show();
    EXPECT_EQ(vertical()->value(), 118);
    EXPECT_EQ(vertical()->singleStep(), 20);
    QScrollBar* horizontal = form2().findChild<QScrollArea*>()->horizontalScrollBar();
    EXPECT_TRUE(WaitFor([&] { return !horizontal->isVisible(); }, 5000)); // 485 columns fit
    EXPECT_TRUE(vertical()->isVisible());
    EXPECT_EQ(form2().focusWidget(), control2<QPushButton>("Button1"));
    form2().hide();
}

TEST_F(FlowChartTest, ClosingHidesAndKeepsSheetAndScrollPosition) {
    WriteSheet(QStringLiteral("block_Sxema2.bmp"), QSize(70, 80));
    createWindows();
    QTimer::singleShot(0, [this] {
        click("Button2");
        vertical()->setValue(300);
        QTest::keyClick(&form2(), Qt::Key_Escape); // does nothing
        EXPECT_TRUE(form2().isVisible());
        form2().close(); // the title bar's close
    });
    QTest::mouseClick(button("btnSxema"), Qt::LeftButton);
    EXPECT_FALSE(form2().isVisible());

    QTimer::singleShot(0, [this] {
        EXPECT_EQ(vertical()->value(), 300);
        EXPECT_EQ(image()->pixmap().size(), QSize(70, 80));
        click("Button1");
    });
    QTest::mouseClick(button("btnSxema"), Qt::LeftButton);
    EXPECT_FALSE(form2().isVisible());
}

TEST_F(FlowChartTest, ButtonsFollowTheBottomRightCornerAndTheBoxGrowsDownwards) {
    createWindows();
    form2().show();
    form2().resize(700, 900);
    EXPECT_EQ(control2<QPushButton>("Button1")->geometry(), QRect(700 - 6 - 69, 900 - 3 - 21, 69, 21));
    EXPECT_EQ(control2<QPushButton>("Button3")->geometry(), QRect(700 - 7 - 69, 900 - 52 - 21, 69, 21));
    const QRect box = form2().findChild<QScrollArea*>()->geometry();
    EXPECT_EQ(box, QRect(0, 0, 525, 900));
    EXPECT_TRUE(WaitFor([&] { return !vertical()->isVisible(); }, 5000)); // 800 rows fit now
    form2().hide();
}

} // namespace
} // namespace packetsim::test
