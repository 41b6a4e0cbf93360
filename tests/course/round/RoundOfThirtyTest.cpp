// A course of thirty, end to end, with the real programs: the teacher makes
// the variants from a roster exported by an LMS (UTF-8 with BOM, ';'), each
// student opens theirs in the window, answers tasks 2–5 with the series
// window, runs and saves, and the teacher's check against the key calls every
// report and table genuine and grades every honest student's tasks passed.

#include "PrintQString.h"
#include "RoundPrograms.h"
#include "TheRound.h"
#include "course/CsvRecords.h"
#include "course/Provenance.h"
#include "course/ReportCheck.h"
#include "course/VariantFile.h"
#include "course/VariantFileName.h"
#include "richtext/RtfReader.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace packetsim::test {
namespace {

// What the teacher hands the checker: the reports gathered into a folder.
QStringList HandedIn(const Round& round, const QString& folderName) {
    const QDir folder(RoundFolder().filePath(folderName));
    QDir().mkpath(folder.path());
    QStringList files;
    for (const Student& student : round.roster.students) {
        const QString& report = round.reports.at(student.id);
        const QString copy = folder.filePath(QFileInfo(report).fileName());
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(report, copy));
        files << copy;
    }
    return files;
}

TEST(CourseRoundOfThirty, EveryStudentsSavedReportIsGenuine) {
    const Round& round = TheRound();
    ASSERT_TRUE(round.failure.isEmpty()) << round.failure.toStdString();
    ASSERT_EQ(round.roster.students.size(), 30u);
    EXPECT_EQ(round.roster.students[13].name, QStringLiteral("Мельникова-Орлова Ксения Юрьевна"));
    EXPECT_EQ(round.roster.students[29].group, QStringLiteral("ПИ-32"));
    EXPECT_TRUE(round.variantsSaid.startsWith(QStringLiteral("30 variant files written to ")))
        << round.variantsSaid.toStdString();
    EXPECT_EQ(QDir(RoundFolder().filePath(QStringLiteral("variants")))
                  .entryList({QStringLiteral("*.variant")}, QDir::Files)
                  .size(),
              30);
    const QDir variants(RoundFolder().filePath(QStringLiteral("variants")));
    EXPECT_EQ(variants.entryList({QStringLiteral("*.sheet.rtf")}, QDir::Files).size(), 30);
    EXPECT_TRUE(variants.exists(QStringLiteral("key.csv")));
    EXPECT_TRUE(variants.exists(QStringLiteral("key.rtf")));

    ASSERT_EQ(HandedIn(round, QStringLiteral("handed-in")).size(), 30);
    // The check as the teacher runs it, graded against the key, with the
    // grades and the feedback beside the gradebook, all kept for a look.
    const QString grades = RoundFolder().filePath(QStringLiteral("grades.csv"));
    QDir feedback(RoundFolder().filePath(QStringLiteral("feedback")));
    QFile::remove(grades);
    feedback.removeRecursively();
    const std::vector<GradebookRow> rows =
        CheckReports({RoundFolder().filePath(QStringLiteral("handed-in"))},
                     RoundFolder().filePath(QStringLiteral("gradebook.csv")),
                     {QStringLiteral("--key"), RoundFolder().filePath(QStringLiteral("variants/key.csv")),
                      QStringLiteral("--grades"), grades, QStringLiteral("--feedback"), feedback.path()});
    std::map<QString, std::vector<QString>> reports; // each student's reports, in order
    std::map<QString, std::vector<QString>> tables;  // each student's tables, as «item task»
    std::map<QString, std::map<QString, QString>>
        graded; // each student's grade by task, from the tables' rows
    for (const GradebookRow& row : rows) {
        // Every row, the reports' and the series' tables', genuine.
        const QString file = QFileInfo(row.file).fileName();
        EXPECT_EQ(row.verdict, QStringLiteral("genuine"))
            << file.toStdString() << " " << row.item.toStdString() << ": " << row.reason.toStdString();
        EXPECT_TRUE(row.reason.isEmpty()) << row.reason.toStdString();
        if (row.item.startsWith(QStringLiteral("report "))) {
            EXPECT_TRUE(row.task.isEmpty() && row.grade.isEmpty()) << file.toStdString();
            reports[row.student].push_back(row.item);
        } else {
            tables[row.student].push_back(row.item + u' ' + row.task);
            // The tables of one task (task 5's three) carry its one grade.
            const auto [at, first] = graded[row.student].emplace(row.task, row.grade);
            EXPECT_TRUE(first || at->second == row.grade)
                << row.student.toStdString() << " task " << row.task.toStdString();
        }
    }
    ASSERT_EQ(reports.size(), 30u);
    ASSERT_EQ(tables.size(), 30u);
    // Each table graded with the task it answers, in the order the student added them.
    std::vector<QString> answered;
    for (std::size_t k = 0; k < TablesPerStudent; ++k) {
        answered.push_back(QStringLiteral("table %1 %2").arg(k + 1).arg(TasksAnswered[k].task));
    }
    for (std::size_t k = 0; k < round.roster.students.size(); ++k) {
        // The file says whose it is, and its reports agree.
        const Student& student = round.roster.students[k];
        const QString file = QFileInfo(round.reports.at(student.id)).fileName();
        EXPECT_TRUE(file.startsWith(QStringLiteral("Отчет ")) && file.endsWith(NamePart(student) + ".rtf"))
            << file.toStdString();
        const std::vector<QString> expected =
            k < StudentsWithTwoRuns
                ? std::vector<QString>{QStringLiteral("report 1"), QStringLiteral("report 2")}
                : std::vector<QString>{QStringLiteral("report 1")};
        EXPECT_EQ(reports[student.id], expected) << student.id.toStdString();
        EXPECT_EQ(tables[student.id], answered) << student.id.toStdString();
        EXPECT_TRUE(feedback.exists(VariantFileName(student.id).chopped(8) + QStringLiteral(".feedback.rtf")))
            << student.id.toStdString();
    }
    EXPECT_EQ(feedback.entryList(QDir::Files).size(), 30);

    // The grades file: the roster's students in its order, each task's grade
    // the one its tables have in the gradebook, and the total their sum.
    const QByteArray gradesBytes = ReadBytes(grades);
    ASSERT_TRUE(gradesBytes.startsWith("\xef\xbb\xbf")) << "no byte order mark for Excel";
    std::vector<QStringList> records;
    ReadCsvRecords(
        QString::fromUtf8(gradesBytes.mid(3)), u',',
        [&records](CsvRecord&& record) {
            records.push_back(std::move(record.fields));
            return true;
        },
        [](int line, const QString& reason) {
            ADD_FAILURE() << "grades line " << line << ": " << reason.toStdString();
        });
    ASSERT_EQ(records.size(), 31u);
    const QStringList tasks{"2", "3", "4", "5"};
    EXPECT_EQ(records.front(), (QStringList{"id", "name", "group", "Задание 2", "Задание 3", "Задание 4",
                                            "Задание 5", "Итого"}));
    // The honest answers pass. The grading holds each task at 95 %, and its
    // chance misses were measured far rarer (some 3 in 400 of task 4); the
    // round's secret is fixed, so this is one draw, the same at every round,
    // and the bound (at most one honest miss in forty, none twice for a
    // student) is one that a sound grading keeps at almost any secret.
    int misses = 0;
    for (std::size_t k = 0; k < round.roster.students.size(); ++k) {
        const Student& student = round.roster.students[k];
        const QStringList& record = records[k + 1];
        ASSERT_EQ(record.size(), 8) << record.join(u',').toStdString();
        EXPECT_EQ(record.mid(0, 3), (QStringList{student.id, student.name, student.group}));
        int total = 0;
        for (qsizetype t = 0; t < tasks.size(); ++t) {
            EXPECT_EQ(record[3 + t], graded[student.id][tasks[t]])
                << student.id.toStdString() << " task " << tasks[t].toStdString();
            EXPECT_TRUE(record[3 + t] == QStringLiteral("1") || record[3 + t] == QStringLiteral("0"));
            total += record[3 + t].toInt();
        }
        EXPECT_EQ(record[7], QString::number(total)) << student.id.toStdString();
        EXPECT_GE(total, 3) << student.id.toStdString() << " missed more than one task";
        if (total < 4) {
            std::printf("an honest miss: %s, %s\n", qPrintable(student.id), qPrintable(record.join(u',')));
        }
        misses += 4 - total;
    }
    EXPECT_LE(misses, 3) << "honest answers graded failed, of 120";
}

