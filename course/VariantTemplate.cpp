#include "course/VariantTemplate.h"

#include "course/DefaultTemplate.h"
#include "course/ParameterNames.h"
#include "course/TextDecoding.h"
#include "experiments/ModelParameters.h"
#include "experiments/SeriesInput.h"
#include "text/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace packetsim {

namespace {

[[noreturn]] void Refuse(int line, const QString& reason) {
    throw AppError(ErrorKind::TemplateRejected,
                   QStringLiteral("Шаблон вариантов, строка %1: %2").arg(line).arg(reason));
}

std::size_t Parameter(int line, const QString& name) {
    const auto parameter = ParameterOfName(name);
    if (!parameter) {
        Refuse(line,
               QStringLiteral("«%1» — не параметр модели; параметры: Lambda1, t2…t6, capacityA, capacityB, "
                              "capacityP, packets, failures (или подписи полей окна, «Ёмкость P»).")
                   .arg(name.trimmed()));
    }
    return *parameter;
}

// "A..B": every value from A to B in steps of one unit of their last
// digit, as the series window's range "A:B:STEP" gives them.
QString ExpandDots(const QString& values) {
    static const QRegularExpression dots(QStringLiteral(
        "^\\s*([+-]?[0-9]+(?:[.,]([0-9]+))?)\\s*\\.\\.\\s*([+-]?[0-9]+(?:[.,]([0-9]+))?)\\s*$"));
    const auto match = dots.match(values);
    if (!match.hasMatch()) {
        return values;
    }
    const qsizetype digits = std::max(match.captured(2).size(), match.captured(4).size());
    const QString step = digits == 0 ? QStringLiteral("1")
                                     : QStringLiteral("0.") + QString(digits - 1, u'0') + QStringLiteral("1");
    return match.captured(1) + u':' + match.captured(3) + u':' + step;
}

// The check box's states, each at most once: "on", "off" or both.
QStringList FailureValues(int line, const QString& text) {
    QStringList values;
    for (const QString& part : text.split(text.contains(u';') ? u';' : u',')) {
        const QString value = part.trimmed();
        if ((value != QLatin1String("on") && value != QLatin1String("off")) || values.contains(value)) {
            Refuse(line, QStringLiteral("«Сбои» — on, off или «on, off», а не «%1».").arg(text));
        }
        values.append(value);
    }
    return values;
}

QStringList Values(int line, std::size_t parameter, const QString& text) {
    if (parameter == FailuresParameter) {
        return FailureValues(line, text);
    }
    // "0,12" for Lambda1 is one number, not the list of 0 and 12 (which
    // the window's series would read): no teacher means that.
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?[0-9]*,[0-9]+\\s*$"));
    const bool fraction =
        ParameterSpecs()[parameter].kind == ParameterKind::Float && decimal.match(text).hasMatch();
    const QString values = fraction ? QString(text).replace(u',', u'.') : ExpandDots(text);
    try {
        return ReadSeriesAxis(parameter, values, u'.').axis.values;
    } catch (const AppError& error) {
        // The teacher's own words in the message, not the range they stand for.
        Refuse(line, QString(error.message())
                         .replace(QStringLiteral("«%1»").arg(values), QStringLiteral("«%1»").arg(text)));
    }
}

QString Value(int line, std::size_t parameter, const QString& text) {
    const QStringList values = Values(line, parameter, text);
    if (values.size() != 1) {
        Refuse(line, QStringLiteral("«%1 = %2»: одно значение; несколько — через «in».")
                         .arg(ParameterCaption(parameter), text));
    }
    return values.front();
}

std::optional<double> Number(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^[+-]?[0-9]+(?:[.,][0-9]+)?$"));
    if (!plain.match(text.trimmed()).hasMatch()) {
        return std::nullopt;
    }
    return QString(text.trimmed()).replace(u',', u'.').toDouble();
}

// Numbers of runs a point, as the series window takes them.
QStringList RunCounts(int line, const QString& text) {
    QStringList counts;
    for (const QString& part : text.split(text.contains(u';') ? u';' : u',')) {
        bool ok = false;
        const int runs = part.trimmed().toInt(&ok);
        if (!ok || runs < 1 || runs > MaxRunsPerPoint) {
            Refuse(line, QStringLiteral("«%1» — не число прогонов от 1 до %2.")
                             .arg(part.trimmed())
                             .arg(MaxRunsPerPoint));
        }
        counts.append(QString::number(runs));
    }
    return counts;
}

class TemplateReader {
  public:
    VariantTemplate read(const QString& text);

