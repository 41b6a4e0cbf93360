#include "batch/AssignmentSheet.h"

#include "batch/RtfBlocks.h"
#include "text/AppError.h"

#include <utility>
#include <vector>

namespace packetsim {

namespace {

// The columns of the fields' table and of the tasks', in twips:
// they fit the narrowest page a word processor gives an RTF without its own.
const std::vector<int> FieldColumns{2600, 2000, 2600, 2000};
const std::vector<int> TaskColumns{1000, 2500, 3300, 2400};

QString Value(std::size_t parameter, const QString& value) {
    return parameter == FailuresParameter ? ValueCaption(parameter, value) : DecimalComma(value);
}

// As the series window's «Значения» takes them: ";" between values that
// hold a decimal comma.
QString ValuesText(std::size_t parameter, const QStringList& values) {
    QStringList shown;
    bool comma = false;
    for (const QString& value : values) {
        shown.append(Value(parameter, value));
        comma = comma || shown.back().contains(u',');
    }
    return shown.join(comma ? QStringLiteral("; ") : QStringLiteral(", "));
}

void AppendStudent(QByteArray& out, const Variant& variant) {
    AppendRtfParagraph(out, QStringLiteral("Вариант: ") + variant.student.name,
                       {.halfPoints = 28, .bold = true, .spaceAfter = 120});
    QString who = QStringLiteral("Группа: ") + variant.student.group + QStringLiteral(". Номер: ") +
                  variant.student.id + QStringLiteral(". Задание: ") + variant.assignment + u'.';
    AppendRtfParagraph(out, who, {.spaceAfter = 120});
    AppendRtfParagraph(out,
                       QStringLiteral("Поля главного окна (их подставляет «Файл → Открыть вариант…»; "
                                      "дробные числа — с десятичной запятой):"),
                       {.spaceAfter = 60});
    // Two fields a row, so the assignment starts on the first page.
    std::vector<std::pair<QString, QString>> fields;
    for (std::size_t parameter = 0; parameter < ParameterCount; ++parameter) {
        fields.emplace_back(ParameterCaption(parameter),
                            Value(parameter, variant.parameters.texts[parameter]));
    }
    fields.emplace_back(QStringLiteral("Возможны сбои"), variant.parameters.failures
                                                             ? QStringLiteral("да (флажок стоит)")
                                                             : QStringLiteral("нет (флажок снят)"));
    const QString field = QStringLiteral("Поле");
    const QString value = QStringLiteral("Значение");
    AppendRtfTableRow(out, FieldColumns, {field, value, field, value}, {.halfPoints = 20, .bold = true});
    for (std::size_t at = 0; at < fields.size(); at += 2) {
        QStringList cells{fields[at].first, fields[at].second};
        if (at + 1 < fields.size()) {
            cells << fields[at + 1].first << fields[at + 1].second;
        }
        AppendRtfTableRow(out, FieldColumns, cells, {.halfPoints = 20});
    }
}

void AppendTasks(QByteArray& out, const Variant& variant) {
    AppendRtfParagraph(out, QStringLiteral("Серии заданий (окно «Серия прогонов», Ctrl+E):"),
                       {.spaceBefore = 200, .spaceAfter = 60});
    AppendRtfTableRow(out, TaskColumns,
                      {QStringLiteral("Задание"), QStringLiteral("Параметр"), QStringLiteral("Значения"),
                       QStringLiteral("Прогонов в точке")},
                      {.halfPoints = 20, .bold = true});
    for (const TaskPlan& task : variant.tasks) {
        QString parameter;
        QString values;
        if (task.parameter) {
            parameter = ParameterCaption(*task.parameter);
            values = task.values.isEmpty() ? QStringLiteral("по заданию")
                                           : ValuesText(*task.parameter, task.values);
        } else {
            // A task of runs repeats the variant's own point.
            const std::size_t capacity = *ParameterOfOption(QStringLiteral("capacityP"));
            parameter = ParameterCaption(capacity) + QStringLiteral(" (одно значение)");
            values = Value(capacity, variant.parameters.texts[capacity]);
        }
        AppendRtfTableRow(out, TaskColumns,
                          {QString::number(task.task), parameter, values, TaskRunsText(task)},
                          {.halfPoints = 20});
    }
    AppendRtfParagraph(out,
                       QStringLiteral("Берите эти числа вместо приведённых в тексте задания ниже: с открытым "
                                      "вариантом их ставит список «Задание» окна «Серия прогонов». "
                                      "Добавьте в отчёт таблицу каждой серии («Добавить в отчёт»)."),
                       {.italic = true, .spaceBefore = 120, .spaceAfter = 240});
}

} // namespace

QString TaskRunsText(const TaskPlan& task) {
    if (!task.parameter) {
        return task.values.join(QStringLiteral(", "));
    }
    return task.task == 4 ? QStringLiteral("20, затем 200") : QStringLiteral("20");
}

QByteArray WriteAssignmentSheet(const Variant& variant, QByteArrayView assignment) {
    const QByteArray document = assignment.toByteArray();
    const qsizetype body = document.indexOf("\\pard");
    const qsizetype end = document.lastIndexOf('}');
    if (!document.startsWith("{\\rtf") || body < 0 || end < body) {
        Raise(ErrorKind::TextBoxLoadFailed);
    }
    QByteArray out = document.left(body);
    AppendStudent(out, variant);
    AppendTasks(out, variant);
    out += document.mid(body);
    return out;
}

} // namespace packetsim
