// The real error box and notice.

#include "ui/Presentation.h"

#include "BoxRecorder.h"
#include "text/AppError.h"
#include "text/ErrorText.h"
#include "ui/HandlerGuard.h"
#include "ui/NoticeDialog.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// Runs the check on the modal window once it is open. A check that stops at
// a failed assertion still closes the window, so the test fails, not hangs.
void OnModal(std::function<void(QWidget&)> check) {
    QTimer::singleShot(0, [check] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        const QPointer<QWidget> open = modal;
        check(*modal);
        if (open && open->isVisible()) {
            open->close();
        }
    });
}

TEST(PresentationTest, ErrorBoxHasTitleStopIconPeriodAndOneOk) {
    // The check runs inside a timer callback, where a failed ASSERT leaves only the callback. The
    // flag shows that it ran as far as the closing click, and also catches the case where no box
    // opened at all.
    bool checked = false;
    OnModal([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), ApplicationTitle());
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->text(), QStringLiteral("Out of memory."));
        ASSERT_EQ(box->buttons().size(), 1);
        checked = true;
        // The click ends the box's event loop; until then Guarded() does not return.
        box->buttons().first()->click();
    });
    Guarded([] { throw std::bad_alloc(); });
    EXPECT_TRUE(checked);
}

TEST(PresentationTest, ErrorTextEndingInPunctuationGetsNoSecondPeriod) {
    std::vector<QString> shown;
    {
        const BoxRecorder recorder([&](BoxKind, const QString& text) { shown.push_back(text); });
        Guarded(
            [] { throw AppError(ErrorKind::FileNotCreated, QStringLiteral("Cannot create file \"x\".")); });
        Guarded([] { Raise(ErrorKind::IntegerOverflow); });
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], QStringLiteral("Cannot create file \"x\"."));
    EXPECT_EQ(shown[1], QStringLiteral("Integer overflow."));
}

TEST(PresentationTest, NoticeIsCentredWithoutIconAndOkIsDefaultAndCancel) {
    const QString text = QStringLiteral("Кто-то удалил файл Zadanie2.rtf\r\nв котором описано задание !");
    bool checked = false;
    OnModal([&](QWidget& modal) {
        auto* notice = qobject_cast<NoticeDialog*>(&modal);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->windowTitle(), ApplicationTitle());
        const QList<QLabel*> labels = notice->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1); // the text, and no icon
        EXPECT_EQ(labels.first()->text(),
                  QStringLiteral("Кто-то удалил файл Zadanie2.rtf\nв котором описано задание !"));
        const QList<QPushButton*> buttons = notice->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons.first()->text(), QStringLiteral("OK"));
        EXPECT_TRUE(buttons.first()->isDefault());
        const QPoint centre = notice->screen()->availableGeometry().center();
        // The whole window, its title bar included where there is one.
        EXPECT_LE((notice->frameGeometry().center() - centre).manhattanLength(), 4);
        checked = true;
        QTest::keyClick(notice, Qt::Key_Escape); // Escape closes it like OK
    });
    ShowNotice(text);
    EXPECT_TRUE(checked);
}

TEST(PresentationTest, LongNoticeLinesWrapAtHalfTheScreen) {
    // One space at index 50 splits the 400 characters into words of 50 and 349 letters, so
    // wrapping at spaces alone leaves a very long word. The notice is never shown, so the width
    // checked is the one it has after construction.
    NoticeDialog notice(QStringLiteral("t"), QString(400, u'ж').replace(50, 1, u' '));
    const int half = notice.screen()->availableGeometry().width() / 2;
    const QLabel* label = notice.findChild<QLabel*>();
    EXPECT_TRUE(label->wordWrap());
    EXPECT_LE(label->width(), half);
}

} // namespace
} // namespace packetsim::test
