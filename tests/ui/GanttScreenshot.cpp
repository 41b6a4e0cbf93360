// The picture of «Диаграмма Ганта» for docs/: a run of 40 packets with the
// reserve path taken often, paused part way, the chart zoomed to a stretch
// with failures and reserve transfers and one packet's way highlighted. Run
// under xvfb-run in the directory that holds the assets:
//   ui_gantt_screenshot OUT_FILE

#include "BoxRecorder.h"
#include "ScreenshotSupport.h"
#include "text/LocaleFormats.h"
#include "ui/GanttChart.h"
#include "ui/GanttWindow.h"
#include "ui/MainWindow.h"
#include "ui/MechanicsCommands.h"
#include "ui/ProgramWindowSet.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

using namespace packetsim;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_gantt_screenshot OUT_FILE\n");
        return 2;
    }
    const packetsim::test::BoxRecorder boxes(packetsim::test::BoxRecorder::ToStandardError());
    RunSession session(11);
    const ProgramWindowSet windows(
        session, {.recoveryFolder = {},
                  .formats = LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia))});
    MainWindow& main = windows.main();
    main.show();
    RunFor(200);
    TForm1& form1 = main.form1();
    form1.findChild<QLineEdit*>(QStringLiteral("edTemp"))->setText(QStringLiteral(" 0,001"));
    form1.findChild<QLineEdit*>(QStringLiteral("edPaket"))->setText(QStringLiteral("40"));
    form1.findChild<QLineEdit*>(QStringLiteral("edEP"))->setText(QStringLiteral("2"));
    form1.findChild<QLineEdit*>(QStringLiteral("edT1"))->setText(QStringLiteral("0,08"));
    form1.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
    RunUntil([&] { return session.state().modelTime >= 420; }, 20000);
    form1.findChild<QPushButton*>(QStringLiteral("btnStop"))->click();
    MechanicsCommands& mechanics = main.mechanics();
    mechanics.ganttAction()->trigger();
    GanttWindow& gantt = mechanics.ganttWindow();
    gantt.resize(1100, 560);
    gantt.chart().setView(60, 380);
    gantt.show();
    RunFor(200);
    gantt.highlight(9);
    RunFor(400);
    std::printf("attempts %zu, packets %zu, model time %u\n", session.transfers().attempts().size(),
                session.transfers().packets().size(), session.state().modelTime);
    return Save(gantt.grab().toImage(), QDir(QStringLiteral(".")), argv[1]) ? 0 : 1;
}
