// `packetsim-batch check`, the real program on reports made as the window
// makes them: each run made again from the recomputed variant and compared,
// and a verdict for the genuine, the edited, a neighbour's, one without its
// provenance and a file cut short.

#include "course/CourseVariants.h"
#include "course/Provenance.h"
#include "course/SeriesProvenance.h"
#include "experiments/Figures.h"
#include "experiments/PairedDifference.h"
#include "experiments/Replication.h"
#include "experiments/RunStore.h"
#include "experiments/SeriesReport.h"
#include "experiments/SeriesView.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

constexpr const char* SecretHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
constexpr const char* RosterText = "ID,ФИО,Группа\n"
                                   "2021001,Иванов Иван,ИВТ-21\n"
                                   "2021002,Петрова Анна,ИВТ-21\n"
                                   "2021003,Сидоров Пётр,ИВТ-22\n";

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class CheckCommand : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        write("roster.csv", RosterText);
        write("course.key", SecretHex);
        Roster roster;
        for (const QString& line : QString::fromUtf8(RosterText).split(u'\n').mid(1, 3)) {
            const QStringList cells = line.split(u',');
            roster.students.push_back({cells[0], cells[1], cells[2], 0});
        }
        course_ =
            DeriveVariants(DefaultVariantTemplate(), CourseSecret(QByteArray::fromHex(SecretHex)), roster);
    }

    QString path(const QString& name) const { return root_.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const Variant& variant(int k) const { return course_.variants[static_cast<std::size_t>(k)]; }

    // A report as the window writes it for the student's variant at a place
    // of their stream: decimal commas, the model-time field a tick behind,
    // and the provenance line below; `parameters` the fields the run read.
    static QStringList WindowReport(const Variant& variant, const ModelParameters& parameters,
                                    std::uint64_t drawnBefore, std::uint64_t run) {
        const RunResult result = RunReplicationAt({parameters, QDateTime(QDate(2027, 1, 3), QTime(6, 0))},
                                                  run, variant.seed, drawnBefore);
        EXPECT_TRUE(result.finished());
        QStringList lines = result.reportLines;
        for (qsizetype k = 1; k < lines.size(); ++k) {
            lines[k].replace(u'.', u',');
        }
        lines[13] =
            lines[13].replace(QString::number(result.modelTime), QString::number(result.modelTime - 1));
        Provenance provenance;
        provenance.parameters = parameters;
        provenance.seed = variant.seed;
        provenance.run = run;
        provenance.drawnBefore = drawnBefore;
        provenance.variant = VariantMark{variant.student.id, variant.assignment, variant.attempt};
        provenance.version = QStringLiteral("1.0");
        lines << ProvenanceLine(provenance);
        return lines;
    }
    static QByteArray Rtf(const QStringList& lines) {
        QTextDocument document;
        document.setPlainText(lines.join(u'\n'));
        return WriteRtf(document);
    }

    // A series of the student's over capacityP (task 2 varies it), its table
    // as the window puts it in the box; with its provenance line below, or not.
    // Gives what the series ran to.
    static SeriesResult AppendSeriesTable(QTextCursor& cursor, const Variant& variant, bool provenance,
                                          std::uint64_t runsPerPoint = 3, std::uint64_t seed = 42) {
        SeriesPlan plan;
        plan.base = variant.parameters;
        plan.axes = {{8, {QStringLiteral("capacityP"), {QStringLiteral("5"), QStringLiteral("15")}}}};
        plan.runsPerPoint = runsPerPoint;
        plan.seed = seed;
        SeriesRuns runs = plan.runs();
        RunStore store;
        SeriesControl control;
        control.take = [&store](const RunResult& run) { store.add(run); };
        const SeriesResult result = RunSeries(runs, control);
        const SeriesView view(plan.sweepAxes(), std::move(runs), result);
        const SeriesReportTable table = SeriesTable(view, PairedDifferences(store, 0, 1));
        for (const QString& line : table.heading) {
            cursor.insertBlock();
            cursor.insertText(line);
        }
        QTextTable* cells = cursor.insertTable(static_cast<int>(table.rows.size()), 4);
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            for (int column = 0; column < 4; ++column) {
                cells->cellAt(static_cast<int>(row), column)
                    .firstCursorPosition()
                    .insertText(table.rows[row][column]);
            }
        }
        cursor.movePosition(QTextCursor::End);
        if (provenance) {
            SeriesProvenance series = SeriesProvenanceOf(plan);
            series.variant = VariantMark{variant.student.id, variant.assignment, variant.attempt};
            series.version = QStringLiteral("1.0");
            cursor.insertText(SeriesProvenanceLine(series));
        }
        return result;
    }

    Finished check(const QStringList& files, const QStringList& options = {}) const {
        QStringList arguments{"check", "--roster", path("roster.csv"), "--secret-file", path("course.key")};
        arguments << options;
        for (const QString& file : files) {
            arguments << path(file);
        }
        QProcess process;
        process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }
    // The gradebook's rows after its header, each without the file's folder.
    QStringList rows(const Finished& finished) const {
        QStringList lines = QString::fromUtf8(finished.out).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.value(0), QStringLiteral("file,student,item,verdict,reason"));
        lines.removeFirst();
        for (QString& line : lines) {
            line.remove(root_.path() + u'/');
        }
        return lines;
    }

    QTemporaryDir root_;
    CourseVariants course_;
};

