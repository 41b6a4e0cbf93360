// Going back and jumping in a paused run, as the window shows it: after a
// jump, a step back or a step to the past event, every caption, counter,
// bar, picture and the journal window read as they do when a run of the same
// seed is stepped forward to that tick; going on from there, the run ends
// with the report and figures of the run that never went back.

#include "WindowFixture.h"
#include "ui/JournalWindow.h"
#include "ui/MechanicsCommands.h"
#include "ui/RunSession.h"

#include <QAction>
#include <QProgressBar>
#include <QSlider>

namespace packetsim::test {
namespace {

constexpr std::uint64_t Seed = 777001;
constexpr int Packets = 60;

// All that the main window shows of a run.
struct Picture {
    QStringList texts;
    QList<QColor> colours;
    QList<bool> visible;
    QList<int> bars;
    int packetTop = 0;
    QString journal, coming;

    bool operator==(const Picture&) const = default;
};

void PrintTo(const Picture& p, std::ostream* out) {
    *out << p.texts.join(u'|').toStdString() << " top " << p.packetTop << " bars";
    for (int bar : p.bars) {
        *out << ' ' << bar;
    }
    *out << " visible";
    for (bool shown : p.visible) {
        *out << ' ' << shown;
    }
    for (const QColor& colour : p.colours) {
        *out << ' ' << colour.name().toStdString();
    }
    *out << "\n" << p.journal.right(300).toStdString() << "\n" << p.coming.toStdString();
}

class TimeTravelTest : public WindowTest {
  protected:
    MechanicsCommands& mechanics() {
        auto* found = form1().findChild<MechanicsCommands*>();
        if (found == nullptr) {
            found = new MechanicsCommands(session(), form1(), &form1());
        }
        return *found;
    }
    void pause() { QTest::mouseClick(button("btnStop"), Qt::LeftButton); }
    void startSeededRun() {
        createWindows();
        session().streams().seed(Seed);
        setField("edEP", QStringLiteral("1"));
        startQuickRun(Packets);
        pause();
        mechanics().journalWindow().show();
    }
    Picture picture() {
        Picture p;
        for (const char* name : {"stAB1", "stAB2", "stBC1", "stBC2", "st2AB1", "st2AB2", "st2BC1", "st2BC2",
                                 "stEA", "stEB", "stC", "stT1"}) {
            p.texts << text(name);
            p.colours << control<QLabel>(name)->palette().color(QPalette::WindowText);
        }
        p.texts << field("edTTT")->text();
        for (const char* name :
             {"imAB1", "imAB2", "imBC1", "imBC2", "stAB1", "stAB2", "stBC1", "stBC2", "imPaket"}) {
            p.visible << control<QLabel>(name)->isVisibleTo(&form1());
        }
        for (const char* name : {"pbEA", "pbEB", "pbC"}) {
            p.bars << control<QProgressBar>(name)->value();
        }
        p.packetTop = control<QLabel>("imPaket")->y();
        JournalWindow& journal = mechanics().journalWindow();
        journal.refresh();
        p.journal = journal.journalText();
        p.coming = journal.comingText();
        return p;
    }
    // The window of a run of the seed stepped forward to the tick.
    Picture forwardTo(std::uint32_t tick) {
        startSeededRun();
        mechanics().stepper().stepToTime(tick);
        EXPECT_EQ(state().modelTime, tick);
        return picture();
    }
    void travelTo(std::uint32_t tick) { session().travelTo(tick, form1()); }
};

TEST_F(TimeTravelTest, JumpsAndStepsBackShowWhatTheForwardRunShows) {
    const std::uint32_t far = 500;
    std::vector<std::uint32_t> targets = {120, 300, 301, 450};
    std::map<std::uint32_t, Picture> forward;
    for (std::uint32_t tick : targets) {
        forward[tick] = forwardTo(tick);
    }
    startSeededRun();
    mechanics().stepper().stepToTime(far);
    ASSERT_EQ(state().modelTime, far);
    travelTo(120);
    EXPECT_EQ(state().modelTime, 120U);
    EXPECT_EQ(picture(), forward[120]);
    travelTo(450); // on, within the history
    EXPECT_EQ(picture(), forward[450]);
    travelTo(301);
    EXPECT_EQ(picture(), forward[301]);
    mechanics().backAction()->trigger();
    EXPECT_EQ(state().modelTime, 300U);
    EXPECT_EQ(picture(), forward[300]);
    auto* timeline = mechanics().journalWindow().findChild<QSlider*>(QStringLiteral("slJournalTime"));
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->value(), 300);
    EXPECT_EQ(timeline->maximum(), static_cast<int>(far));
    timeline->setValue(120);
    EXPECT_EQ(state().modelTime, 120U);
    EXPECT_EQ(picture(), forward[120]);
}

TEST_F(TimeTravelTest, StepToThePastEventAndGoOnToTheSameEnd) {
    startSeededRun();
    pause();
    ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
    ASSERT_TRUE(WaitFor([&] { return text("stC") == QString::number(Packets); }));
    QStringList report = control<QTextEdit>("reZadanie")->toPlainText().split(u'\n');
    report.removeFirst(); // the date and time
    const std::uint32_t end = state().modelTime;

    startSeededRun();
    mechanics().stepper().stepToTime(end / 2);
    const std::uint32_t event = session().previousEventTick();
    ASSERT_GT(event, 0U);
    const Picture atEvent = [&] {
        const std::uint32_t here = state().modelTime;
        mechanics().toPastEventAction()->trigger();
        EXPECT_EQ(state().modelTime, event);
        Picture p = picture();
        travelTo(here);
        return p;
    }();
    EXPECT_EQ(atEvent, forwardTo(event));
    // From a past tick the run goes on to the same end.
    mechanics().stepper().stepToTime(end / 2 + 50);
    travelTo(end / 3);
    pause();
    ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
    ASSERT_TRUE(WaitFor([&] { return text("stC") == QString::number(Packets); }));
    QStringList again = control<QTextEdit>("reZadanie")->toPlainText().split(u'\n');
    again.removeFirst();
    EXPECT_EQ(again, report);
    EXPECT_EQ(state().modelTime, end);
}

} // namespace
} // namespace packetsim::test
