#include "course/Gradebook.h"

#include "PrintQString.h"
#include "course/FeedbackSheet.h"
#include "experiments/Figures.h"
#include "richtext/RtfReader.h"
#include "richtext/SheetDocument.h"

#include <QTextDocument>

#include <gtest/gtest.h>
#include <limits>

using namespace packetsim;

namespace {

KeyRow Key(const char* student, int task, const char* parameter, const char* value, double mean) {
    KeyRow row;
    row.student = QString::fromUtf8(student);
    row.task = task;
    row.parameter = QString::fromLatin1(parameter);
    row.value = QString::fromLatin1(value);
    row.figure = "meanQueueA";
    row.runs = 10000;
    row.mean = mean;
    row.low = mean - 0.01;
    row.high = mean + 0.01;
    return row;
}

TaskAnswer Answer(const char* parameter, const std::vector<std::pair<const char*, double>>& means) {
    TaskAnswer answer;
    answer.item = QStringLiteral("table 1");
    answer.verdict = Verdict::Genuine;
    answer.ownVariant = true;
    answer.parameter = QString::fromLatin1(parameter);
    for (const auto& [value, mean] : means) {
        AnswerPoint point{QString::fromLatin1(value), {}};
        point.figures.assign(Figures().size(), FigureSummary{});
        point.figures[static_cast<std::size_t>(FigureIndex("meanQueueA"))] = {20, mean, 0.5, std::nullopt};
        answer.points.push_back(point);
    }
    return answer;
}

Student Named(const char* id, const char* name, const char* group) {
    Student student;
    student.id = QString::fromUtf8(id);
    student.name = QString::fromUtf8(name);
    student.group = QString::fromUtf8(group);
    return student;
}

// Two students: the first passes task 3 and misses task 4, the second has no tables.
std::vector<StudentGrades> TwoStudents(std::vector<int>& tasks) {
    const KeyByStudent key = KeyOfStudents({
        Key("2021001", 3, "lambda1", "0.16", 1.0),
        Key("2021001", 3, "lambda1", "0.1", 30.0),
        Key("2021001", 4, "failures", "off", 5.0),
        Key("2021001", 4, "failures", "on", 6.0),
        Key("2021002", 3, "lambda1", "0.16", 1.5),
    });
    tasks = KeyTasks(key);
    const std::vector<TaskAnswer> answers{Answer("lambda1", {{"0,16", 1.1}, {"0,1", 29.9}}),
                                          Answer("failures", {{"off", 5.0}, {"on", 9.0}})};
    return {GradeStudent(Named("2021001", "Иванов Иван", "ИВТ-21"), key, tasks, answers),
            GradeStudent(Named("2021002", "Петрова, Анна", "ИВТ-21"), key, tasks, {})};
}

TEST(Gradebook, GradesEveryTaskOfTheKeyForEveryStudent) {
    std::vector<int> tasks;
    const std::vector<StudentGrades> grades = TwoStudents(tasks);
    EXPECT_EQ(tasks, (std::vector<int>{3, 4}));
    ASSERT_EQ(grades[0].tasks.size(), 2u);
    EXPECT_TRUE(grades[0].tasks[0].passed);
    EXPECT_FALSE(grades[0].tasks[1].passed);
    EXPECT_EQ(grades[0].total(), 1.0);
    ASSERT_EQ(grades[1].tasks.size(), 2u);
    EXPECT_EQ(grades[1].tasks[0].reasons,
              QStringList{QStringLiteral("в работе нет таблицы, где меняется «Lambda1»")});
    EXPECT_EQ(grades[1].tasks[1].reasons, QStringList{QStringLiteral("в ключе нет этого задания для вас")});
    EXPECT_EQ(grades[1].total(), 0.0);
}

TEST(Gradebook, WritesTheGradesForAnImportByStudentId) {
    std::vector<int> tasks;
    const QByteArray csv = GradesCsv(TwoStudents(tasks), tasks);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(csv.mid(3)), QStringLiteral("id,name,group,Задание 3,Задание 4,Итого\n"
                                                            "2021001,Иванов Иван,ИВТ-21,1,0,1\n"
                                                            "2021002,\"Петрова, Анна\",ИВТ-21,0,0,0\n"));
}