TEST_F(CheckCommand, FindsEveryGenuineReportInRtfAndInPlainText) {
    const Variant& ivanov = variant(0);
    // Task 2 varies capacityP: another value of it is still the student's own variant.
    ModelParameters task2 = ivanov.parameters;
    task2.texts[8] = QStringLiteral("5");
    const QStringList reports =
        WindowReport(ivanov, ivanov.parameters, 0, 1) + WindowReport(ivanov, task2, 2345, 2);
    write("2021001-report.rtf", Rtf(QStringList{"Отчёт студента"} + reports));
    write("2021001.txt", reports.join(QStringLiteral("\r\n")).toUtf8());
    const Finished finished = check({"2021001-report.rtf", "2021001.txt"});
    EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    EXPECT_EQ(rows(finished), (QStringList{"2021001-report.rtf,2021001,report 1,genuine,",
                                           "2021001-report.rtf,2021001,report 2,genuine,",
                                           "2021001.txt,2021001,report 1,genuine,",
                                           "2021001.txt,2021001,report 2,genuine,"}));
}

// The series' tables of a file, after its reports: run again and proved,
// and one without its provenance line unverifiable. A file of tables alone
// has no row of its own for the missing reports.
TEST_F(CheckCommand, ChecksEverySeriesTableAfterTheReports) {
    const Variant& ivanov = variant(0);
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(WindowReport(ivanov, ivanov.parameters, 0, 1).join(u'\n'));
    AppendSeriesTable(cursor, ivanov, true);
    AppendSeriesTable(cursor, ivanov, false);
    write("2021001-report.rtf", WriteRtf(document));
    QTextDocument tablesOnly;
    QTextCursor end(&tablesOnly);
    AppendSeriesTable(end, ivanov, true);
    write("2021001-tables.rtf", WriteRtf(tablesOnly));
    const Finished finished = check({"2021001-report.rtf", "2021001-tables.rtf"});
    EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    EXPECT_EQ(rows(finished),
              (QStringList{"2021001-report.rtf,2021001,report 1,genuine,",
                           "2021001-report.rtf,2021001,table 1,genuine,",
                           "2021001-report.rtf,2021001,table 2,unverifiable,нет строки параметров серии",
                           "2021001-tables.rtf,2021001,table 1,genuine,"}));
}

TEST_F(CheckCommand, TellsForgeriesByTheirVerdictAndReason) {
    const Variant& ivanov = variant(0);
    const QStringList genuine = WindowReport(ivanov, ivanov.parameters, 0, 1);

    QStringList edited = genuine;
    const qsizetype equals = edited[3].indexOf(u'=');
    edited[3] = edited[3].left(equals + 1) + QStringLiteral(" 0,42"); // the mean queue of A
    write("2021001-edited.rtf", Rtf(edited));

    // Петрова hands in Иванов's report, under the name the window gives her reports.
    write("Отчет 03.01.2027 6-00-00 2021002 Петрова_Анна.rtf", Rtf(genuine));

    ModelParameters foreign = ivanov.parameters; // a field the variant fixes, changed, run and all
    foreign.texts[9] = QStringLiteral("150");
    write("2021001-packets.rtf", Rtf(WindowReport(ivanov, foreign, 0, 1)));

    write("2021001-bare.rtf", Rtf(genuine.mid(0, 17)));
    const QByteArray whole = Rtf(genuine);
    write("2021001-cut.rtf", whole.left(whole.size() / 2));
    write("2021001-empty.txt", "");
    write("2021001-binary.txt", QByteArray("\x00\x01\x02", 3));

    const Finished finished = check(
        {"2021001-edited.rtf", "Отчет 03.01.2027 6-00-00 2021002 Петрова_Анна.rtf", "2021001-packets.rtf",
         "2021001-bare.rtf", "2021001-cut.rtf", "2021001-empty.txt", "2021001-binary.txt", "missing.rtf"});
    EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    const QStringList got = rows(finished);
    ASSERT_EQ(got.size(), 8) << finished.out.toStdString();
    EXPECT_EQ(got[0],
              QStringLiteral("2021001-edited.rtf,2021001,report 1,edited,не совпадают строки отчёта 4"));
    EXPECT_EQ(got[1], QStringLiteral(
                          "Отчет 03.01.2027 6-00-00 2021002 Петрова_Анна.rtf,2021002,report 1,other-variant,"
                          "отчёт сделан по варианту студента 2021001"));
    EXPECT_TRUE(got[2].startsWith(QStringLiteral("2021001-packets.rtf,2021001,report 1,other-variant,"
                                                 "поля не из варианта: packets = 150 вместо 200")))
        << got[2].toStdString();
    EXPECT_EQ(got[3],
              QStringLiteral("2021001-bare.rtf,2021001,report 1,unverifiable,нет строки параметров прогона"));
    EXPECT_TRUE(got[4].startsWith(QStringLiteral("2021001-cut.rtf,2021001,"))) << got[4].toStdString();
    EXPECT_TRUE(got[4].contains(QStringLiteral(",unverifiable,"))) << got[4].toStdString();
    EXPECT_EQ(got[5], QStringLiteral("2021001-empty.txt,2021001,,unverifiable,в файле нет отчёта"));
    EXPECT_EQ(got[6],
              QStringLiteral("2021001-binary.txt,2021001,,unverifiable,ни RTF, ни текст")
                  .replace(QStringLiteral("ни RTF, ни текст"), QStringLiteral("\"ни RTF, ни текст\"")));
    EXPECT_TRUE(got[7].startsWith(QStringLiteral("missing.rtf,,,unverifiable,"))) << got[7].toStdString();
}

