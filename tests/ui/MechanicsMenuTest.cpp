// The stepping commands and the journal in the «Опыты» menu, with their keys.

#include "MainWindowFixture.h"

#include <QMenu>
#include <QSignalSpy>

namespace packetsim::test {
namespace {

using MechanicsMenuTest = MainWindowTest;

// Object names, not menu texts: the key test passes each to TriggersFromAField, which looks the
// action up by it.
const char* const Commands[] = {"actStep", "actToEvent", "actToTime", "actJournal"};

TEST_F(MechanicsMenuTest, ExperimentsMenuEndsWithTheStepsAndTheJournal) {
    createMainWindow();
    QStringList texts;
    for (QAction* action : main().experimentsMenu()->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts.mid(texts.size() - 4),
              (QStringList{QStringLiteral("Шаг"), QStringLiteral("До события"), QStringLiteral("До такта…"),
                           QStringLiteral("Журнал такта…")}));
}

// The open menu greys the steps unless a run is paused.
TEST_F(MechanicsMenuTest, StepsAreOfferedOnlyForAPausedRun) {
    createMainWindow();
    QMenu* menu = main().experimentsMenu();
    const auto offered = [&] {
        menu->popup(QPoint(0, 0));
        const bool enabled = command("actStep")->isEnabled() && command("actToEvent")->isEnabled() &&
                             command("actToTime")->isEnabled();
        menu->hide();
        return enabled;
    };
    EXPECT_FALSE(offered());
    setClientField("edPaket", QStringLiteral("3"));
    setClientField("edTemp", QStringLiteral("0,001"));
    QTest::mouseClick(find<QPushButton>("btnStart"), Qt::LeftButton);
    EXPECT_FALSE(offered()); // running
    QTest::mouseClick(find<QPushButton>("btnStop"), Qt::LeftButton);
    EXPECT_TRUE(offered());
    EXPECT_TRUE(command("actJournal")->isEnabled());
}

TEST_F(MechanicsMenuTest, KeysInAFieldTriggerTheCommands) {
    createMainWindow();
    QApplication::setActiveWindow(&main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    for (const char* name : Commands) {
        SCOPED_TRACE(name);
        EXPECT_EQ(triggersFromAField(name), 1);
    }
}

} // namespace
} // namespace packetsim::test
