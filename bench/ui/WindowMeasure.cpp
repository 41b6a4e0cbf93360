// Measures the real window: the wall time of a run with the window's initial
// parameters against its floor (ticks x interval + 40 ms per UM_STORE_A
// delivery), and the processor time the open window takes while idle.
// With --charts the run charts are open during the run and every window of
// the program is open while idle. The stream's seed is fixed, so that runs
// with and without the charts are the same run.
//   ui_measure [PACKETS] [IDLE_SECONDS] [--charts]

#include "BoxRecorder.h"
#include "text/LocaleFormats.h"
#include "ui/MainWindow.h"
#include "ui/ModelTimer.h"
#include "ui/NotificationEvent.h"
#include "ui/Presentation.h"
#include "ui/ProgramWindowSet.h"
#include "ui/RunChartsWindow.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

using namespace packetsim;

namespace {

class StoreACounter : public QObject {
  public:
    int deliveries = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (NotificationEvent* n = AsNotification(event);
            n && n->notification() == Notification::UM_STORE_A) {
            ++deliveries;
        }
        return false;
    }
};

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the event loop, sleeping while nothing happens, for a time or until
// the condition holds (checked every 50 ms).
template <class Done> void RunEventLoopUntil(int milliseconds, Done done) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(milliseconds);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done()) {
            loop.quit();
        }
    });
    poll.start(50);
    loop.exec();
}

void RunEventLoopFor(int milliseconds) {
    RunEventLoopUntil(milliseconds, [] { return false; });
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString packets = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("200");
    const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 5;
    const bool charts = argc > 3 && std::strcmp(argv[3], "--charts") == 0;
    const packetsim::test::BoxRecorder boxes(packetsim::test::BoxRecorder::ToStandardError());

    constexpr std::uint64_t Seed = 20261216;
    RunSession session(Seed);
    const ProgramWindowSet windows(
        session, {.recoveryFolder = {},
                  .formats = LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia))});
    MainWindow& window = windows.main();
    TForm1& form1 = window.form1();
    TForm2& form2 = windows.flowChart();
    window.show();
    if (charts) {
        form2.show();
        for (const char* command : {"actRunCharts", "actAssignment", "actAbout"}) {
            window.findChild<QAction*>(QString::fromLatin1(command))->trigger();
        }
    }
    StoreACounter counter;
    form1.installEventFilter(&counter);
    RunEventLoopFor(500);

    const double idleStart = ProcessSeconds();
    RunEventLoopFor(idleSeconds * 1000);
    const double idleCpu = ProcessSeconds() - idleStart;

    form1.findChild<QLineEdit*>(QStringLiteral("edPaket"))->setText(packets);
    QElapsedTimer wall;
    wall.start();
    form1.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
    auto* stop = form1.findChild<QPushButton*>(QStringLiteral("btnStop"));
    RunEventLoopUntil(3600 * 1000,
                      [stop] { return !stop->isEnabled() && NotificationEvent::waiting() == 0; });
    const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;

    RunEventLoopFor(1000); // the run's last drawing
    const double afterStart = ProcessSeconds();
    RunEventLoopFor(idleSeconds * 1000);
    const double afterCpu = ProcessSeconds() - afterStart;

    const std::uint32_t ticks = session.state().modelTime;
    const double interval = form1.timer1().interval() / 1000.0;
    const double floor = ticks * interval + 0.040 * counter.deliveries;
    std::printf("run charts           %s\n", charts ? "open (and every other window while idle)" : "closed");
    std::printf("packets              %s\n", qPrintable(packets));
    std::printf("ticks (model ms)     %u at %.0f ms\n", ticks, interval * 1000);
    std::printf("UM_STORE_A pauses    %d\n", counter.deliveries);
    std::printf("wall time            %.2f s\n", seconds);
    std::printf("floor                %.2f s (ticks x interval + 40 ms per pause)\n", floor);
    std::printf("wall / floor         %.3f\n", seconds / floor);
    // A tick that falls due during a pause runs right after it, so the two
    // terms overlap: the wall time can lie below their sum, never below either.
    std::printf("ticks x interval     %.2f s\n", ticks * interval);
    std::printf("pauses x 40 ms       %.2f s\n", 0.040 * counter.deliveries);
    std::printf("idle CPU             %.2f %% of one core over %d s\n", 100.0 * idleCpu / idleSeconds,
                idleSeconds);
    std::printf("idle CPU after run   %.2f %% of one core over %d s\n", 100.0 * afterCpu / idleSeconds,
                idleSeconds);
    return 0;
}