// A folder named as a work: every report file below it, by name at each level.
TEST_F(CheckCommand, ChecksEveryWorkOfAFolderInTheOrderOfTheirNames) {
    ASSERT_TRUE(QDir(root_.path()).mkpath("works/Петрова"));
    const Variant& ivanov = variant(0);
    const Variant& petrova = variant(1);
    write("works/Петрова/2021002.rtf", Rtf(WindowReport(petrova, petrova.parameters, 0, 1)));
    write("works/2021001.TXT", WindowReport(ivanov, ivanov.parameters, 0, 1).join(u'\n').toUtf8());
    write("works/2021001.pdf", "%PDF-1.4");
    write("works/2021003.txt", "");
    const Finished finished = check({"works", "2021001.rtf"});
    EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    const QStringList got = rows(finished);
    ASSERT_EQ(got.size(), 4) << finished.out.toStdString();
    EXPECT_EQ(got[0], QStringLiteral("works/2021001.TXT,2021001,report 1,genuine,"));
    EXPECT_EQ(got[1], QStringLiteral("works/2021003.txt,2021003,,unverifiable,в файле нет отчёта"));
    EXPECT_EQ(got[2], QStringLiteral("works/Петрова/2021002.rtf,2021002,report 1,genuine,"));
    EXPECT_TRUE(got[3].startsWith(QStringLiteral("2021001.rtf,2021001,,unverifiable,файл не читается: ")))
        << got[3].toStdString();
}

TEST_F(CheckCommand, ChecksAtMost500ReportsOfAFile) {
    const Variant& ivanov = variant(0);
    const QStringList report = WindowReport(ivanov, ivanov.parameters, 0, 1);
    QStringList many;
    for (int k = 0; k < 502; ++k) {
        many << report;
    }
    write("2021001-many.txt", many.join(u'\n').toUtf8());
    const QStringList got = rows(check({"2021001-many.txt"}));
    ASSERT_EQ(got.size(), 501);
    EXPECT_EQ(got[499], QStringLiteral("2021001-many.txt,2021001,report 500,genuine,"));
    EXPECT_EQ(got[500], QStringLiteral("2021001-many.txt,2021001,reports 501-502,unverifiable,"
                                       "больше 500 отчётов в одном файле: остальные не проверены"));
}

