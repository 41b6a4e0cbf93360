// Draws the README's picture of «Серия прогонов» from the real window under
// a display (xvfb-run): Ёмкость P from 5 to 25 with and without failures, 20
// runs a point, the table and the chart of the reserve's share.
//   ui_series_screenshot OUT_FILE [PERCENT]   (run in the directory that holds the assets)
// With PERCENT, each point runs until the reserve's share is within PERCENT % of its mean.

#include "ScreenshotSupport.h"
#include "experiments/Figures.h"
#include "text/LocaleFormats.h"
#include "ui/MainWindow.h"
#include "ui/Presentation.h"
#include "ui/RunSession.h"
#include "ui/SeriesWindow.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace packetsim;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: ui_series_screenshot OUT_FILE [PERCENT]\n");
        return 2;
    }
    SetBoxObserver([](BoxKind, const QString& text) { std::fprintf(stderr, "box: %s\n", qPrintable(text)); });
    SetLocaleFormats(LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    RunSession session(20261216);
    MainWindow window(session);
    Form1 = &window.form1();
    SeriesWindow& series = window.series();
    series.choose(static_cast<std::size_t>(Field::EP), QStringLiteral("5:25:5"));
    series.chooseSecond(FailuresParameter);
    series.setSeed(20261216);
    series.chooseFigure(FigureIndex("reservePercent"));
    if (argc == 3) {
        series.setPrecision(QString::fromLocal8Bit(argv[2]).toDouble());
    }
    series.move(0, 0);
    series.show();
    if (!series.start()) {
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    RunUntil([&series] { return !series.running(); }, 300000);
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    const bool saved = series.grab().toImage().save(QString::fromLocal8Bit(argv[1]), "png");
    // The table in the report box, for a look at its columns (not in the README).
    window.show();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    series.addToReport();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    window.grab().toImage().save(QString::fromLocal8Bit(argv[1]) + QStringLiteral(".report.png"), "png");
    std::printf("%s %s after %lld ms\n", argv[1], saved ? "written" : "NOT WRITTEN", clock.elapsed());
    return saved ? 0 : 1;
}
