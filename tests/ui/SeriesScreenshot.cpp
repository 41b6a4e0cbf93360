// Draws the README's picture of «Серия прогонов» from the real window under
// a display (xvfb-run): Ёмкость P from 5 to 25 with and without failures, 20
// runs a point, the table and the chart of the reserve's share. With "task4",
// failures on against off and their paired differences; with "task5", one
// point of 200 runs and the histogram of the reserve's share; with a number
// PERCENT, the first picture, each point run until the reserve's share is
// within PERCENT % of its mean.
//   ui_series_screenshot OUT_FILE [task4|task5|PERCENT]   (run in the directory that holds the assets)

#include "BoxRecorder.h"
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
    const QString task = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    bool isPercent = false;
    const double percent = task.toDouble(&isPercent);
    if (argc < 2 || argc > 3 || !(task.isEmpty() || task == "task4" || task == "task5" || isPercent)) {
        std::fprintf(stderr, "usage: ui_series_screenshot OUT_FILE [task4|task5|PERCENT]\n");
        return 2;
    }
    const packetsim::testing::BoxRecorder boxes(packetsim::testing::BoxRecorder::ToStandardError());
    RunSession session(20261216);
    MainWindow window(session, LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    Form1 = &window.form1();
    SeriesWindow& series = window.series();
    if (task == "task4") {
        series.choose(FailuresParameter, QString());
        series.chooseFigure(FigureIndex("meanQueueA"));
    } else if (task == "task5") {
        series.choose(static_cast<std::size_t>(Field::EP), QStringLiteral("20"));
        series.setRunsPerPoint(200);
        series.chooseFigure(FigureIndex("reservePercent"));
    } else {
        series.choose(static_cast<std::size_t>(Field::EP), QStringLiteral("5:25:5"));
        series.chooseSecond(FailuresParameter);
        series.chooseFigure(FigureIndex("reservePercent"));
    }
    series.setSeed(20261216);
    if (isPercent) {
        series.setPrecision(percent);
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
