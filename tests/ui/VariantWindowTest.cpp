// A student's variant in the window: the fields take its values as typed,
// the title and the status bar name the student, and each report is
// followed by its provenance line, from which the run can be made again.
// Without a variant the reports stay as they were, unless asked for.

#include "MainWindowFixture.h"
#include "SeriesWindowDriver.h"
#include "course/Provenance.h"
#include "course/ReportCheck.h"
#include "course/SeriesProvenance.h"
#include "course/TableCheck.h"
#include "course/Variant.h"
#include "experiments/Figures.h"
#include "experiments/Replication.h"
#include "experiments/SeriesReport.h"
#include "richtext/DocumentText.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "support/StudentVariant.h"
#include "ui/SeriesWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextTable>

namespace packetsim::test {
namespace {

constexpr std::uint64_t Seed = 20270103;

Variant SampleVariant() {
    Variant variant = SokolovaVariant();
    variant.parameters.texts[0] = QStringLiteral("0.13");
    variant.parameters.texts[1] = QStringLiteral("17");
    variant.parameters.texts[3] = QStringLiteral("22.5"); // t4 takes fractions
    variant.parameters.texts[9] = QStringLiteral("25");   // packets: a short run
    variant.parameters.failures = false;
    variant.seed = 123;
    variant.attempt = 2;
    return variant;
}

class VariantWindowTest : public MainWindowTest {
  protected:
    QStringList boxLines() { return find<QTextEdit>("reZadanie")->toPlainText().split(u'\n'); }
    void runToEnd() {
        setClientField("edTemp", QStringLiteral("0,001"));
        QTest::mouseClick(find<QPushButton>("btnStart"), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    }
    Provenance lastProvenance() {
        const QStringList lines = boxLines();
        EXPECT_TRUE(IsProvenanceLine(lines.last())) << lines.last().toStdString();
        const ProvenanceReading reading = ReadProvenanceLine(lines.last());
        EXPECT_TRUE(reading.provenance) << reading.reason.toStdString();
        return reading.provenance.value_or(Provenance{});
    }
};

TEST_F(VariantWindowTest, OpeningAVariantTypesItsValuesAndNamesTheStudent) {
    createMainWindow(Seed);
    const QString title = main().windowTitle();
    main().openVariant(SampleVariant());
    EXPECT_EQ(find<QLineEdit>("edT1")->text(), QStringLiteral("0,13")); // the window's decimal comma
    EXPECT_EQ(find<QLineEdit>("edT2")->text(), QStringLiteral("17"));
    EXPECT_EQ(find<QLineEdit>("edT4")->text(), QStringLiteral("22,5"));
    EXPECT_EQ(find<QLineEdit>("edPaket")->text(), QStringLiteral("25"));
    EXPECT_EQ(find<QLineEdit>("edEP")->text(), client().fieldText(Field::EP));
    EXPECT_FALSE(find<QCheckBox>("cbSboi")->isChecked());
    EXPECT_EQ(main().windowTitle(), title + QStringLiteral(" — Соколова Анна, ИВТ-21"));
    EXPECT_EQ(find<QLabel>("VariantStatus")->text(), QStringLiteral("Соколова Анна (2021007)"));
    EXPECT_EQ(find<QLabel>("VariantStatus")->toolTip(),
              QStringLiteral("Вариант: Соколова Анна, ИВТ-21 (2021007), Zadanie2"));
    // The variant's own stream from now on.
    EXPECT_EQ(find<QLabel>("RunStatus")->text(), QStringLiteral("Зерно потока: 123"));
    EXPECT_TRUE(command("actRecordParameters")->isChecked());
    EXPECT_FALSE(command("actRecordParameters")->isEnabled());
    EXPECT_EQ(main().width(), 551);
}

TEST_F(VariantWindowTest, EveryReportIsFollowedByTheProvenanceOfItsRun) {
    createMainWindow(Seed);
    const Variant variant = SampleVariant();
    main().openVariant(variant);
    runToEnd();
    QStringList lines = boxLines();
    ASSERT_EQ(lines.size(), 18);
    EXPECT_FALSE(IsProvenanceLine(lines[16]));
    Provenance first = lastProvenance();
    EXPECT_EQ(first.parameters.texts, variant.parameters.texts);
    EXPECT_FALSE(first.parameters.failures);
    EXPECT_FALSE(first.failuresSwitched);
    EXPECT_EQ(first.seed, variant.seed);
    EXPECT_EQ(first.run, 1u);
    EXPECT_EQ(first.drawnBefore, 0u);
    EXPECT_EQ(first.variant, (VariantMark{QStringLiteral("2021007"), QStringLiteral("Zadanie2"), 2}));
    EXPECT_EQ(first.version, QCoreApplication::applicationVersion());

    // The line is all a checker needs: run 1 is the batch's run of the seed, report and all.
    // The line's texts have decimal points, which the batch reads and writes; the window writes commas.
    // Line 14 shows the window's model-time field, which lags a tick behind at the run's end.
    const RunResult again = RunReplication({first.parameters, QDateTime::currentDateTime()}, 0, first.seed);
    ASSERT_TRUE(again.finished()) << again.error->message.toStdString();
    ASSERT_EQ(again.reportLines.size(), 17);
    for (const int line : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17}) {
        EXPECT_EQ(QString(again.reportLines[line - 1]).replace(u',', u'.').toStdString(),
                  QString(lines[line - 1]).replace(u',', u'.').toStdString())
            << line;
    }

