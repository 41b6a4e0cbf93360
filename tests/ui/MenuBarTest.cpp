// The menu bar above the main window: the client area below it unchanged, and
// every command reachable by its keys.

#include "MainWindowFixture.h"
#include "ui/AssignmentWindow.h"
#include "ui/Documents.h"

#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStatusBar>

#include <set>

namespace packetsim::test {
namespace {

using MenuBarTest = MainWindowTest;

TEST_F(MenuBarTest, TheClientAreaKeepsItsSizeAndPlacesBelowTheMenuBar) {
    createMainWindow();
    const int menuHeight = main().menuBar()->height();
    ASSERT_GT(menuHeight, 0);
    EXPECT_EQ(client().geometry(), QRect(0, menuHeight, 551, 446));
    EXPECT_EQ(main().minimumSize(), main().maximumSize());
    EXPECT_EQ(main().width(), 551);
    const int statusHeight = main().findChild<QStatusBar*>() != nullptr && main().statusBar()->isVisible()
                                 ? main().statusBar()->height()
                                 : 0;
    EXPECT_EQ(main().height(), menuHeight + 446 + statusHeight);
    EXPECT_EQ(main().windowTitle(), client().windowTitle());
    // The controls lie where the stored layout puts them, moved down by the menu bar only.
    for (const auto& [name, at] : {std::pair{"btnStart", QPoint(484, 244)}, std::pair{"edT1", QPoint(512, 2)},
                                   std::pair{"reZadanie", QPoint(0, 324)}}) {
        SCOPED_TRACE(name);
        QWidget* widget = find(name);
        EXPECT_EQ(widget->pos(), at);
        EXPECT_EQ(widget->mapTo(&main(), QPoint(0, 0)), at + QPoint(0, menuHeight));
    }
    EXPECT_EQ(client().font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(main().focusWidget(), find("edTemp"));
}

TEST_F(MenuBarTest, TabStillCirclesTheClientAreaOnly) {
    createMainWindow();
    QWidget* from = find("Button1");
    QWidget* next = from->nextInFocusChain();
    while (!((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(&main()))) {
        next = next->nextInFocusChain();
    }
    EXPECT_EQ(next, find("edTemp"));
}

TEST_F(MenuBarTest, MenusHoldTheirCommandsInOrder) {
    createMainWindow();
    const std::pair<QMenu*, std::vector<const char*>> menus[] = {
        {main().fileMenu(), {"actOpenVariant", "actSaveReport", "actCheckWorks", "actExit"}},
        {main().experimentsMenu(), {"actSeries", "actRunCharts", "actRepeatRun", "actRecordParameters"}},
        {main().helpMenu(), {"actAssignment", "actTheory", "actAbout"}},
    };
    QStringList titles;
    for (QAction* action : main().menuBar()->actions()) {
        titles << action->text();
    }
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("&Файл"), QStringLiteral("&Опыты"), QStringLiteral("&Справка")}));
    for (const auto& [menu, names] : menus) {
        std::vector<QString> seen;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                seen.push_back(action->objectName());
            }
        }
        ASSERT_GE(seen.size(), names.size()) << menu->title().toStdString();
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(seen[i], QString::fromLatin1(names[i]));
        }
    }
}

TEST_F(MenuBarTest, EveryCommandHasKeysOfItsOwn) {
    createMainWindow();
    std::set<QString> keys;
    const QList<QAction*> commands = main().findChildren<QAction*>();
    for (QAction* action : commands) {
        if (action->isSeparator() || action->menu() != nullptr) {
            continue;
        }
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_FALSE(action->shortcut().isEmpty());
        EXPECT_TRUE(keys.insert(action->shortcut().toString()).second) << "keys used twice";
    }
}

// Keys pressed in a parameter field reach the command: the field does not
// take them for editing.
TEST_F(MenuBarTest, KeysInAFieldTriggerTheirCommand) {
    createMainWindow();
    QApplication::setActiveWindow(&main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    for (const char* name :
         {"actSaveReport", "actSeries", "actRunCharts", "actAssignment", "actTheory", "actAbout"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(triggersFromAField(name), 1);
    }
}

TEST_F(MenuBarTest, SaveWritesTheReportAsTheButtonDoes) {
    createMainWindow();
    command("actSaveReport")->trigger();
    const QStringList saved = QDir(dir()).entryList({QStringLiteral("Отчет *.rtf")}, QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    // The status bar says where it went.
    EXPECT_EQ(
        main().statusBar()->currentMessage(),
        QStringLiteral("Отчёт сохранён в файле %1")
            .arg(QDir::toNativeSeparators(QFileInfo(QDir(dir()).filePath(saved[0])).absoluteFilePath())));
}

TEST_F(MenuBarTest, TheAssignmentOpensInAWindowOfItsOwn) {
    QFile file(QDir(dir()).filePath(AssignmentFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("The assignment text\n");
    file.close();
    createMainWindow();
    command("actAssignment")->trigger();
    auto* window = main().findChild<AssignmentWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->text().toPlainText().contains(QStringLiteral("The assignment text")));
}

TEST_F(MenuBarTest, AMissingAssignmentGivesTheStartupNotice) {
    createMainWindow();
    boxes.clear();
    command("actAssignment")->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Notice);
    EXPECT_EQ(boxes[0].text, AssignmentMissingNotice);
    const auto* window = main().findChild<AssignmentWindow*>();
    EXPECT_TRUE(window == nullptr || !window->isVisible());
}

TEST_F(MenuBarTest, AboutIsNotModalAndNamesTheVersion) {
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    createMainWindow();
    command("actAbout")->trigger();
    auto* box = main().findChild<QMessageBox*>(QStringLiteral("AboutBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    EXPECT_TRUE(box->text().contains(QStringLiteral("packetsim 9.8.7")));
    box->close();
    QCoreApplication::setApplicationVersion(QString());
}

} // namespace
} // namespace packetsim::test
