// The run session: the run's life as its signals tell it, a Start that fails
// changing nothing of the session, and the windows behind the menus built
// only when first opened.

#include "ui/RunSession.h"

#include "MainWindowFixture.h"
#include "ui/JournalWindow.h"
#include "ui/MechanicsCommands.h"
#include "ui/RunChartsWindow.h"
#include "ui/SeriesWindow.h"

#include <QLabel>

namespace packetsim::test {
namespace {

constexpr std::uint64_t Seed = 20261216;

class RunSessionTest : public MainWindowTest {
  protected:
    // Every signal of the session but ticked() by name, in order; ticks counted.
    void recordLife() {
        using Signal = void (RunSession::*)();
        const std::pair<Signal, const char*> named[] = {
            {&RunSession::runStarted, "started"},   {&RunSession::startFailed, "startFailed"},
            {&RunSession::runPaused, "paused"},     {&RunSession::runResumed, "resumed"},
            {&RunSession::stepped, "stepped"},      {&RunSession::runEnding, "ending"},
            {&RunSession::runFinished, "finished"},
        };
        for (const auto& entry : named) {
            const char* name = entry.second;
            QObject::connect(&session(), entry.first, [this, name] { life << QString::fromLatin1(name); });
        }
        QObject::connect(&session(), &RunSession::ticked, [this] { ++ticks; });
    }
    QStringList takeLife() { return std::exchange(life, {}); }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    QString status() { return find<QLabel>("RunStatus")->text(); }

    QStringList life;
    int ticks = 0;
};

TEST_F(RunSessionTest, TellsTheRunsLifeInOrder) {
    createMainWindow(Seed);
    recordLife();
    setClientField("edPaket", QStringLiteral("4"));
    setClientField("edTemp", QStringLiteral("0,001"));
    EXPECT_FALSE(session().underWay());
    click("btnStart");
    EXPECT_EQ(takeLife(), QStringList{QStringLiteral("started")});
    EXPECT_TRUE(session().underWay());
    EXPECT_FALSE(session().paused());

    click("btnStop");
    EXPECT_EQ(takeLife(), QStringList{QStringLiteral("paused")});
    EXPECT_TRUE(session().paused());
    const int ticksBefore = ticks;
    main().mechanics().stepper().stepTick();
    EXPECT_EQ(takeLife(), QStringList{QStringLiteral("stepped")});
    EXPECT_EQ(ticks, ticksBefore + 1);
    EXPECT_TRUE(session().paused());

    click("btnStop");
    EXPECT_EQ(takeLife(), QStringList{QStringLiteral("resumed")});
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    EXPECT_EQ(takeLife(), (QStringList{QStringLiteral("ending"), QStringLiteral("finished")}));
    EXPECT_FALSE(session().underWay());
    EXPECT_EQ(static_cast<std::uint32_t>(ticks), session().state().modelTime);

    setClientField("edPaket", QStringLiteral("x"));
    click("btnStart");
    EXPECT_EQ(takeLife(), QStringList{QStringLiteral("startFailed")});
}

// A paused run, stepped with the journal open; then a Start with a bad
// field. The session's bookkeeping stays as it was, and the paused run goes
// on as the window has always let it.
TEST_F(RunSessionTest, AFailedStartChangesNothingOfTheSession) {
    createMainWindow(Seed);
    setClientField("edPaket", QStringLiteral("30"));
    setClientField("edTemp", QStringLiteral("0,001"));
    click("btnStart");
    ASSERT_TRUE(WaitFor([&] { return session().state().modelTime > 60; }));
    click("btnStop");
    main().mechanics().journalAction()->trigger();
    for (int k = 0; k < 3; ++k) {
        main().mechanics().stepper().stepToEvent();
    }
    JournalWindow& journal = main().mechanics().journalWindow();
    journal.refresh();
    const QString statusBefore = status();
    const RunStreams streams = session().streams();
    const std::uint64_t journalTicks = session().journal().ticks();
    const std::uint32_t firstTold = session().journal().at(0).tick;
    const QString coming = journal.comingText();
    ASSERT_GT(journalTicks, 60U);
    ASSERT_FALSE(coming.isEmpty());
    boxes.clear();

    recordLife();
    setClientField("edT1", QStringLiteral("abc"));
    click("btnStart");
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(takeLife(), QStringList{QStringLiteral("startFailed")});
    EXPECT_EQ(status(), statusBefore);
    ASSERT_TRUE(session().streams().lastRun().has_value());
    EXPECT_EQ(session().streams().lastRun()->number, streams.lastRun()->number);
    EXPECT_EQ(session().streams().lastRun()->drawnBefore, streams.lastRun()->drawnBefore);
    EXPECT_TRUE(session().streams().process() == streams.process());
    EXPECT_TRUE(command("actRepeatRun")->isEnabled());
    EXPECT_EQ(session().journal().ticks(), journalTicks);
    journal.refresh();
    EXPECT_EQ(journal.comingText(), coming);
    EXPECT_TRUE(session().paused());

    // Стоп/Пуск: the run goes on, its journal with it.
    click("btnStop");
    ASSERT_TRUE(WaitFor([&] { return session().journal().ticks() > journalTicks + 20; }));
    EXPECT_EQ(session().journal().at(0).tick, firstTold);
    click("btnStop");
}

// Start-up builds the main window only; each window behind a menu comes
// when it is first opened.
TEST_F(RunSessionTest, WindowsBehindTheMenusAreBuiltWhenFirstOpened) {
    createMainWindow(Seed);
    EXPECT_EQ(main().findChild<RunChartsWindow*>(), nullptr);
    EXPECT_EQ(main().findChild<SeriesWindow*>(), nullptr);
    EXPECT_EQ(main().findChild<JournalWindow*>(), nullptr);
    const std::pair<const char*, const char*> opened[] = {
        {"actRunCharts", "RunChartsWindow"}, {"actSeries", "SeriesWindow"}, {"actJournal", "JournalWindow"}};
    for (const auto& [action, window] : opened) {
        SCOPED_TRACE(action);
        command(action)->trigger();
        const auto* shown = main().findChild<QWidget*>(QString::fromLatin1(window));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
    }
}

} // namespace
} // namespace packetsim::test