  private:
    void readLine(int line, const QString& text);
    void readTask(int line, const QString& number, const QString& rest);
    void readStatement(int line, const QString& left, const QString& operation, const QString& right);
    void claim(int line, std::size_t parameter);
    bool known(std::size_t parameter) const { return given_.count(parameter) != 0; }

    VariantTemplate template_;
    std::map<std::size_t, int> given_; // each parameter varied or fixed, and its line
    bool hasAssignment_ = false;
};

VariantTemplate TemplateReader::read(const QString& text) {
    const QStringList lines =
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (qsizetype k = 0; k < lines.size(); ++k) {
        readLine(static_cast<int>(k + 1), lines[k]);
    }
    if (!hasAssignment_) {
        throw AppError(ErrorKind::TemplateRejected,
                       QStringLiteral("Шаблон вариантов: нет строки «assignment = …» с названием задания."));
    }
    for (const Constraint& constraint : template_.constraints) {
        for (const auto parameter : {std::optional(constraint.left), constraint.right}) {
            if (parameter && !known(*parameter)) {
                Refuse(constraint.line,
                       QStringLiteral("«%1» ни варьируется, ни задан: условие «%2» не о чем проверять.")
                           .arg(ParameterCaption(*parameter), constraint.text));
            }
        }
    }
    std::sort(template_.tasks.begin(), template_.tasks.end(),
              [](const TaskPlan& a, const TaskPlan& b) { return a.task < b.task; });
    return std::move(template_);
}

void TemplateReader::readLine(int line, const QString& raw) {
    QString text = raw.left(raw.indexOf(u'#')).trimmed();
    if (text.isEmpty()) {
        return;
    }
    for (const QChar c : text) {
        if (IsControlCharacter(c) && c != u'\t') {
            Refuse(line, QStringLiteral("недопустимый знак U+%1.")
                             .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0')));
        }
    }
    static const QRegularExpression task(QStringLiteral("^(?:task|задание)\\s+([0-9]+)\\s*:\\s*(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression statement(
        QStringLiteral("^(.+?)\\s*(!=|<=|>=|=|<|>|\\s+in\\s+)\\s*(.*)$"));
    if (const auto match = task.match(text); match.hasMatch()) {
        readTask(line, match.captured(1), match.captured(2));
    } else if (const auto found = statement.match(text); found.hasMatch()) {
        readStatement(line, found.captured(1).trimmed(), found.captured(2).trimmed(),
                      found.captured(3).trimmed());
    } else {
        Refuse(line, QStringLiteral("«%1» — не строка шаблона: нужно «параметр in значения», «параметр = "
                                    "значение», условие вроде «t2 != t3» или «task N: параметр in значения».")
                         .arg(text));
    }
}

void TemplateReader::readTask(int line, const QString& number, const QString& rest) {
    const int task = number.size() <= 2 ? number.toInt() : 0;
    if (task < 1 || task > MaxTemplateTasks) {
        Refuse(line,
               QStringLiteral("номер задания %1 — нужен от 1 до %2.").arg(number).arg(MaxTemplateTasks));
    }
    for (const TaskPlan& earlier : template_.tasks) {
        if (earlier.task == task) {
            Refuse(line, QStringLiteral("задание %1 уже описано в строке %2.").arg(task).arg(earlier.line));
        }
    }
    static const QRegularExpression in(QStringLiteral("^(.+?)\\s+in\\s+(.*)$"));
    const auto match = in.match(rest);
    const QString name = match.hasMatch() ? match.captured(1).trimmed() : rest;
    TaskPlan plan{task, std::nullopt, {}, line};
    if (rest.isEmpty()) {
        Refuse(line, QStringLiteral("задание %1: не сказано, какой параметр оно варьирует.").arg(task));
    }
    if (name.compare(QStringLiteral("runs"), Qt::CaseInsensitive) == 0) {
        plan.values = match.hasMatch() ? RunCounts(line, match.captured(2)) : QStringList();
    } else {
        plan.parameter = Parameter(line, name);
        if (match.hasMatch()) {
            plan.values = Values(line, *plan.parameter, match.captured(2));
        } else if (plan.parameter == FailuresParameter) {
            plan.values = {QStringLiteral("on"), QStringLiteral("off")};
        }
    }
    if (plan.values.size() > MaxTaskValues) {
        Refuse(line, QStringLiteral("у задания %1 значений больше %2.").arg(task).arg(MaxTaskValues));
    }
    template_.tasks.push_back(std::move(plan));
}

void TemplateReader::claim(int line, std::size_t parameter) {
    if (const auto earlier = given_.find(parameter); earlier != given_.end()) {
        Refuse(line, QStringLiteral("«%1» уже задан в строке %2.")
                         .arg(ParameterCaption(parameter))
                         .arg(earlier->second));
    }
    given_.emplace(parameter, line);
}

void TemplateReader::readStatement(int line, const QString& left, const QString& operation,
                                   const QString& right) {
    if (left.compare(QStringLiteral("assignment"), Qt::CaseInsensitive) == 0 && operation == u'=') {
        if (hasAssignment_ || right.isEmpty() || right.size() > MaxAssignmentName) {
            Refuse(line,
                   hasAssignment_
                       ? QStringLiteral("название задания уже задано.")
                       : QStringLiteral("название задания — от 1 до %1 знаков.").arg(MaxAssignmentName));
        }
        template_.assignment = right;
        hasAssignment_ = true;
        return;
    }
    if ((left.compare(QStringLiteral("distance"), Qt::CaseInsensitive) == 0 ||
         left.compare(QStringLiteral("расстояние"), Qt::CaseInsensitive) == 0) &&
        operation == QStringLiteral(">=")) {
        const auto number = Number(right);
        if (!number || *number < 0) {
            Refuse(line, QStringLiteral("расстояние «%1» — нужно число от 0.").arg(right));
        }
        template_.minDistance = *number;
        return;
    }
    const std::size_t parameter = Parameter(line, left);
    const auto other = ParameterOfName(right);
    if (operation == QStringLiteral("in")) {
        claim(line, parameter);
        template_.varied.push_back({parameter, Values(line, parameter, right), line});
        return;
    }
    if (operation == u'=' && !other && parameter == FailuresParameter) {
        claim(line, parameter);
        if (right != QStringLiteral("on") && right != QStringLiteral("off")) {
            Refuse(line, QStringLiteral("«Сбои» — on или off, а не «%1».").arg(right));
        }
        template_.fixed.push_back({parameter, right, line});
        return;
    }
    if (operation == u'=' && !other) {
        claim(line, parameter);
        template_.fixed.push_back({parameter, Value(line, parameter, right), line});
        return;
    }
    static const std::map<QString, Relation> relations = {
        {QStringLiteral("="), Relation::Equal},   {QStringLiteral("!="), Relation::NotEqual},
        {QStringLiteral("<"), Relation::Less},    {QStringLiteral("<="), Relation::LessOrEqual},
        {QStringLiteral(">"), Relation::Greater}, {QStringLiteral(">="), Relation::GreaterOrEqual},
    };
    Constraint constraint{
        parameter, relations.at(operation), other, 0, left + u' ' + operation + u' ' + right, line};
    if (!other) {
        const auto number = Number(right);
        if (!number) {
            Refuse(line,
                   QStringLiteral("в условии «%1» справа не параметр и не число.").arg(constraint.text));
        }
        constraint.number = *number;
    }
    if (parameter == FailuresParameter || other == FailuresParameter) {
        Refuse(line, QStringLiteral(
                         "«Сбои» не сравниваются: задайте их «failures = on» или «failures in on, off»."));
    }
    template_.constraints.push_back(std::move(constraint));
}

} // namespace

VariantTemplate ReadVariantTemplate(QByteArrayView bytes) {
    if (bytes.size() > MaxTemplateBytes) {
        throw AppError(
            ErrorKind::TemplateRejected,
            QStringLiteral("Шаблон вариантов больше %1 КиБ: это не шаблон.").arg(MaxTemplateBytes / 1024));
    }
    return TemplateReader().read(DecodeUtf8OrCp1251(bytes));
}

VariantTemplate DefaultVariantTemplate() {
    return ReadVariantTemplate(DefaultTemplateText());
}

VariantTemplate LoadVariantTemplate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RaiseFileError(ErrorKind::FileNotOpened, QFileInfo(path).absoluteFilePath(), file.errorString());
    }
    const QByteArray bytes = file.read(MaxTemplateBytes + 1);
    try {
        return ReadVariantTemplate(bytes);
    } catch (const AppError& error) {
        throw AppError(error.kind(),
                       QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), error.message()));
    }
}

} // namespace packetsim