    // The second run: the fields as edited, and where it began in the stream.
    setClientField("edT4", QStringLiteral("19,5"));
    runToEnd();
    const Provenance second = lastProvenance();
    EXPECT_EQ(second.parameters.texts[3], QStringLiteral("19.5"));
    EXPECT_EQ(second.run, 2u);
    EXPECT_EQ(second.drawnBefore, session().streams().lastRun()->drawnBefore);
    EXPECT_GT(second.drawnBefore, 0u);
}

// A variant opened during a run: the run keeps its stream, the next Start takes the variant's.
TEST_F(VariantWindowTest, AVariantOpenedDuringARunSeedsTheNextStart) {
    createMainWindow(Seed);
    setClientField("edPaket", QStringLiteral("30"));
    setClientField("edTemp", QStringLiteral("0,001"));
    QTest::mouseClick(find<QPushButton>("btnStart"), Qt::LeftButton);
    main().openVariant(SampleVariant());
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    const Provenance during = lastProvenance();
    EXPECT_EQ(during.seed, Seed);
    EXPECT_FALSE(during.variant); // the Start was made before
    runToEnd();
    const Provenance after = lastProvenance();
    EXPECT_EQ(after.seed, 123u);
    EXPECT_EQ(after.run, 1u);
    EXPECT_EQ(after.drawnBefore, 0u);
    EXPECT_TRUE(after.variant);
}

TEST_F(VariantWindowTest, AFailuresSwitchDuringTheRunIsRecorded) {
    createMainWindow(Seed);
    main().openVariant(SampleVariant());
    setClientField("edPaket", QStringLiteral("60"));
    setClientField("edTemp", QStringLiteral("0,001"));
    QTest::mouseClick(find<QPushButton>("btnStart"), Qt::LeftButton);
    find<QCheckBox>("cbSboi")->setChecked(true);
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    const Provenance switched = lastProvenance();
    EXPECT_FALSE(switched.parameters.failures); // as the Start found it
    EXPECT_TRUE(switched.failuresSwitched);
    // Switched between runs, it is the next run's setting.
    find<QCheckBox>("cbSboi")->setChecked(false);
    setClientField("edPaket", QStringLiteral("10"));
    runToEnd();
    EXPECT_FALSE(lastProvenance().failuresSwitched);
}

// The round trip a course makes: the window saves its reports as RTF, the
// checker reads them back, makes each run again and finds it genuine; an
// edited figure it finds edited.
TEST_F(VariantWindowTest, ASavedReportIsProvedGenuineByTheChecker) {
    createMainWindow(Seed);
    const Variant variant = SampleVariant();
    main().openVariant(variant);
    runToEnd();
    runToEnd();
    command("actSaveReport")->trigger();
    const QStringList saved = QDir(dir()).entryList({QStringLiteral("Отчет *.rtf")}, QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    // The name says whose it is.
    EXPECT_TRUE(saved[0].endsWith(QStringLiteral(" 2021007 Соколова_Анна.rtf"))) << saved[0].toStdString();
    QFile file(QDir(dir()).filePath(saved[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    const auto verdicts = [&variant](const QByteArray& bytes) {
        QTextDocument document;
        ReadRtf(bytes, document);
        std::vector<Verdict> found;
        for (const FoundReport& report : FindReports(TextLines(document.toPlainText()))) {
            found.push_back(
                CheckReport(report, {{variant.student.id, &variant}}, variant.student.id).verdict);
        }
        return found;
    };
    EXPECT_EQ(verdicts(rtf), (std::vector<Verdict>{Verdict::Genuine, Verdict::Genuine}));
    // One figure of the second report changed, as an editor would: the mean queue of A.
    QByteArray edited = rtf;
    const QString plain = [&] {
        QTextDocument document;
        ReadRtf(rtf, document);
        return document.toPlainText();
    }();
    const QString queueLine = TextLines(plain).filter(QStringLiteral("длина очередей A")).last();
    const QByteArray figure = queueLine.section(u'=', 1).trimmed().toUtf8();
    const qsizetype at = edited.lastIndexOf(figure);
    ASSERT_GT(at, 0);
    edited.replace(at, figure.size(), figure == "9,99" ? "9,98" : "9,99");
    EXPECT_EQ(verdicts(edited), (std::vector<Verdict>{Verdict::Genuine, Verdict::Edited}));
}

// A series' table the window added under a variant, saved with the report:
// the checker runs the series again and finds it genuine, also after
// LibreOffice has made a DOCX of the file and an RTF of that; a cell edited
// in the file is named, and a fixed field of the variant changed is another
// variant's.
TEST_F(VariantWindowTest, ASavedSeriesTableIsProvedGenuineByTheChecker) {
    createMainWindow(Seed);
    Variant variant = SampleVariant();
    variant.tasks = {{2, static_cast<std::size_t>(Field::EP), {}, 0}};
    main().openVariant(variant);
    SeriesWindow& series = main().series();
    Choose(series, static_cast<std::size_t>(Field::EP), QStringLiteral("5, 10"));
    SetRunsPerPoint(series, 4);
    SetSeed(series, 99);
    ASSERT_TRUE(series.start());
    ASSERT_TRUE(WaitFor([&] { return !series.running() && series.result(); }));
    series.addToReport();
    const QStringList lines = boxLines();
    ASSERT_TRUE(IsSeriesProvenanceLine(lines.last())) << lines.last().toStdString();
    command("actSaveReport")->trigger();
    const QStringList saved = QDir(dir()).entryList({QStringLiteral("Отчет *.rtf")}, QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    QFile file(QDir(dir()).filePath(saved[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    ASSERT_TRUE(rtf.contains("\\trowd"));
    const auto verdictOf = [](const QByteArray& bytes, const Variant& against) {
        QTextDocument document;
        ReadRtf(bytes, document);
        const std::vector<FoundTable> tables = FindTables(TextLines(DocumentPlainText(document)));
        EXPECT_EQ(tables.size(), 1u) << DocumentPlainText(document).toStdString();
        return tables.empty()
                   ? TableVerdict{}
                   : CheckTable(tables[0], {{against.student.id, &against}}, against.student.id, 2);
    };
    const TableVerdict genuine = verdictOf(rtf, variant);
    EXPECT_EQ(genuine.verdict, Verdict::Genuine) << genuine.reason.toStdString();
    ASSERT_TRUE(genuine.result);
    EXPECT_EQ(genuine.result->points.size(), 2u);
    EXPECT_EQ(genuine.plan->seed, 99u);

    // Through LibreOffice and back: the table stays a table, and genuine.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice is missing: run scripts/install-deps";
    const QDir work(dir());
    QFile::copy(file.fileName(), work.filePath(QStringLiteral("report.rtf")));
    for (const auto& [format, from] :
         {std::pair{QStringLiteral("docx"), QStringLiteral("report.rtf")},
          std::pair{QStringLiteral("rtf"), QStringLiteral("docx/report.docx")}}) {
        QProcess process;
        process.start(soffice,
                      {QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("lo")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                       QStringLiteral("--outdir"), work.filePath(format), work.filePath(from)});
        ASSERT_TRUE(process.waitForFinished(120'000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    QFile again(work.filePath(QStringLiteral("rtf/report.rtf")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    const TableVerdict throughLibreOffice = verdictOf(again.readAll(), variant);
    EXPECT_EQ(throughLibreOffice.verdict, Verdict::Genuine) << throughLibreOffice.reason.toStdString();

    // One cell edited, as a word processor would: the mean reserve share at P = 10.
    const int reserve = FigureIndex("reservePercent");
    QTextDocument document;
    ReadRtf(rtf, document);
    QTextTable* table = nullptr;
    for (auto it = document.rootFrame()->begin(); !it.atEnd() && table == nullptr; ++it) {
        table = qobject_cast<QTextTable*>(it.currentFrame());
    }
    ASSERT_NE(table, nullptr);
    const QTextTableCell cell = table->cellAt(reserve + 1, 2);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    ASSERT_EQ(cursor.selectedText(),
              MeanAndInterval(series.result()->points[1].figures()[static_cast<std::size_t>(reserve)], u','));
    cursor.insertText(QStringLiteral("99,9 ± 0,1"));
    const QByteArray edited = WriteRtf(document);
    const TableVerdict editedVerdict = verdictOf(edited, variant);
    EXPECT_EQ(editedVerdict.verdict, Verdict::Edited);
    EXPECT_TRUE(editedVerdict.reason.contains(
        QStringLiteral("«%1» × «Ёмкость P = 10»").arg(FigureLabel("reservePercent"))))
        << editedVerdict.reason.toStdString();

    // Another variant's fields: t2 is fixed by the variant.
    Variant other = variant;
    other.parameters.texts[1] = QStringLiteral("18");
    EXPECT_EQ(verdictOf(rtf, other).verdict, Verdict::OtherVariant);
}

TEST_F(VariantWindowTest, WithoutAVariantReportsHaveNoLineUnlessAskedFor) {
    createMainWindow(Seed);
    const QString title = main().windowTitle();
    setClientField("edPaket", QStringLiteral("10"));
    runToEnd();
    EXPECT_EQ(boxLines().size(), 17);
    EXPECT_FALSE(boxLines().join(u'\n').contains(ProvenanceLabel()));
    EXPECT_EQ(main().findChild<QLabel*>(QStringLiteral("VariantStatus")), nullptr);
    EXPECT_EQ(main().windowTitle(), title);

    ASSERT_TRUE(command("actRecordParameters")->isEnabled());
    command("actRecordParameters")->trigger();
    runToEnd();
    const Provenance recorded = lastProvenance();
    EXPECT_FALSE(recorded.variant);
    EXPECT_EQ(recorded.run, 2u);
    EXPECT_EQ(recorded.parameters.texts[9], QStringLiteral("10"));

    command("actRecordParameters")->trigger();
    runToEnd();
    EXPECT_FALSE(IsProvenanceLine(boxLines().last()));
}

} // namespace
} // namespace packetsim::test
