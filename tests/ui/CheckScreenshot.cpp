// Draws the README's picture of «Проверка работ» from the real window under
// a display (xvfb-run): a group of four students whose folder holds a genuine
// report of two runs with the series' tables of tasks 2 and 4, one with a figure edited, a neighbour's report
// handed in as one's own and a report without its provenance line, checked and graded against a key of the
// four variants (of few runs a point, to be quick: the picture shows the grades' columns and line, not the
// key's precision).
//   ui_check_screenshot OUT_FILE

#include "BoxRecorder.h"
#include "ScreenshotSupport.h"
#include "course/AnswerKey.h"
#include "course/CourseVariants.h"
#include "course/KeyReferences.h"
#include "course/Provenance.h"
#include "course/SeriesProvenance.h"
#include "experiments/ModelParameters.h"
#include "experiments/PairedDifference.h"
#include "experiments/Replication.h"
#include "experiments/RunStore.h"
#include "experiments/SeriesReport.h"
#include "experiments/SeriesView.h"
#include "richtext/RtfWriter.h"
#include "text/LocaleFormats.h"
#include "ui/CheckWindow.h"
#include "ui/MainWindow.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <cstdio>
#include <thread>

using namespace packetsim;

namespace {

constexpr const char* SecretHex = "5ec2e7c0ffee00112233445566778899aabbccddeeff00112233445566778899";

// A run of the student's variant as the window reports it: decimal commas, and its provenance line.
QStringList WindowReport(const Variant& variant, std::uint64_t run, std::uint64_t drawn,
                         bool withLine = true) {
    const RunResult result = RunReplicationAt(
        {variant.parameters, QDateTime(QDate(2027, 1, 3), QTime(10, 5))}, run, variant.seed, drawn);
    QStringList lines = result.reportLines;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        lines[k].replace(u'.', u',');
    }
    lines[13].replace(QString::number(result.modelTime), QString::number(result.modelTime - 1));
    if (withLine) {
        lines << ProvenanceLine({variant.parameters, false, variant.seed, run, drawn,
                                 VariantMark{variant.student.id, variant.assignment, variant.attempt},
                                 QStringLiteral("1.0.0")});
    }
    return lines;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Rtf(const QStringList& lines) {
    QTextDocument document;
    document.setPlainText(lines.join(u'\n'));
    return WriteRtf(document);
}

// A series of the student's, as «Серия прогонов» runs it for a task of their
// variant from its seed, appended as the window's «Добавить в отчёт» puts it
// in the box: the table, then its provenance line.
void AppendSeriesTable(QTextCursor& cursor, const Variant& variant, const char* option,
                       const QStringList& values) {
    SeriesPlan plan;
    plan.base = variant.parameters;
    plan.axes = {{ParameterOfOption(QString::fromLatin1(option)).value_or(FailuresParameter),
                  {QString::fromLatin1(option), values}}};
    plan.runsPerPoint = 20;
    plan.seed = variant.seed;
    SeriesRuns runs = plan.runs();
    RunStore store;
    SeriesControl control;
    control.take = [&store](const RunResult& run) { store.add(run); };
    const SeriesResult result = RunSeries(runs, control);
    const SeriesView view(plan.sweepAxes(), std::move(runs), result);
    const SeriesReportTable table =
        SeriesTable(view, values.size() == 2 ? PairedDifferences(store, 0, 1) : std::vector<FigureSummary>{});
    for (const QString& line : table.heading) {
        cursor.insertBlock();
        cursor.insertText(line);
    }
    const auto columns = static_cast<int>(table.rows.front().size());
    QTextTable* cells = cursor.insertTable(static_cast<int>(table.rows.size()), columns);
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        for (int column = 0; column < columns; ++column) {
            cells->cellAt(static_cast<int>(row), column)
                .firstCursorPosition()
                .insertText(table.rows[row][static_cast<std::size_t>(column)]);
        }
    }
    cursor.movePosition(QTextCursor::End);
    SeriesProvenance series = SeriesProvenanceOf(plan);
    series.complete = result.complete();
    series.variant = VariantMark{variant.student.id, variant.assignment, variant.attempt};
    series.version = QStringLiteral("1.0.0");
    cursor.insertBlock();
    cursor.insertText(SeriesProvenanceLine(series));
}