// With a key, every student of the roster gets a grade on each of its tasks
// and a feedback sheet; a task without its table in the work is not passed,
// and the sheet says so beside the verdicts on the reports.
TEST_F(CheckCommand, GradesAgainstTheKeyAndWritesEachStudentsSheet) {
    const Variant& ivanov = variant(0);
    write("2021001-report.rtf", Rtf(WindowReport(ivanov, ivanov.parameters, 0, 1)));
    write("key.csv", "student,name,group,task,parameter,value,figure,runs,mean,low,high\n"
                     "2021001,Иванов Иван,ИВТ-21,2,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n"
                     "2021001,Иванов Иван,ИВТ-21,3,lambda1,0.1,meanQueueA,10000,40,39.5,40.5\n"
                     "2021002,Петрова Анна,ИВТ-21,2,capacityP,5,reservePercent,10000,11.5,11.3,11.7\n");
    const Finished finished =
        check({"2021001-report.rtf"},
              {"--key", path("key.csv"), "--grades", path("grades.csv"), "--feedback", path("sheets")});
    EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(finished.out).remove(root_.path() + u'/'),
              QStringLiteral("file,student,item,verdict,reason,task,grade\n"
                             "2021001-report.rtf,2021001,report 1,genuine,,,\n"));

    QFile grades(path("grades.csv"));
    ASSERT_TRUE(grades.open(QIODevice::ReadOnly));
    EXPECT_EQ(grades.readAll(), "\xEF\xBB\xBF" + QStringLiteral("id,name,group,Задание 2,Задание 3,Итого\n"
                                                                "2021001,Иванов Иван,ИВТ-21,0,0,0\n"
                                                                "2021002,Петрова Анна,ИВТ-21,0,0,0\n"
                                                                "2021003,Сидоров Пётр,ИВТ-22,0,0,0\n")
                                                     .toUtf8());

    QFile sheet(path("sheets/2021001.feedback.rtf"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    QTextDocument document;
    ReadRtf(sheet.readAll(), document);
    const QString text = document.toPlainText();
    for (const QString& expected :
         {QStringLiteral("Иванов Иван"),
          QStringLiteral("Отчёт 1 — подтверждён: все числа совпали с повторным прогоном."),
          QStringLiteral("Задание 2: не зачтено (0 из 1)"),
          QStringLiteral("в работе нет таблицы, где меняется «Ёмкость P»"),
          QStringLiteral("в работе нет таблицы, где меняется «Lambda1»")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\nnot in:\n" << text.toStdString();
    }
    EXPECT_TRUE(QFile::exists(path("sheets/2021002.feedback.rtf")));
    EXPECT_TRUE(QFile::exists(path("sheets/2021003.feedback.rtf")));
}

// A task answered by a genuine table of the student's own variant and seed,
// whose means the key holds: the task passes, and the table's row says so.
TEST_F(CheckCommand, GradesATaskByTheTableThatAnswersIt) {
    const Variant& ivanov = variant(0);
    QTextDocument document;
    QTextCursor cursor(&document);
    const SeriesResult series = AppendSeriesTable(cursor, ivanov, true, 20, ivanov.seed);
    write("2021001-tables.rtf", WriteRtf(document));
    const std::size_t reserve = static_cast<std::size_t>(FigureIndex("reservePercent"));
    QByteArray key = "student,task,parameter,value,figure,runs,mean,low,high\n";
    for (const auto& [point, value] : {std::pair{0, "5"}, std::pair{1, "15"}}) {
        const double mean = series.points[static_cast<std::size_t>(point)].figures()[reserve].mean;
        key += QStringLiteral("2021001,2,capacityP,%1,reservePercent,10000,%2,%3,%4\n")
                   .arg(QString::fromLatin1(value))
                   .arg(mean, 0, 'g', 17)
                   .arg(mean - 0.01, 0, 'g', 17)
                   .arg(mean + 0.01, 0, 'g', 17)
                   .toUtf8();
    }
    write("key.csv", key);
    const Finished finished = check({"2021001-tables.rtf"}, {"--key", path("key.csv")});
    EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(finished.out).remove(root_.path() + u'/'),
              QStringLiteral("file,student,item,verdict,reason,task,grade\n"
                             "2021001-tables.rtf,2021001,table 1,genuine,,2,1\n"));
}

TEST_F(CheckCommand, RefusesABadKeyOrGradesWithoutOne) {
    write("x.rtf", "");
    write("key.csv", "student,task,parameter,value,figure,runs,mean,low,high\n"
                     "2021001,2,capacityP,5,reservePercent,10000,12.5,12.9,12.7\n");
    const Finished badKey = check({"x.rtf"}, {"--key", path("key.csv")});
    EXPECT_EQ(badKey.exitCode, 2);
    EXPECT_TRUE(badKey.out.isEmpty());
    EXPECT_EQ(
        QString::fromUtf8(badKey.err),
        QStringLiteral(
            "packetsim-batch: check: Ключ, строка 2: среднее 12.5 не внутри интервала [12.9; 12.7].\n"));

    const Finished noKey = check({"x.rtf"}, {"--grades", path("grades.csv")});
    EXPECT_EQ(noKey.exitCode, 2);
    EXPECT_TRUE(QString::fromUtf8(noKey.err).contains(QStringLiteral("--grades needs --key")));
    EXPECT_FALSE(QFile::exists(path("grades.csv")));
}

TEST_F(CheckCommand, RefusesWithoutTheSecretAndMakesNone) {
    QStringList arguments{"check",         "--roster",       path("roster.csv"),
                          "--secret-file", path("none.key"), path("x.rtf")};
    QProcess process;
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM), arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_FALSE(QFile::exists(path("none.key")));
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

} // namespace
} // namespace packetsim::test