TEST(Gradebook, WritesTheRowsWithTheirTaskAndGrade) {
    CheckedItem table{QStringLiteral("Отчет Иванов.rtf"),
                      QStringLiteral("2021001"),
                      QStringLiteral("table 1"),
                      Verdict::Genuine,
                      QString(),
                      3,
                      1};
    CheckedItem report{QStringLiteral("a,b.rtf"),
                       QStringLiteral("2021001"),
                       QStringLiteral("report 1"),
                       Verdict::Edited,
                       QStringLiteral("строка «t1: \"среднее\"» отличается"),
                       std::nullopt,
                       0};
    EXPECT_EQ(GradebookHeader(true), "file,student,item,verdict,reason,task,grade\n");
    EXPECT_EQ(GradebookHeader(false), "file,student,item,verdict,reason\n");
    EXPECT_EQ(QString::fromStdString(GradebookRow(table, true)),
              QStringLiteral("Отчет Иванов.rtf,2021001,table 1,genuine,,3,1\n"));
    EXPECT_EQ(QString::fromStdString(GradebookRow(report, true)),
              QStringLiteral(
                  "\"a,b.rtf\",2021001,report 1,edited,\"строка «t1: \"\"среднее\"\"» отличается\",,\n"));
    EXPECT_EQ(QString::fromStdString(GradebookRow(table, false)),
              QStringLiteral("Отчет Иванов.rtf,2021001,table 1,genuine,\n"));
}

// The sheet a student gets, written as RTF and read back as a word processor would.
TEST(FeedbackSheet, SaysEachVerdictAndEachTasksReasons) {
    std::vector<int> tasks;
    const std::vector<StudentGrades> grades = TwoStudents(tasks);
    const std::vector<CheckedItem> items{
        {QStringLiteral("/work/Отчет 2021001.rtf"), QStringLiteral("2021001"), QStringLiteral("report 1"),
         Verdict::Genuine, QString(), std::nullopt, 0},
        {QStringLiteral("/work/Отчет 2021001.rtf"), QStringLiteral("2021001"), QStringLiteral("report 2"),
         Verdict::Edited, QStringLiteral("строка 12 «средняя длина очередей A» отличается"), std::nullopt, 0},
    };
    QTextDocument document;
    ReadRtf(WriteSheetDocument(FeedbackSheet(grades[0].student, items, grades[0])), document);
    const QString text = document.toPlainText();
    for (const QString& expected : {
             QStringLiteral("Проверка лабораторной работы: Иванов Иван"),
             QStringLiteral("Номер: 2021001, группа ИВТ-21."),
             QStringLiteral("Файл «Отчет 2021001.rtf»:"),
             QStringLiteral("Отчёт 1 — подтверждён: все числа совпали с повторным прогоном."),
             QStringLiteral("Отчёт 2 — не подтверждён: числа не совпали с повторным прогоном."),
             QStringLiteral("Причина: строка 12 «средняя длина очередей A» отличается"),
             QStringLiteral("Задание 3: зачтено (1 из 1) — таблица 1"),
             QStringLiteral("Задание 4: не зачтено (0 из 1) — таблица 1"),
             grades[0].tasks[1].reasons.front(),
             QStringLiteral("Итого: 1 из 2."),
         }) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\nnot in:\n" << text.toStdString();
    }
    EXPECT_EQ(grades[0].tasks[1].reasons.front(),
              QStringLiteral("Сбои = есть: средняя длина очередей A 9,00 вне 6,00 ± 0,29"));
}

TEST(FeedbackSheet, TellsAStudentWithNothingFound) {
    QTextDocument document;
    ReadRtf(WriteSheetDocument(FeedbackSheet(Named("2021003", "Сидоров", ""), {}, std::nullopt)), document);
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Номер: 2021003.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Не найдено ни одного файла с вашим номером")));
    EXPECT_FALSE(text.contains(QStringLiteral("Оценки по заданиям")));
    EXPECT_EQ(FeedbackFileName(QStringLiteral("2021003.variant")), QStringLiteral("2021003.feedback.rtf"));
}

} // namespace
