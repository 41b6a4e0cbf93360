// Speed of the rich-text box's file work: saving a box that holds 1,000
// reports, and loading the assignment file at start-up.
//   build/release/bench/results/results_bench --benchmark_filter=Rtf

#include "richtext/AssignmentFile.h"
#include "richtext/ReportFile.h"
#include "richtext/RichTextFile.h"
#include "richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace packetsim {
namespace {

// A box after 1,000 runs: 1,000 reports of 17 lines in navy Courier New 11 pt.
std::unique_ptr<QTextDocument> BoxWithReports(int reports) {
    auto document = std::make_unique<QTextDocument>();
    // Undo is off before the first insertion, so the document keeps no undo steps for the tens of
    // thousands of edits below.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document.get());
    QTextCharFormat navy;
    navy.setForeground(QColor(0, 0, 128));
    navy.setFontFamilies({QStringLiteral("Courier New")});
    navy.setFontPointSize(11);
    const QStringList lines = {
        QStringLiteral("05.03.2024 14:07:09 Работа модели закончена. Результаты:"),
        QStringLiteral("время работы резервной аппаратуры = 1234.50"),
        QStringLiteral("вероятность подключ резерв. = 12.34%"),
        QStringLiteral("средняя длина очередей A = 0.25"),
        QStringLiteral("средняя длина очередей B = 1.75"),
        QStringLiteral(" ---------- СТАТИСТИКА: ------------- "),
        QStringLiteral("t1: среднее знач = 10.02 станд. отклонен = 9.87"),
        QStringLiteral("t2: среднее знач = 20.11 станд. отклонен = 4.02"),
        QStringLiteral("t3: среднее знач = 19.95 станд. отклонен = 3.97"),
        QStringLiteral("t4: среднее знач = 25.03 станд. отклонен = 5.01"),
        QStringLiteral("t5: среднее знач = 24.88 станд. отклонен = 4.99"),
        QStringLiteral("t6: среднее знач = 15.20 станд. отклонен = 3.05"),
        QStringLiteral(" ----------------------- "),
        QStringLiteral("затраченное время =  4021"),
        QStringLiteral("Сбоев АВ1, АВ2, ВС1, ВС2 = 3  0  12  7"),
        QStringLiteral("==============================================="),
        QString(),
    };
    for (int i = 0; i < reports; ++i) {
        for (const QString& line : lines) {
            cursor.insertText(line, navy);
            // Each line ends by opening a new block. A new document already has one empty block,
            // so 1,000 reports of 17 lines leave 17,001 blocks, the last one empty. The navy
            // format is passed here too, so that blocks without text, such as each report's
            // closing line, still carry the font.
            cursor.insertBlock(QTextBlockFormat(), navy);
        }
    }
    return document;
}

void BM_RtfWriteThousandReports(benchmark::State& state) {
    // The box is built before the loop, so only the writing is timed.
    const auto box = BoxWithReports(1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteRtf(*box));
    }
}
BENCHMARK(BM_RtfWriteThousandReports)->Unit(benchmark::kMillisecond);

void BM_RtfSaveReportThousandReports(benchmark::State& state) {
    const auto box = BoxWithReports(1000);
    const QTemporaryDir directory;
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveReport(*box, moment, LocaleFormats::defaults(), directory.path()));
    }
}
BENCHMARK(BM_RtfSaveReportThousandReports)->Unit(benchmark::kMillisecond);

void BM_RtfReadThousandReports(benchmark::State& state) {
    // The input is WriteRtf's own output, made once and untimed, so this reads the markup that the
    // writer produces.
    const QByteArray rtf = WriteRtf(*BoxWithReports(1000));
    for (auto _ : state) {
        // Each iteration reads into a new, empty document. Making and destroying it is therefore
        // part of the measured time.
        QTextDocument box;
        ReadRichText(rtf, box);
        benchmark::DoNotOptimize(box.characterCount());
    }
}
BENCHMARK(BM_RtfReadThousandReports)->Unit(benchmark::kMillisecond);

void BM_RtfLoadAssignmentFile(benchmark::State& state) {
    // PACKETSIM_ASSETS_DIR has to be a string literal set by the build: the two literals are
    // joined at compile time.
    const QString path = QStringLiteral(PACKETSIM_ASSETS_DIR "/Zadanie2.rtf");
    for (auto _ : state) {
        QTextDocument box;
        // SkipWithError only marks the benchmark as failed and does not leave the loop, hence the
        // break after it.
        if (LoadAssignment(path, box) != LoadOutcome::Loaded) {
            state.SkipWithError("assets/Zadanie2.rtf is missing");
            break;
        }
        benchmark::DoNotOptimize(box.characterCount());
    }
}
BENCHMARK(BM_RtfLoadAssignmentFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace packetsim

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // must be set before that; the benchmarks then run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // QTextDocument measures fonts
    // Initialize takes the benchmark flags it knows out of argv. Whatever is left counts as
    // unrecognized and ends the program with 1 before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
