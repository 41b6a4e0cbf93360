// A course of thirty, end to end, with the real programs: the teacher makes
// the variants from a roster exported by an LMS (UTF-8 with BOM, ';'), each
// student opens theirs in the window, runs and saves, and the teacher's check
// calls every report genuine.

#include "PrintQString.h"
#include "RoundPrograms.h"
#include "TheRound.h"
#include "course/Provenance.h"
#include "course/ReportCheck.h"
#include "course/VariantFile.h"
#include "richtext/RtfReader.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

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
    std::map<QString, std::vector<QString>> reports; // each student's reports, in order
    // The gradebook stays beside the reports, for a look at a real one.
    for (const GradebookRow& row : CheckReports({RoundFolder().filePath(QStringLiteral("handed-in"))},
                                                RoundFolder().filePath(QStringLiteral("gradebook.csv")))) {
        // Every row, the series' tables' too where the check has them, genuine.
        const QString file = QFileInfo(row.file).fileName();
        EXPECT_EQ(row.verdict, QStringLiteral("genuine"))
            << file.toStdString() << " " << row.item.toStdString() << ": " << row.reason.toStdString();
        EXPECT_TRUE(row.reason.isEmpty()) << row.reason.toStdString();
        if (row.item.startsWith(QStringLiteral("report "))) {
            reports[row.student].push_back(row.item);
        }
    }
    ASSERT_EQ(reports.size(), 30u);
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
    }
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
