// The feedback sheets of a course written into one folder, as the batch and
// the check window both leave them: one per student of the roster, each with
// that student's rows only, and their grades where the key gave some.

#include "course/FeedbackFiles.h"

#include "PrintQString.h"
#include "support/RaisesAppError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace packetsim::test {
namespace {

Roster ThreeStudents() {
    Roster roster;
    roster.students = {{"2021001", "Иванов Иван", "ИВТ-21", 2},
                       {"2021002", "Петрова Анна", "ИВТ-21", 3},
                       {"2021003", "Сидоров Пётр", "ИВТ-22", 4}};
    return roster;
}

CheckedItem Row(const char* file, const char* student, const char* item, Verdict verdict) {
    return {QString::fromUtf8(file), QString::fromUtf8(student), QString::fromUtf8(item), verdict, {}, {}, 0};
}

// Each sheet's paragraphs joined into one text, by the file name it went to.
struct SheetRecorder {
    QString folder;
    std::map<QString, QString> sheets;
    SheetWriter writer() {
        return [this](const SheetText& sheet, const QString& path) {
            EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
            QStringList lines;
            for (const SheetParagraph& paragraph : sheet) {
                lines << paragraph.text;
            }
            sheets[QFileInfo(path).fileName()] = lines.join(u'\n');
        };
    }
};

CourseGrades GradesOf(const Roster& roster, const std::vector<bool>& passed) {
    CourseGrades grades;
    grades.tasks = {2};
    for (std::size_t k = 0; k < roster.students.size(); ++k) {
        TaskGrade grade;
        grade.task = 2;
        grade.passed = passed[k];
        grade.points = passed[k] ? 1 : 0;
        grades.students.push_back({roster.students[k], {grade}});
    }
    return grades;
}

TEST(FeedbackFiles, WritesEachStudentOfTheRosterTheirOwnRowsAndGrades) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const Roster roster = ThreeStudents();
    const std::vector<CheckedItem> items{
        Row("/w/2021001.rtf", "2021001", "report 1", Verdict::Genuine),
        Row("/w/2021003.rtf", "2021003", "report 1", Verdict::Edited),
        Row("/w/2021001.rtf", "2021001", "report 2", Verdict::OtherVariant),
        Row("/w/заметки.txt", "", "", Verdict::Unverifiable),
    };
    struct Case {
        const char* name;
        std::optional<CourseGrades> grades;
        QString passes; // the student whose sheet says task 2 is passed; empty: no sheet has grades
    };
    Roster reversed = roster; // grades in another order still reach their own students
    std::reverse(reversed.students.begin(), reversed.students.end());
    Roster stranger;
    stranger.students = {{"2021999", "Иванов Иван", "ИВТ-21", 2}};
    const Case cases[] = {
        {"without a key", std::nullopt, {}},
        {"with the roster's grades", GradesOf(roster, {true, false, false}), "2021001"},
        {"with the grades in another order", GradesOf(reversed, {true, false, false}), "2021003"},
        {"with the grades of another student", GradesOf(stranger, {true}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetRecorder recorder;
        recorder.folder = QDir(root.path()).filePath(QStringLiteral("отзывы/%1").arg(c.name));
        WriteFeedbackSheets(recorder.folder, roster, items, c.grades, recorder.writer());
        EXPECT_TRUE(QFileInfo(recorder.folder).isDir());
        ASSERT_EQ(recorder.sheets.size(), 3u);
        const QString ivanov = recorder.sheets["2021001.feedback.rtf"];
        const QString petrova = recorder.sheets["2021002.feedback.rtf"];
        const QString sidorov = recorder.sheets["2021003.feedback.rtf"];
        for (const auto& [id, sheet] : {std::pair{"2021001", ivanov}, std::pair{"2021003", sidorov}}) {
            const bool graded = c.grades.has_value() && !c.passes.isEmpty();
            EXPECT_EQ(sheet.contains(QStringLiteral("Задание 2: зачтено (1 из 1)")), c.passes == id) << id;
            EXPECT_EQ(sheet.contains(QStringLiteral("Задание 2: не зачтено (0 из 1)")),
                      graded && c.passes != id)
                << id;
        }
        EXPECT_TRUE(ivanov.contains(QStringLiteral("Иванов Иван")));
        EXPECT_TRUE(ivanov.contains(QStringLiteral("Отчёт 1 — подтверждён")));
        EXPECT_TRUE(ivanov.contains(QStringLiteral("Отчёт 2 — не засчитан")));
        EXPECT_FALSE(ivanov.contains(QStringLiteral("не подтверждён"))); // Сидоров's row
        EXPECT_FALSE(ivanov.contains(QStringLiteral("заметки")));
        EXPECT_TRUE(petrova.contains(QStringLiteral("Не найдено ни одного файла")));
        EXPECT_TRUE(sidorov.contains(QStringLiteral("Отчёт 1 — не подтверждён")));
        EXPECT_FALSE(sidorov.contains(QStringLiteral("подтверждён: все числа")));
    }
}

TEST(FeedbackFiles, AFolderThatCannotBeMadeIsAnErrorAndNoSheetIsWritten) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile file(QDir(root.path()).filePath(QStringLiteral("файл")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    int written = 0;
    EXPECT_TRUE(RaisesAppError(
        [&] {
            WriteFeedbackSheets(QDir(file.fileName()).filePath(QStringLiteral("отзывы")), ThreeStudents(), {},
                                std::nullopt, [&](const SheetText&, const QString&) { ++written; });
        },
        ErrorKind::FileNotCreated));
    EXPECT_EQ(written, 0);
}

} // namespace
} // namespace packetsim::test
