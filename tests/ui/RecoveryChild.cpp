// A program that dies with a report unsaved: it builds the program's windows
// as packetsim does, keeping the report box in the folder given, finishes two
// runs with a table appended between them, writes what its box shows to the
// dump file, says "ready" and waits to be killed. With --recover it is the
// next program instead: it recovers the report from the folder and writes a
// picture of the window (docs/recovered-report.png, under xvfb-run in assets/).
//
//     ui_recovery_child FOLDER DUMP
//     ui_recovery_child --recover FOLDER OUT.png

#include "BoxRecorder.h"
#include "DocumentRuns.h"
#include "ScreenshotSupport.h"
#include "WindowFixture.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindowSet.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QStatusBar>

#include <cstdio>
#include <string_view>

using namespace packetsim;

namespace {

bool FinishQuickRun(TForm1& form1) {
    form1.findChild<QLineEdit*>(QStringLiteral("edPaket"))->setText(QStringLiteral("3"));
    form1.findChild<QLineEdit*>(QStringLiteral("edTemp"))->setText(QStringLiteral("0,001"));
    auto* stop = form1.findChild<QPushButton*>(QStringLiteral("btnStop"));
    form1.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
    return packetsim::test::WaitFor([&] { return !stop->isEnabled() && !form1.timerEnabled(); });
}

// The window as the student sees it at the next start, then after «Файл» →
// «Восстановить несохранённый отчёт».
int Recover(const QString& folder, const QString& picture) {
    RunSession session(12);
    const ProgramWindowSet windows(session,
                                   {.recoveryFolder = folder, .formats = packetsim::test::CommaFormats()});
    MainWindow& window = windows.main();
    window.move(0, 0);
    window.show();
    RunFor(500);
    const QString offer = window.statusBar()->currentMessage();
    auto* recover = window.findChild<QAction*>(QStringLiteral("actRecoverReport"));
    if (recover == nullptr || !recover->isEnabled()) {
        std::fprintf(stderr, "ui_recovery_child: nothing offered to recover (%s)\n", qPrintable(offer));
        return 1;
    }
    std::printf("offered: %s\n", qPrintable(offer));
    recover->trigger();
    RunFor(500);
    std::printf("after: %s\n", qPrintable(window.statusBar()->currentMessage()));
    return window.grab().toImage().save(picture, "png") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool recover = argc == 4 && std::string_view(argv[1]) == "--recover";
    if (argc != 3 && !recover) {
        std::fprintf(stderr, "usage: ui_recovery_child FOLDER DUMP | --recover FOLDER OUT.png\n");
        return 2;
    }
    const packetsim::test::BoxRecorder boxes(packetsim::test::BoxRecorder::ToStandardError());
    if (recover) {
        return Recover(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    RunSession session(11);
    const ProgramWindowSet windows(session, {.recoveryFolder = QString::fromLocal8Bit(argv[1]),
                                             .formats = packetsim::test::CommaFormats()});
    windows.main().show();
    TForm1& form1 = windows.form1();
    const bool finished =
        FinishQuickRun(form1) &&
        (form1.appendReportTable({{QStringLiteral("Серия прогонов: 3 в точке, seed 11")},
                                  {{QString(), QStringLiteral("t6, мс")},
                                   {QStringLiteral("Ёмкость P = 5"), QStringLiteral("13,40")},
                                   {QStringLiteral("Ёмкость P = 10"), QStringLiteral("12,07")}}},
                                 QString()),
         FinishQuickRun(form1));
    QFile dump(QString::fromLocal8Bit(argv[2]));
    if (!finished || !dump.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "ui_recovery_child: the runs did not finish or the dump cannot be written\n");
        return 1;
    }
    dump.write(packetsim::test::DocumentRuns(form1.reportDocument()).join(u'\n').toUtf8());
    dump.close();
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
