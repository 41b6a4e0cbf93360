// Draws the README's picture of «Серия прогонов» from the real window under
// a display (xvfb-run): Ёмкость P from 5 to 25 with and without failures, 20
// runs a point, the table and the chart of the reserve's share. With "task4",
// failures on against off and their paired differences; with "task5", one
// point of 200 runs and the histogram of the reserve's share; with a number
// PERCENT, the first picture, each point run until the reserve's share is
// within PERCENT % of its mean; with "task2", Ёмкость P alone from 5 to 25,
// the window maximised (run it on a screen 1600 px wide); with "theory",
// Lambda1 across the AB stage's saturation and queue A's mean beside the theory;
// with "variant", a student's variant open and its task 2 chosen in «Задание».
// The report box with the table added is drawn too (OUT_FILE.report.png) and
// saved as the report file would be (OUT_FILE.report.rtf).
//   ui_series_screenshot OUT_FILE [task2|task4|task5|theory|variant|PERCENT]   (run in the directory that
//   holds the assets)

#include "BoxRecorder.h"
#include "ScreenshotSupport.h"
#include "SeriesWindowDriver.h"
#include "course/Variant.h"
#include "experiments/Figures.h"
#include "richtext/ReplacingFile.h"
#include "richtext/RtfWriter.h"
#include "text/LocaleFormats.h"
#include "ui/MainWindow.h"
#include "ui/Presentation.h"
#include "ui/RunSession.h"
#include "ui/SeriesWindow.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <cstdio>
#include <utility>

using namespace packetsim;
using namespace packetsim::test;

namespace {

// A student's variant of the built-in template: their own fields and seed, the template's tasks.
Variant StudentVariant() {
    Variant variant;
    variant.assignment = QStringLiteral("Zadanie2");
    variant.student = {QStringLiteral("2021007"), QStringLiteral("Соколова Анна"), QStringLiteral("ИВТ-21"),
                       0};
    variant.parameters = ModelParameters::defaults();
    const std::pair<Field, const char*> fields[] = {{Field::T1, "0.12"}, {Field::T2, "16"},
                                                    {Field::T3, "18"},   {Field::T4, "22"},
                                                    {Field::T5, "20"},   {Field::T6, "14"}};
    for (const auto& [field, value] : fields) {
        variant.parameters.texts[static_cast<std::size_t>(field)] = QString::fromLatin1(value);
    }
    variant.seed = 4015279021370121;
    variant.tasks = DefaultVariantTemplate().tasks;
    return variant;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString task = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    bool isPercent = false;
    const double percent = task.toDouble(&isPercent);
    if (argc < 2 || argc > 3 ||
        !(task.isEmpty() || task == "task2" || task == "task4" || task == "task5" || task == "theory" ||
          task == "variant" || isPercent)) {
        std::fprintf(stderr,
                     "usage: ui_series_screenshot OUT_FILE [task2|task4|task5|theory|variant|PERCENT]\n");
        return 2;
    }
    const packetsim::test::BoxRecorder boxes(packetsim::test::BoxRecorder::ToStandardError());
    RunSession session(20261216);
    MainWindow window(session, LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    Form1 = &window.form1();
    if (task == "variant") {
        window.openVariant(StudentVariant());
    }
    SeriesWindow& series = window.series();
    if (task == "variant") {
        ChooseFigure(series, FigureIndex("reservePercent"));
    } else if (task == "task4") {
        Choose(series, FailuresParameter, QString());
        ChooseFigure(series, FigureIndex("meanQueueA"));
    } else if (task == "task2") {
        Choose(series, static_cast<std::size_t>(Field::EP), QStringLiteral("5:25:5"));
        ChooseFigure(series, FigureIndex("reservePercent"));
    } else if (task == "theory") {
        Choose(series, static_cast<std::size_t>(Field::T1), QStringLiteral("0,1; 0,12; 0,15; 0,2; 0,4"));
        ChooseFigure(series, FigureIndex("meanQueueA"));
    } else if (task == "task5") {
        Choose(series, static_cast<std::size_t>(Field::EP), QStringLiteral("20"));
        SetRunsPerPoint(series, 200);
        ChooseFigure(series, FigureIndex("reservePercent"));
    } else {
        Choose(series, static_cast<std::size_t>(Field::EP), QStringLiteral("5:25:5"));
        ChooseSecond(series, FailuresParameter);
        ChooseFigure(series, FigureIndex("reservePercent"));
    }
    if (task != "variant") {
        SetSeed(series, 20261216);
    }
    if (isPercent) {
        SetPrecision(series, percent);
    }
    series.move(0, 0);
    if (task == "task2" || task == "theory") {
        // Without a window manager to do it, maximised is the screen's size.
        series.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        series.showMaximized();
    } else {
        series.show();
    }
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
    if (task == "variant") {
        // The tasks the box offers, its list open over the fields, as the screen shows it.
        auto& box = SeriesWidget<QComboBox>(series, "SeriesTask");
        box.showPopup();
        RunFor(400);
        const QRect frame = series.frameGeometry();
        const QString tasks =
            QString::fromLocal8Bit(argv[1]).replace(QStringLiteral(".png"), QStringLiteral("-tasks.png"));
        QGuiApplication::primaryScreen()
            ->grabWindow(0, frame.x(), frame.y(), frame.width(), 300)
            .save(tasks, "png");
        box.hidePopup();
    }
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
    // And as the report file holds it, for a look in a word processor.
    WriteReplacingFile(QString::fromLocal8Bit(argv[1]) + QStringLiteral(".report.rtf"),
                       WriteRtf(window.form1().reportDocument(), RtfTables::FitThePage));
    std::printf("%s %s after %lld ms\n", argv[1], saved ? "written" : "NOT WRITTEN", clock.elapsed());
    return saved ? 0 : 1;
}
