// Keys of the program's windows: Escape closes the series, journal, run
// charts and theory windows from whatever control has the focus, and Qt's own texts
// are Russian once its translation is installed.

#include "MainWindowFixture.h"
#include "ui/JournalWindow.h"
#include "ui/QtTranslations.h"
#include "ui/RunChartsWindow.h"
#include "ui/SeriesWindow.h"
#include "ui/TheoryWindow.h"

#include <QCoreApplication>
#include <QTranslator>

namespace packetsim::test {
namespace {

using WindowKeysTest = MainWindowTest;

TEST_F(WindowKeysTest, EscapeClosesTheSeriesJournalChartsAndTheoryWindows) {
    createMainWindow();
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"actSeries", [this] { return static_cast<QWidget*>(main().findChild<SeriesWindow*>()); }},
        {"actRunCharts", [this] { return static_cast<QWidget*>(main().findChild<RunChartsWindow*>()); }},
        {"actJournal", [this] { return static_cast<QWidget*>(main().findChild<JournalWindow*>()); }},
        {"actTheory", [this] { return static_cast<QWidget*>(main().findChild<TheoryWindow*>()); }},
    };
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        command(name)->trigger();
        QWidget* opened = window();
        ASSERT_NE(opened, nullptr);
        QApplication::setActiveWindow(opened);
        ASSERT_TRUE(QTest::qWaitForWindowActive(opened));
        ASSERT_TRUE(opened->isVisible());
        QWidget* focused = opened->focusWidget() != nullptr ? opened->focusWidget() : opened;
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(opened->isVisible());
    }
}

// The file dialogs' and the input dialogs' buttons are Qt's: with its
// translation they say «Отмена», not "Cancel".
TEST(QtTranslationsTest, QtsOwnTextsSpeakRussian) {
    QTranslator* translator = InstallQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's Russian translation (qt6-translations-l10n) is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Перейти к:"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

} // namespace
} // namespace packetsim::test
