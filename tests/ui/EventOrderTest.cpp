// The order in which the window delivers ticks and display notifications.

#include "WindowFixture.h"
#include "text/AppError.h"
#include "ui/NotificationEvent.h"

#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <numeric>
#include <vector>

namespace packetsim::test {
namespace {

// Records, in the order they happen, the start of every tick (with the model
// time it will reach) and every delivered notification.
class Recorder : public QObject {
  public:
    struct Entry {
        bool tick;
        Notification notification;
        std::uint32_t modelTime; // as the event starts
        // Taken before the event is handled. On a tick, zero means that everything posted earlier
        // has already been delivered.
        int waitingNotifications;
        // The packet label's y before this event's handler can move it.
        int packetTop;
    };

    Recorder(TForm1& form, QLabel& packet) : state_(form.session().state()), packet_(packet) {
        form.installEventFilter(this);
        form.timer1().findChild<QTimer*>()->installEventFilter(this);
    }

    std::vector<Entry> entries;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            entries.push_back({true, {}, state_.modelTime + 1, NotificationEvent::waiting(), packet_.y()});
        } else if (NotificationEvent* n = AsNotification(event)) {
            entries.push_back(
                {false, n->notification(), state_.modelTime, NotificationEvent::waiting(), packet_.y()});
        }
        return false;
    }

  private:
    const ModelState& state_;
    QLabel& packet_;
};

using EventOrderTest = WindowTest;

TEST_F(EventOrderTest, EveryTickFindsThePreviousTicksNotificationsDelivered) {
    createWindows();
    Recorder recorder(form1(), *control<QLabel>("imPaket"));
    startQuickRun(6);
    ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
    ASSERT_TRUE(WaitFor([] { return NotificationEvent::waiting() == 0; }));

    // Every tick posts one UM_TIME. Delivered before the next tick, it finds
    // the model time of the tick that posted it: 1, 2, 3 ... each once. A tick
    // that overtook waiting notifications shows as a time repeated or skipped.
    // (The timer's own event is no witness: a tick may deliver what waits
    // before it begins.)
    std::vector<std::uint32_t> times;
    for (const Recorder::Entry& e : recorder.entries) {
        if (!e.tick && e.notification == Notification::UM_TIME) {
            times.push_back(e.modelTime);
        }
    }
    std::vector<std::uint32_t> eachTick(state().modelTime);
    std::iota(eachTick.begin(), eachTick.end(), 1U);
    EXPECT_GT(times.size(), 52U);
    EXPECT_EQ(times, eachTick);
}

TEST_F(EventOrderTest, NotificationsAreDeliveredOneEachInTheOrderPosted) {
    createWindows();
    Recorder recorder(form1(), *control<QLabel>("imPaket"));
    const Notification posted[] = {Notification::UM_TIME,     Notification::UM_LINK_BC2,
                                   Notification::UM_STORE_B,  Notification::UM_LINK_AB1,
                                   Notification::UM_TIME,     Notification::UM_OUTPUT_C,
                                   Notification::UM_LINK_AB2, Notification::UM_LINK_BC1};
    for (Notification n : posted) {
        form1().post(n);
    }
    ASSERT_TRUE(WaitFor([] { return NotificationEvent::waiting() == 0; }));
    ASSERT_EQ(recorder.entries.size(), std::size(posted));
    for (std::size_t i = 0; i < std::size(posted); ++i) {
        EXPECT_EQ(recorder.entries[i].notification, posted[i]) << i;
    }
}

