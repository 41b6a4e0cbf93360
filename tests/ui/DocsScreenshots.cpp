// Draws the README's pictures of the program's windows from the real
// windows under a display (xvfb-run): the main window with its «Опыты» menu
// open during a run, and the run charts during and after that run.
// With a second directory, the assignment window and the about box go there.
//   ui_docs_screenshots OUT_DIR [MORE_DIR]   (run in the directory that holds the assets)

#include "BoxRecorder.h"
#include "ScreenshotSupport.h"
#include "text/LocaleFormats.h"
#include "ui/MainWindow.h"
#include "ui/Presentation.h"
#include "ui/ProgramWindowSet.h"
#include "ui/Resources.h"
#include "ui/RunChartsWindow.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

#include <cstdio>

using namespace packetsim;

namespace {

// The main window with a menu open: the menu is a window of its own, so it is
// painted onto the main window's picture where it stands.
QImage WithMenuOpen(MainWindow& window, QMenu& menu) {
    QAction* title = menu.menuAction();
    const QRect titleRect = window.menuBar()->actionGeometry(title);
    window.menuBar()->setActiveAction(title);
    RunFor(400);
    QImage image = window.grab().toImage();
    const QPoint at = window.menuBar()->mapTo(&window, titleRect.bottomLeft() + QPoint(0, 1));
    QImage popup = menu.grab().toImage();
    QImage canvas(image.size().expandedTo(QSize(at.x() + popup.width(), at.y() + popup.height())),
                  QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image);
    painter.drawImage(at, popup);
    painter.end();
    menu.hide();
    return canvas;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: ui_docs_screenshots OUT_DIR [MORE_DIR]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QApplication::setWindowIcon(ApplicationIcon());
    const packetsim::test::BoxRecorder boxes(packetsim::test::BoxRecorder::ToStandardError());

    RunSession session(20261216);
    const ProgramWindowSet windows(
        session, {.recoveryFolder = {},
                  .formats = LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia))});
    MainWindow& window = windows.main();
    window.move(0, 0);
    window.show();
    window.runCharts().move(0, 0);
    window.runCharts().show();
    RunFor(300);

    TForm1& form1 = window.form1();
    form1.findChild<QLineEdit*>(QStringLiteral("edTemp"))->setText(QStringLiteral(" 0,002"));
    form1.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
    RunFor(4000);
    bool ok = Save(window.runCharts().grab().toImage(), out, "run-charts-during.png");
    window.raise();
    window.activateWindow();
    RunFor(300);
    ok = Save(WithMenuOpen(window, *window.experimentsMenu()), out, "main-window-menu.png") && ok;

    ok = RunUntil([&] { return !form1.timerEnabled(); }, 120000) && ok;
    RunFor(1500);
    ok = Save(window.runCharts().grab().toImage(), out, "run-charts-after.png") && ok;
    ok = Save(window.grab().toImage(), out, "main-window-after-run.png") && ok;
    if (argc == 3) {
        const QDir more(QString::fromLocal8Bit(argv[2]));
        for (const char* command : {"actAssignment", "actAbout"}) {
            window.findChild<QAction*>(QString::fromLatin1(command))->trigger();
        }
        RunFor(500);
        for (const char* name : {"AssignmentWindow", "AboutBox"}) {
            auto* shown = window.findChild<QWidget*>(QString::fromLatin1(name));
            ok = shown != nullptr && Save(shown->grab().toImage(), more, name) && ok;
        }
    }
    return ok ? 0 : 1;
}