// The second run's field is the student's own choice within their task 2,
// and the line under its report says so; the first is the variant's.
TEST(CourseRoundOfThirty, ASecondRunRecordsTheFieldItsTaskLetsTheStudentChange) {
    const Round& round = TheRound();
    ASSERT_TRUE(round.failure.isEmpty()) << round.failure.toStdString();
    const std::size_t capacityP = ParameterOfOption(QStringLiteral("capacityP")).value_or(ParameterCount);
    ASSERT_LT(capacityP, ParameterCount);
    for (std::size_t k = 0; k < StudentsWithTwoRuns; ++k) {
        const Student& student = StudentAt(round, k);
        const Variant variant = LoadVariantFile(round.variantFiles[k]);
        ASSERT_NE(variant.parameters.texts[capacityP], QStringLiteral("15")) << "no change to see";
        QTextDocument document;
        ReadRtf(ReadBytes(round.reports.at(student.id)), document);
        std::vector<QString> recorded;
        for (const FoundReport& report : FindReports(TextLines(document.toPlainText()))) {
            ASSERT_TRUE(report.provenance) << student.id.toStdString();
            const ProvenanceReading reading = ReadProvenanceLine(*report.provenance);
            ASSERT_TRUE(reading.provenance) << reading.reason.toStdString();
            recorded.push_back(reading.provenance->parameters.texts[capacityP]);
        }
        EXPECT_EQ(recorded, (std::vector<QString>{variant.parameters.texts[capacityP], QStringLiteral("15")}))
            << student.id.toStdString();
    }
}

} // namespace
} // namespace packetsim::test