TEST_F(EventOrderTest, ANestedStoreADeliveryMovesThePacketWithoutWaitingAgain) {
    createWindows();
    Recorder recorder(form1(), *control<QLabel>("imPaket"));
    for (int i = 0; i < 3; ++i) {
        form1().post(Notification::UM_STORE_A);
    }
    ASSERT_TRUE(WaitFor([] { return NotificationEvent::waiting() == 0; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.entries.size(), 3u);
    // The second is delivered inside the first's wait and does not wait itself,
    // so the third comes only after the second has moved the packet.
    EXPECT_EQ(recorder.entries[0].packetTop, 16);
    EXPECT_EQ(recorder.entries[1].packetTop, 16);
    EXPECT_EQ(recorder.entries[2].packetTop, 18);
    EXPECT_EQ(control<QLabel>("imPaket")->y(), 22); // every delivery moved it once
    EXPECT_FALSE(control<QLabel>("imPaket")->isVisible());
}

TEST_F(EventOrderTest, ThePacketReturnsToTheTopAfterItsLowestPlace) {
    createWindows();
    QLabel* packet = control<QLabel>("imPaket");
    for (int i = 0; i < 25; ++i) {
        form1().post(Notification::UM_STORE_A);
        ASSERT_TRUE(WaitFor([] { return NotificationEvent::waiting() == 0; }));
    }
    EXPECT_EQ(packet->y(), 66);
    packet->move(24, 159); // off the grid: still back to 16 once at 160 or more
    form1().post(Notification::UM_STORE_A);
    ASSERT_TRUE(WaitFor([] { return NotificationEvent::waiting() == 0; }));
    EXPECT_EQ(packet->y(), 161);
    form1().post(Notification::UM_STORE_A);
    ASSERT_TRUE(WaitFor([] { return NotificationEvent::waiting() == 0; }));
    EXPECT_EQ(packet->y(), 16);
}

TEST_F(EventOrderTest, TicksThatFallDueDuringABusySpellAreNotQueuedUp) {
    ModelTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &ModelTimer::tick, [&] { ++ticks; });
    timer.setInterval(1);
    timer.setEnabled(true);
    // Sleeping runs no event loop, so the timer cannot fire meanwhile. An overdue QTimer fires
    // once and drops the missed intervals, which leaves at most one tick for each of the two
    // processEvents calls.
    QThread::msleep(100); // a hundred intervals pass while the thread is busy
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_LE(ticks, 2);
    EXPECT_TRUE(WaitFor([&] { return ticks >= 5; })); // and it goes on ticking
}

TEST_F(EventOrderTest, TheModelClockSlowsDownForThePacketPauses) {
    createWindows();
    Recorder recorder(form1(), *control<QLabel>("imPaket"));
    QElapsedTimer clock;
    clock.start();
    startQuickRun(5);
    ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
    const qint64 elapsed = clock.elapsed();
    const auto pauses = std::count_if(recorder.entries.begin(), recorder.entries.end(), [](const auto& e) {
        return !e.tick && e.notification == Notification::UM_STORE_A;
    });
    // Ticks come only while the thread is free, plus at most one after each pause:
    // were they queued up, every 40 ms pause would be followed by some 40 ticks.
    const qint64 freeTime = elapsed - 40 * pauses;
    EXPECT_LE(static_cast<qint64>(state().modelTime), freeTime + pauses + 10);
}

TEST_F(EventOrderTest, AnErrorEndsOnlyItsOwnDelivery) {
    createWindows();
    boxes.clear();
    state().queueB1 = 0xFFFFFFFFu;
    state().queueB2 = 1;
    state().modelTime = 1234;
    form1().post(Notification::UM_STORE_B);
    form1().post(Notification::UM_TIME);
    ASSERT_TRUE(WaitFor([] { return NotificationEvent::waiting() == 0; }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Integer overflow."));
    EXPECT_EQ(field("edTTT")->text(), QStringLiteral("1234"));
    state().queueB1 = state().queueB2 = 0;
}

// Real modal boxes from here on: the model must keep ticking behind them.
class ModalTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        createWindows();
        showRealBoxes();
        startQuickRun(100000);
        ASSERT_TRUE(WaitFor([&] { return state().modelTime > 0; }));
    }
    void TearDown() override {
        QTest::mouseClick(button("btnStop"), Qt::LeftButton);
        WindowTest::TearDown();
    }

    // While the modal window is open: waits until the model has ticked, then closes it.
    void watchModal(std::function<void(QWidget&)> close) {
        QTimer::singleShot(0, [this, close] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            const std::uint32_t opened = state().modelTime;
            tickedBehind = WaitFor([&] { return state().modelTime > opened + 5; }, 20000);
            notificationsBehind =
                WaitFor([&] { return field("edTTT")->text().toUInt() > opened + 5; }, 20000);
            close(*modal);
        });
    }

    // Both flags are set by the callback while the window is open and read by the test after it
    // has closed.
    bool tickedBehind = false;
    bool notificationsBehind = false;
};

TEST_F(ModalTest, TheModelKeepsTickingBehindAnErrorBox) {
    QMessageBox* seen = nullptr;
    watchModal([&](QWidget& modal) {
        seen = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->icon(), QMessageBox::Critical);
        EXPECT_EQ(seen->text(), QStringLiteral("Range check error."));
        EXPECT_EQ(seen->buttons().size(), 1);
        // A further error while this box is open opens no second box.
        ShowError(AppError(ErrorKind::IntegerOverflow, QStringLiteral("Integer overflow")));
        EXPECT_EQ(QApplication::activeModalWidget(), seen);
        seen->button(QMessageBox::Ok)->click();
    });
    ShowError(AppError(ErrorKind::OutOfRange, QStringLiteral("Range check error")));
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(tickedBehind);
    EXPECT_TRUE(notificationsBehind);
}

TEST_F(ModalTest, TheModelKeepsTickingBehindTheBoxOfAnErrorInATick) {
    QString shown;
    bool closed = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        watcher.stop();
        shown = box->text();
        const std::uint32_t opened = state().modelTime;
        tickedBehind = WaitFor([&] { return state().modelTime > opened + 5; }, 20000);
        box->button(QMessageBox::Ok)->click();
        closed = true;
    });
    watcher.start(5);
    state().modelTime = 0xFFFFFFFFu; // the next tick overflows the clock
    ASSERT_TRUE(WaitFor([&] { return closed; }));
    EXPECT_EQ(shown, QStringLiteral("Integer overflow."));
    EXPECT_TRUE(tickedBehind);
    EXPECT_TRUE(form1().timerEnabled());
}

TEST_F(ModalTest, TheModelKeepsTickingBehindTheFlowChart) {
    int scrollTop = -1;
    watchModal([&](QWidget& modal) {
        EXPECT_EQ(&modal, &form2());
        scrollTop = form2().findChild<QScrollArea*>()->verticalScrollBar()->value();
        QTest::mouseClick(control2<QPushButton>("Button1"), Qt::LeftButton);
    });
    QTest::mouseClick(button("btnSxema"), Qt::LeftButton);
    EXPECT_FALSE(form2().isVisible());
    EXPECT_EQ(scrollTop, 118);
    EXPECT_TRUE(tickedBehind);
    EXPECT_TRUE(notificationsBehind);
}

} // namespace
} // namespace packetsim::test
