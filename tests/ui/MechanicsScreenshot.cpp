// Pictures of the model's mechanics for docs/: a run paused and stepped with
// the journal window open beside the main window, the flow-chart window on
// each sheet, and both sheets whole. Run under xvfb-run in the directory that
// holds the assets:
//   ui_mechanics_screenshot OUTDIR

#include "BoxRecorder.h"
#include "ScreenshotSupport.h"
#include "text/LocaleFormats.h"
#include "ui/JournalWindow.h"
#include "ui/MainWindow.h"
#include "ui/MechanicsCommands.h"
#include "ui/Presentation.h"
#include "ui/ProgramWindowSet.h"
#include "ui/Resources.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cstdio>

using namespace packetsim;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_mechanics_screenshot OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QApplication::setWindowIcon(ApplicationIcon());
    const packetsim::test::BoxRecorder boxes(packetsim::test::BoxRecorder::ToStandardError());

    RunSession session(7);
    const ProgramWindowSet windows(
        session, {.recoveryFolder = {},
                  .formats = LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia))});
    MainWindow& main = windows.main();
    TForm2& form2 = windows.flowChart();
    main.move(10, 10);
    main.show();
    RunFor(300);

    TForm1& form1 = main.form1();
    form1.findChild<QLineEdit*>(QStringLiteral("edTemp"))->setText(QStringLiteral(" 0,002"));
    form1.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
    RunFor(1500);
    form1.findChild<QPushButton*>(QStringLiteral("btnStop"))->click();
    MechanicsCommands* mechanics = &main.mechanics();
    mechanics->journalAction()->trigger();
    JournalWindow& journal = mechanics->journalWindow();
    journal.move(10, main.frameGeometry().bottom() + 10);
    for (int k = 0; k < 4; ++k) {
        mechanics->toEventAction()->trigger();
    }
    mechanics->stepAction()->trigger();
    RunFor(400);
    bool ok = Save(journal.grab().toImage(), out, "journal.png");
    ok = Save(QApplication::primaryScreen()->grabWindow(0).toImage(), out, "mechanics-screen.png") && ok;
    journal.hide();

    form2.move(600, 10);
    form2.show();
    RunFor(300);
    ok = Save(form2.grab().toImage(), out, "flowchart-window-1.png") && ok;
    form2.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    RunFor(300);
    ok = Save(form2.grab().toImage(), out, "flowchart-window-2.png") && ok;
    form2.hide();
    ok = Save(QImage(QStringLiteral("block_Sxema.bmp")), out, "flowchart-sheet-1.png") && ok;
    ok = Save(QImage(QStringLiteral("block_Sxema2.bmp")), out, "flowchart-sheet-2.png") && ok;
    return ok ? 0 : 1;
}