// Ivanov's work: his two runs' reports, then his answers to tasks 2 and 4.
QByteArray WithTables(const QStringList& reports, const Variant& variant) {
    QTextDocument document;
    document.setPlainText(reports.join(u'\n'));
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    AppendSeriesTable(cursor, variant, "capacityP", {"5", "10", "15", "20", "25"});
    AppendSeriesTable(cursor, variant, "failures", {"off", "on"});
    return WriteRtf(document);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_check_screenshot OUT_FILE\n");
        return 2;
    }
    const packetsim::test::BoxRecorder boxes(packetsim::test::BoxRecorder::ToStandardError());
    QTemporaryDir root(QDir::temp().filePath(QStringLiteral("Курс-XXXXXX")));
    const QDir course(root.path());
    const QByteArray rosterText = QStringLiteral("ID;ФИО;Группа\n2021001;Иванов Иван;ИВТ-21\n"
                                                 "2021002;Петрова Анна;ИВТ-21\n2021003;Сидоров Пётр;ИВТ-21\n"
                                                 "2021004;Кузнецова Мария;ИВТ-21\n")
                                      .toUtf8();
    Roster roster = ReadRoster(rosterText);
    const CourseVariants variants =
        DeriveVariants(DefaultVariantTemplate(), CourseSecret(QByteArray::fromHex(SecretHex)), roster);
    const Variant& ivanov = variants.variants[0];
    const Variant& petrova = variants.variants[1];
    const Variant& kuznetsova = variants.variants[3];
    KeyControl keyControl;
    keyControl.jobs = std::clamp(std::thread::hardware_concurrency(), 1U, 4U);
    const KeyResult key = ComputeKey(variants.variants, 100, keyControl);
    course.mkpath(QStringLiteral("работы/ИВТ-21"));
    const QDir works(course.filePath(QStringLiteral("работы/ИВТ-21")));
    const QStringList genuine = WindowReport(ivanov, 1, 0) + WindowReport(ivanov, 2, 5400);
    QStringList edited = WindowReport(petrova, 1, 0) + WindowReport(petrova, 2, 5100);
    const qsizetype equals = edited[21].indexOf(u'=');
    edited[21] = edited[21].left(equals + 1) + QStringLiteral(" 1,50"); // report 2, the mean queue of A
    const bool written =
        Write(course.filePath(QStringLiteral("группа ИВТ-21.csv")), rosterText) &&
        Write(course.filePath(QStringLiteral("курс.key")), SecretHex) &&
        Write(course.filePath(QStringLiteral("ключ.csv")), KeyCsv(key.rows)) &&
        Write(works.filePath(QStringLiteral("Отчет 03.01.2027 10-05-00 2021001 Иванов_Иван.rtf")),
              WithTables(genuine, ivanov)) &&
        Write(works.filePath(QStringLiteral("Отчет 03.01.2027 11-20-00 2021002 Петрова_Анна.rtf")),
              Rtf(edited)) &&
        Write(works.filePath(QStringLiteral("Отчет 04.01.2027 09-15-00 2021003 Сидоров_Пётр.rtf")),
              Rtf(WindowReport(ivanov, 1, 0))) &&
        Write(works.filePath(QStringLiteral("2021004 Кузнецова отчёт.txt")),
              WindowReport(kuznetsova, 1, 0, false).join(QStringLiteral("\r\n")).toUtf8());
    if (!written) {
        std::fprintf(stderr, "ui_check_screenshot: the course's files could not be written\n");
        return 1;
    }

    RunSession session(20270103);
    MainWindow window(session, LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    Form1 = &window.form1();
    window.findChild<QAction*>(QStringLiteral("actCheckWorks"))->trigger();
    auto* check = window.findChild<CheckWindow*>();
    check->setRosterFile(course.filePath(QStringLiteral("группа ИВТ-21.csv")));
    check->setSecretFile(course.filePath(QStringLiteral("курс.key")));
    check->setKeyFile(course.filePath(QStringLiteral("ключ.csv")));
    check->addWorks({course.filePath(QStringLiteral("работы"))});
    check->move(0, 0);
    if (!check->start() || !RunUntil([check] { return !check->running(); }, 120000)) {
        return 1;
    }
    RunFor(300);
    const bool saved = check->grab().toImage().save(QString::fromLocal8Bit(argv[1]), "png");
    std::printf("%s %s, %zu rows, %s\n", argv[1], saved ? "written" : "NOT WRITTEN", check->items().size(),
                check->grades() ? "graded" : "NOT GRADED");
    return saved && check->grades() ? 0 : 1;
}
