#include "course/FeedbackSheet.h"

#include <QFileInfo>

#include <cstring>
#include <utility>

namespace packetsim {

namespace {

QString VerdictWords(Verdict verdict) {
    switch (verdict) {
    case Verdict::Genuine:
        return QStringLiteral("подтверждён: все числа совпали с повторным прогоном");
    case Verdict::Edited:
        return QStringLiteral("не подтверждён: числа не совпали с повторным прогоном");
    case Verdict::OtherVariant:
        return QStringLiteral("не засчитан: сделан не по вашему варианту");
    case Verdict::Unverifiable:
        return QStringLiteral("проверить не удалось");
    }
    return {};
}

// "report 2" as the gradebook names it, in Russian.
QString OneItemWords(const QString& item) {
    for (const auto& [english, russian] : {std::pair{"reports", "Отчёты"}, std::pair{"report", "Отчёт"},
                                           std::pair{"tables", "Таблицы"}, std::pair{"table", "Таблица"}}) {
        if (item.startsWith(QLatin1String(english))) {
            return QString::fromUtf8(russian) + item.mid(qsizetype(std::strlen(english)));
        }
    }
    return item;
}

// An item, or the items a task joined ("table 4, table 5"): «Таблица 4, таблица 5».
QString ItemWords(const QString& item) {
    if (item.isEmpty()) {
        return QStringLiteral("Файл");
    }
    QStringList words;
    for (const QString& one : item.split(QStringLiteral(", "))) {
        words.append(words.isEmpty() ? OneItemWords(one) : OneItemWords(one).toLower());
    }
    return words.join(QStringLiteral(", "));
}

QString PointsWords(double points) {
    return QString::number(points, 'g', 6).replace(u'.', u',');
}

void AddItems(SheetText& sheet, const std::vector<CheckedItem>& items) {
    sheet.push_back({SheetStyle::Heading, QStringLiteral("Что найдено в ваших файлах")});
    if (items.empty()) {
        sheet.push_back(
            {SheetStyle::Text, QStringLiteral("Не найдено ни одного файла с вашим номером в имени "
                                              "и ни одного отчёта, сделанного по вашему варианту.")});
        return;
    }
    sheet.push_back(
        {SheetStyle::Text,
         QStringLiteral("Каждый отчёт и каждая таблица прогнаны заново с вашим вариантом, и все числа "
                        "сравнены с записанными в файле.")});
    QString file;
    for (const CheckedItem& item : items) {
        if (item.file != file) {
            file = item.file;
            sheet.push_back(
                {SheetStyle::Text, QStringLiteral("Файл «%1»:").arg(QFileInfo(file).fileName()), true});
        }
        sheet.push_back({SheetStyle::Item, ItemWords(item.item) + QStringLiteral(" — ") +
                                               VerdictWords(item.verdict) + QStringLiteral(".")});
        if (!item.reason.isEmpty()) {
            sheet.push_back({SheetStyle::SubItem, QStringLiteral("Причина: ") + item.reason});
        }
    }
}

void AddGrades(SheetText& sheet, const StudentGrades& grades) {
    sheet.push_back({SheetStyle::Heading, QStringLiteral("Оценки по заданиям")});
    for (const TaskGrade& grade : grades.tasks) {
        const QString verdict = grade.passed ? QStringLiteral("зачтено") : QStringLiteral("не зачтено");
        QString line = QStringLiteral("Задание %1: %2 (%3 из %4)")
                           .arg(grade.task)
                           .arg(verdict, PointsWords(grade.points), PointsWords(TaskPoints));
        if (!grade.item.isEmpty()) {
            line += QStringLiteral(" — ") + ItemWords(grade.item).toLower();
        }
        sheet.push_back({SheetStyle::Item, line, true});
        for (const QString& reason : grade.reasons) {
            sheet.push_back({SheetStyle::SubItem, reason});
        }
    }
    sheet.push_back({SheetStyle::Text,
                     QStringLiteral("Итого: %1 из %2.")
                         .arg(PointsWords(grades.total()),
                              PointsWords(TaskPoints * static_cast<double>(grades.tasks.size()))),
                     true});
    sheet.push_back(
        {SheetStyle::Note,
         QStringLiteral("Как проверяются задания. Таблица задания должна быть подтверждена повторным "
                        "прогоном, сделана с вашим вариантом и по параметру и значениям задания. Среднее "
                        "в каждой точке сравнивается с точным значением из ключа преподавателя (по многим "
                        "прогонам). Допуск — доверительный интервал по вашим n прогонам в точке, "
                        "t·s/√n: чем больше n, тем он уже. Чтобы случайный разброс не снижал оценку, "
                        "95 % относится ко всему заданию сразу: если в задании m чисел, каждое "
                        "проверяется с уровнем 1 − 5 %/m. Если задание спрашивает о тенденции (доля "
                        "резерва падает с ростом «Ёмкость P», очередь A растёт с уменьшением Lambda1, "
                        "сбоев AB1 больше, когда сбои включены, интервал сужается с числом прогонов), "
                        "она проверяется там, где ключ показывает её надёжнее вашего случайного разброса.")});
}

} // namespace

SheetText FeedbackSheet(const Student& student, const std::vector<CheckedItem>& items,
                        const std::optional<StudentGrades>& grades) {
    SheetText sheet;
    sheet.push_back({SheetStyle::Title, QStringLiteral("Проверка лабораторной работы: ") + student.name});
    QString who = QStringLiteral("Номер: ") + student.id;
    if (!student.group.isEmpty()) {
        who += QStringLiteral(", группа ") + student.group;
    }
    sheet.push_back({SheetStyle::Text, who + QStringLiteral(".")});
    AddItems(sheet, items);
    if (grades) {
        AddGrades(sheet, *grades);
    }
    return sheet;
}

QString FeedbackFileName(const QString& variantFileName) {
    QString stem = variantFileName;
    if (stem.endsWith(QLatin1String(".variant"))) {
        stem.chop(8);
    }
    return stem + QStringLiteral(".feedback.rtf");
}

} // namespace packetsim
