#include "course/AnswerKey.h"
#include "course/CsvRecords.h"
#include "course/TextDecoding.h"
#include "experiments/Figures.h"
#include "text/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace packetsim {

namespace {

// A key is written for one course; more rows than this are no key of ours.
constexpr std::size_t MaxKeyRows = 1'000'000;
constexpr qsizetype MaxKeyField = 200;
constexpr int LastTask = 99;

[[noreturn]] void Refuse(int line, const QString& reason) {
    throw AppError(ErrorKind::KeyRejected, QStringLiteral("Ключ, строка %1: %2.").arg(line).arg(reason));
}

enum Column { Student, Name, Group, Task, Parameter, Value, FigureName, Runs, Mean, Low, High, ColumnCount };

constexpr std::array<const char*, ColumnCount> ColumnNames = {
    "student", "name", "group", "task", "parameter", "value", "figure", "runs", "mean", "low", "high"};

using Columns = std::array<qsizetype, ColumnCount>;

Columns ReadHeader(const CsvRecord& header) {
    Columns columns;
    columns.fill(-1);
    for (qsizetype k = 0; k < header.fields.size(); ++k) {
        const QString cell = header.fields[k].trimmed().toLower();
        for (int c = 0; c < ColumnCount; ++c) {
            if (cell == QLatin1String(ColumnNames[c])) {
                if (columns[c] >= 0) {
                    Refuse(header.line, QStringLiteral("столбец «%1» назван дважды").arg(cell));
                }
                columns[c] = k;
            }
        }
    }
    for (int c = 0; c < ColumnCount; ++c) {
        if (columns[c] < 0 && c != Name && c != Group) {
            Refuse(header.line,
                   QStringLiteral("в заголовке нет столбца «%1»").arg(QLatin1String(ColumnNames[c])));
        }
    }
    return columns;
}

QString Field(const CsvRecord& row, const Columns& columns, Column column) {
    if (columns[column] < 0) {
        return {};
    }
    QString field = row.fields[columns[column]].trimmed();
    if (field.size() > MaxKeyField) {
        Refuse(row.line, QStringLiteral("поле «%1» длиннее %2 знаков")
                             .arg(QLatin1String(ColumnNames[column]))
                             .arg(MaxKeyField));
    }
    for (const QChar c : std::as_const(field)) {
        if (IsControlCharacter(c)) {
            Refuse(row.line,
                   QStringLiteral("в поле «%1» недопустимый знак").arg(QLatin1String(ColumnNames[column])));
        }
    }
    return field;
}

// A number as the key writes it or a spreadsheet re-saves it: a decimal
// comma, blanks between groups of digits.
std::optional<double> Number(QString text) {
    text.remove(u' ');
    text.remove(QChar(0x00A0));
    text.remove(QChar(0x202F));
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

double NumberField(const CsvRecord& row, const Columns& columns, Column column) {
    const QString text = Field(row, columns, column);
    const std::optional<double> value = Number(text);
    if (!value) {
        Refuse(row.line,
               QStringLiteral("«%1» в столбце «%2» не число").arg(text, QLatin1String(ColumnNames[column])));
    }
    return *value;
}

// A point's value as the key names it: "5", "0.1" (a re-save's "0,1" is the
// same point), "on"/"off".
QString PointValue(const CsvRecord& row, const Columns& columns) {
    const QString text = Field(row, columns, Value);
    if (text.isEmpty()) {
        Refuse(row.line, QStringLiteral("нет значения точки"));
    }
    QString value = text;
    value.replace(u',', u'.');
    return value;
}

KeyRow ReadRow(const CsvRecord& row, const Columns& columns) {
    const qsizetype needed = *std::max_element(columns.begin(), columns.end()) + 1;
    if (row.fields.size() < needed) {
        Refuse(row.line, QStringLiteral("полей %1, а нужно %2").arg(row.fields.size()).arg(needed));
    }
    KeyRow key;
    key.student = Field(row, columns, Student);
    if (key.student.isEmpty()) {
        Refuse(row.line, QStringLiteral("нет номера студента"));
    }
    key.name = Field(row, columns, Name);
    key.group = Field(row, columns, Group);
    const double task = NumberField(row, columns, Task);
    if (task != std::floor(task) || task < 1 || task > LastTask) {
        Refuse(
            row.line,
            QStringLiteral("номер задания «%1» не от 1 до %2").arg(Field(row, columns, Task)).arg(LastTask));
    }
    key.task = static_cast<int>(task);
    key.parameter = Field(row, columns, Parameter);
    if (key.parameter.isEmpty()) {
        Refuse(row.line, QStringLiteral("нет параметра задания"));
    }
    key.value = PointValue(row, columns);
    const QString figure = Field(row, columns, FigureName);
    if (FigureIndex(figure.toStdString()) < 0) {
        Refuse(row.line, QStringLiteral("«%1» — не показатель модели").arg(figure));
    }
    key.figure = figure.toStdString();
    const double runs = NumberField(row, columns, Runs);
    if (runs != std::floor(runs) || runs < 2 || runs > 1e15) {
        Refuse(row.line, QStringLiteral("число прогонов «%1» не целое от 2").arg(Field(row, columns, Runs)));
    }
    key.runs = static_cast<std::uint64_t>(runs);
    key.mean = NumberField(row, columns, Mean);
    key.low = NumberField(row, columns, Low);
    key.high = NumberField(row, columns, High);
    if (!(key.low <= key.mean && key.mean <= key.high)) {
        Refuse(row.line, QStringLiteral("среднее %1 не внутри интервала [%2; %3]")
                             .arg(key.mean)
                             .arg(key.low)
                             .arg(key.high));
    }
    return key;
}

bool Blank(const CsvRecord& row) {
    for (const QString& field : row.fields) {
        if (!field.trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<KeyRow> ReadKeyCsv(QByteArrayView bytes) {
    if (bytes.size() > MaxKeyBytes) {
        throw AppError(
            ErrorKind::KeyRejected,
            QStringLiteral("Ключ больше %1 МиБ: это не ключ одного курса.").arg(MaxKeyBytes >> 20));
    }
    QString text = DecodeUtf8OrCp1251(bytes);
    // Excel writes a first line "sep=;" that names the separator; it is
    // blanked, not removed, so the lines keep their numbers.
    static const QRegularExpression named(QStringLiteral("^\\s*sep=(.)[ \\t]*(?=[\\r\\n]|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch sep = named.match(text);
    const QChar separator = sep.hasMatch() ? sep.captured(1).front() : DetectCsvSeparator(text);
    if (sep.hasMatch()) {
        text.replace(0, sep.capturedLength(), QString(text.left(sep.capturedLength()).count(u'\n'), u'\n'));
    }
    std::optional<Columns> columns;
    std::vector<KeyRow> rows;
    QHash<QString, int> seen; // student, task, value and figure: the line that gave them
    ReadCsvRecords(
        text, separator,
        [&](CsvRecord&& record) {
            if (Blank(record)) {
                return true;
            }
            if (!columns) {
                columns = ReadHeader(record);
                return true;
            }
            if (rows.size() == MaxKeyRows) {
                Refuse(record.line, QStringLiteral("строк больше %1").arg(MaxKeyRows));
            }
            KeyRow row = ReadRow(record, *columns);
            const QString point = QStringList{row.student, QString::number(row.task), row.value,
                                              QString::fromStdString(row.figure)}
                                      .join(QChar(0));
            if (const auto earlier = seen.constFind(point); earlier != seen.constEnd()) {
                Refuse(
                    record.line,
                    QStringLiteral("та же точка и тот же показатель, что в строке %1").arg(earlier.value()));
            }
            seen.insert(point, record.line);
            rows.push_back(std::move(row));
            return true;
        },
        [](int line, const QString& reason) { Refuse(line, reason); });
    if (!columns) {
        throw AppError(ErrorKind::KeyRejected, QStringLiteral("Ключ пуст: в нём нет даже заголовка."));
    }
    return rows;
}

std::vector<KeyRow> LoadKeyCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RaiseFileError(ErrorKind::FileNotOpened, QFileInfo(path).absoluteFilePath(), file.errorString());
    }
    return ReadKeyCsv(file.read(MaxKeyBytes + 1));
}

} // namespace packetsim
