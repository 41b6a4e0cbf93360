// Draws the README's picture of «Теория» from the real window under a
// display (xvfb-run): the theory of the default fields, opened from the
// «Справка» menu; with "variant", of Lambda1 = 0,15 and t3 = 25 (a stable
// AB stage with unequal links), the worked numbers of one variant.
//   ui_theory_screenshot OUT_FILE [variant]   (run in the directory that holds the assets)

#include "BoxRecorder.h"
#include "ScreenshotSupport.h"
#include "text/LocaleFormats.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindowSet.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"
#include "ui/TheoryWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include <cstdio>

using namespace packetsim;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString task = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (argc < 2 || argc > 3 || !(task.isEmpty() || task == QLatin1String("variant"))) {
        std::fprintf(stderr, "usage: ui_theory_screenshot OUT_FILE [variant]\n");
        return 2;
    }
    const packetsim::test::BoxRecorder boxes(packetsim::test::BoxRecorder::ToStandardError());
    RunSession session(20261216);
    const ProgramWindowSet windows(
        session, {.recoveryFolder = {},
                  .formats = LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia))});
    MainWindow& window = windows.main();
    window.show();
    if (task == QLatin1String("variant")) {
        TForm1& form1 = window.form1();
        form1.findChild<QLineEdit*>(QStringLiteral("edT1"))->setText(QStringLiteral("0,15"));
        form1.findChild<QLineEdit*>(QStringLiteral("edT3"))->setText(QStringLiteral("25"));
    }
    window.findChild<QAction*>(QStringLiteral("actTheory"))->trigger();
    TheoryWindow& theory = window.theory();
    theory.move(0, 0);
    theory.resize(760, 900);
    RunFor(500);
    const bool saved = theory.grab().toImage().save(QString::fromLocal8Bit(argv[1]), "png");
    std::printf("%s %s\n", argv[1], saved ? "written" : "NOT WRITTEN");
    return saved ? 0 : 1;
}
