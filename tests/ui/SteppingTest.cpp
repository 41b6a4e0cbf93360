// Stepping a paused run through the «Опыты» commands: the same ticks as the
// timer's, the run paused afterwards, and at the end the same report and
// figures as a run of the same seed left to the timer.

#include "WindowFixture.h"
#include "ui/JournalWindow.h"
#include "ui/MechanicsCommands.h"
#include "ui/RunSession.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>

namespace packetsim::test {
namespace {

constexpr std::uint64_t Seed = 20240305;
constexpr int Packets = 6;

// What a finished run leaves on the screen and in the state.
struct RunFigures {
    QStringList report; // without line 1, which holds the date and time
    std::uint32_t modelTime;
    std::uint64_t queueSumA, queueSumB;
    double reserveTime;
    std::array<double, 6> means, stds;
    std::array<std::uint32_t, 4> failTicks, transfers;
    QString shownTime, delivered;
    int packetTop;

    bool operator==(const RunFigures&) const = default;
};

class SteppingTest : public WindowTest {
  protected:
    // The commands as the main window builds them, for this window's run.
    MechanicsCommands& mechanics() {
        auto* found = form1().findChild<MechanicsCommands*>();
        if (found == nullptr) {
            found = new MechanicsCommands(session(), form1(), &form1());
        }
        return *found;
    }
    TickStepper& stepper() { return mechanics().stepper(); }

    // A fresh window whose stream starts from the seed, its run started.
    void startSeededRun() {
        createWindows();
        session().streams().seed(Seed);
        startQuickRun(Packets);
    }
    void pause() { QTest::mouseClick(button("btnStop"), Qt::LeftButton); }
    bool paused() { return button("btnStop")->isEnabled() && !form1().timerEnabled(); }

    RunFigures figures() {
        const ModelState& s = state();
        QStringList report = control<QTextEdit>("reZadanie")->toPlainText().split(u'\n');
        report.removeFirst();
        return {report,
                s.modelTime,
                s.queueSumA,
                s.queueSumB,
                s.reserveTime,
                {s.meanT1, s.meanT2, s.meanT3, s.meanT4, s.meanT5, s.meanT6},
                {s.stdT1, s.stdT2, s.stdT3, s.stdT4, s.stdT5, s.stdT6},
                {s.failTicksAB1, s.failTicksAB2, s.failTicksBC1, s.failTicksBC2},
                {s.transfersAB1, s.transfersAB2, s.transfersBC1, s.transfersBC2},
                field("edTTT")->text(),
                text("stC"),
                control<QLabel>("imPaket")->y()};
    }
};

TEST_F(SteppingTest, SteppedRunEndsAsTheTimedRunOfTheSameSeed) {
    startSeededRun();
    ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
    ASSERT_TRUE(WaitFor([&] { return text("stC") == QString::number(Packets); }));
    const RunFigures timed = figures();

    startSeededRun();
    pause();
    ASSERT_TRUE(paused());
    ASSERT_TRUE(stepper().canStep());
    const std::uint32_t pausedAt = state().modelTime;
    stepper().stepTick();
    EXPECT_EQ(state().modelTime, pausedAt + 1);
    EXPECT_EQ(field("edTTT")->text(), QString::number(pausedAt + 1)); // its UM_TIME was delivered
    EXPECT_TRUE(paused());

    // The first tick that does something is the first arrival.
    stepper().stepToEvent();
    const TickJournal& journal = session().journal();
    ASSERT_GT(journal.size(), 0U);
    EXPECT_EQ(journal.at(0).kind, TickEventKind::Arrival);
    EXPECT_EQ(journal.at(0).tick, state().modelTime);
    EXPECT_TRUE(journal.lastTickHadEvents());
    EXPECT_EQ(text("stEA"), QStringLiteral("0")); // AB1 took it in the same tick
    EXPECT_TRUE(paused());

    const std::uint32_t target = state().modelTime + 37;
    stepper().stepToTime(target);
    EXPECT_EQ(state().modelTime, target);
    EXPECT_EQ(field("edTTT")->text(), QString::number(target));
    EXPECT_TRUE(paused());

    // Event by event for a while, then the timer again.
    for (int k = 0; k < 8 && paused(); ++k) {
        const std::uint32_t before = state().modelTime;
        stepper().stepToEvent();
        EXPECT_GT(state().modelTime, before);
        EXPECT_TRUE(journal.lastTickHadEvents());
    }
    EXPECT_EQ(journal.ticks(), state().modelTime);
    ASSERT_TRUE(paused());
    pause(); // Стоп/Пуск: runs on
    ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
    ASSERT_TRUE(WaitFor([&] { return text("stC") == QString::number(Packets); }));
    EXPECT_EQ(figures(), timed);
    for (const Box& box : boxes) {
        EXPECT_EQ(box.kind, BoxKind::Notice) << box.text.toStdString(); // the start-up notices only
    }
}

TEST_F(SteppingTest, StepsOnlyAPausedRun) {
    createWindows();
    EXPECT_FALSE(stepper().canStep()); // no run in this window yet
    const std::uint32_t untouched = state().modelTime;
    stepper().stepTick();
    EXPECT_EQ(state().modelTime, untouched);

    session().streams().seed(Seed);
    setField("edT1", QStringLiteral("0"));
    startQuickRun(1);
    pause();
    stepper().stepToTime(100000); // the run ends on the way
    EXPECT_TRUE(runFinished());
    const std::uint32_t end = state().modelTime;
    EXPECT_LT(end, 100000U);
    EXPECT_EQ(session().journal().at(session().journal().size() - 1).kind, TickEventKind::RunFinished);
    mechanics().stepAction()->trigger();
    EXPECT_EQ(state().modelTime, end);
}

TEST_F(SteppingTest, JournalWindowGroupsByTickFiltersAndCopies) {
    startSeededRun();
    pause();
    mechanics().journalAction()->trigger();
    JournalWindow& window = mechanics().journalWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    for (int k = 0; k < 100 && state().transfersBC1 + state().transfersBC2 < 2 && paused(); ++k) {
        mechanics().toEventAction()->trigger();
    }
    const QString all = window.journalText();
    const QString arrival = QStringLiteral("Такт %1\n    Пакет пришёл в накопитель A (очередь A: 1)")
                                .arg(session().journal().at(0).tick);
    EXPECT_TRUE(all.startsWith(arrival)) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("AB1 начал передачу")));
    EXPECT_TRUE(window.comingText().contains(QStringLiteral("Время модели: %1 мс").arg(state().modelTime)));
    EXPECT_TRUE(window.comingText().contains(QStringLiteral("Тактов сделано: %1").arg(state().modelTime)));

    window.setLinkFilter(Link::AB1);
    const QStringList lines = window.journalText().split(u'\n');
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("Такт ")) || line.contains(QStringLiteral("AB1")))
            << line.toStdString();
    }
    window.findChild<QPushButton*>(QStringLiteral("btnJournalCopy"))->click();
    EXPECT_EQ(QApplication::clipboard()->text(), window.journalText());
    window.setLinkFilter(std::nullopt);
    EXPECT_EQ(window.journalText(), all);
}

} // namespace
} // namespace packetsim::test
