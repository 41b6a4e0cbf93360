#include "course/Roster.h"

#include "course/CsvRecords.h"
#include "course/TextDecoding.h"
#include "text/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace packetsim {

namespace {

enum class Column { Id, Name, Surname, FirstName, Group, Email };

[[noreturn]] void Refuse(int line, const QString& reason) {
    throw AppError(ErrorKind::RosterRejected,
                   QStringLiteral("Список студентов, строка %1: %2.").arg(line).arg(reason));
}

// A header cell as words: lower case, ё as е, no punctuation or extra blanks.
QString HeaderWords(const QString& cell) {
    QString words = cell.toLower();
    words.replace(u'ё', u'е');
    words.replace(u'№', QStringLiteral(" номер "));
    static const QRegularExpression punctuation(QStringLiteral("[^\\w]+"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    words.replace(punctuation, QStringLiteral(" "));
    return words.simplified();
}

std::optional<Column> ColumnOfHeader(const QString& cell) {
    static const QHash<QString, Column> names = {
        {QStringLiteral("id"), Column::Id},
        {QStringLiteral("student id"), Column::Id},
        {QStringLiteral("id number"), Column::Id},
        {QStringLiteral("number"), Column::Id},
        {QStringLiteral("no"), Column::Id},
        {QStringLiteral("номер"), Column::Id},
        {QStringLiteral("номер студента"), Column::Id},
        {QStringLiteral("номер зачетки"), Column::Id},
        {QStringLiteral("номер зачетной книжки"), Column::Id},
        {QStringLiteral("идентификационный номер"), Column::Id},
        {QStringLiteral("идентификатор"), Column::Id},
        {QStringLiteral("name"), Column::Name},
        {QStringLiteral("full name"), Column::Name},
        {QStringLiteral("student"), Column::Name},
        {QStringLiteral("фио"), Column::Name},
        {QStringLiteral("ф и о"), Column::Name},
        {QStringLiteral("студент"), Column::Name},
        {QStringLiteral("фамилия имя"), Column::Name},
        {QStringLiteral("фамилия имя отчество"), Column::Name},
        {QStringLiteral("фамилия"), Column::Surname},
        {QStringLiteral("surname"), Column::Surname},
        {QStringLiteral("last name"), Column::Surname},
        {QStringLiteral("имя"), Column::FirstName},
        {QStringLiteral("first name"), Column::FirstName},
        {QStringLiteral("email"), Column::Email},
        {QStringLiteral("e mail"), Column::Email},
        {QStringLiteral("email address"), Column::Email},
        {QStringLiteral("адрес электронной почты"), Column::Email},
        {QStringLiteral("электронная почта"), Column::Email},
        {QStringLiteral("group"), Column::Group},
        {QStringLiteral("группа"), Column::Group},
        {QStringLiteral("учебная группа"), Column::Group},
    };
    const auto found = names.find(HeaderWords(cell));
    return found == names.end() ? std::nullopt : std::optional(*found);
}

// Where each column stands in a row; -1 where the header has none.
struct Columns {
    qsizetype id = -1, name = -1, surname = -1, firstName = -1, group = -1, email = -1;
    qsizetype count = 0;
};

Columns ReadHeader(const CsvRecord& header) {
    Columns columns;
    columns.count = header.fields.size();
    for (qsizetype k = 0; k < header.fields.size(); ++k) {
        const auto column = ColumnOfHeader(header.fields[k]);
        qsizetype* const slot = !column                        ? nullptr
                                : *column == Column::Id        ? &columns.id
                                : *column == Column::Name      ? &columns.name
                                : *column == Column::Surname   ? &columns.surname
                                : *column == Column::FirstName ? &columns.firstName
                                : *column == Column::Email     ? &columns.email
                                                               : &columns.group;
        if (slot && *slot >= 0) {
            Refuse(header.line,
                   QStringLiteral("столбец «%1» назван в заголовке дважды").arg(header.fields[k]));
        }
        if (slot) {
            *slot = k;
        }
    }
    // A roster without ids (Moodle's export by e-mail) knows its students by their addresses.
    if (columns.id < 0) {
        std::swap(columns.id, columns.email);
    }
    // «Имя» alone names the whole name; beside «Фамилия», the first name.
    if (columns.name < 0 && columns.surname < 0 && columns.firstName >= 0) {
        std::swap(columns.name, columns.firstName);
    }
    if (columns.id < 0 || (columns.name < 0 && columns.surname < 0)) {
        Refuse(header.line, QStringLiteral("в заголовке нет столбца %1; нужны «ID» (или «Номер»), «ФИО» и, "
                                           "если есть, «Группа»")
                                .arg(columns.id < 0 ? QStringLiteral("с номером студента")
                                                    : QStringLiteral("с именем студента")));
    }
    return columns;
}

QString Field(const CsvRecord& row, qsizetype column, const QString& caption) {
    if (column < 0) {
        return {};
    }
    // Blanks around a name inside its quotes are no part of it either.
    QString field = row.fields[column].trimmed();
    if (field.size() > MaxRosterField) {
        Refuse(row.line, QStringLiteral("поле «%1» длиннее %2 знаков").arg(caption).arg(MaxRosterField));
    }
    for (const QChar c : std::as_const(field)) {
        if (IsControlCharacter(c)) {
            const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
            Refuse(row.line, QStringLiteral("в поле «%1» недопустимый знак U+%2").arg(caption, code));
        }
    }
    return field;
}

bool Blank(const CsvRecord& row) {
    for (const QString& field : row.fields) {
        if (!field.trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

Student ReadStudent(const CsvRecord& row, const Columns& columns) {
    if (row.fields.size() != columns.count) {
        Refuse(row.line,
               QStringLiteral("полей %1, а в заголовке %2").arg(row.fields.size()).arg(columns.count));
    }
    Student student;
    student.line = row.line;
    student.id = Field(row, columns.id, QStringLiteral("номер"));
    student.name = Field(row, columns.name, QStringLiteral("ФИО"));
    const QString surname = Field(row, columns.surname, QStringLiteral("фамилия"));
    const QString firstName = Field(row, columns.firstName, QStringLiteral("имя"));
    if (student.name.isEmpty()) {
        student.name = QStringList{surname, firstName}.join(u' ').trimmed();
    }
    student.group = Field(row, columns.group, QStringLiteral("группа"));
    if (student.id.isEmpty()) {
        Refuse(row.line, QStringLiteral("нет номера студента"));
    }
    if (student.name.isEmpty()) {
        Refuse(row.line, QStringLiteral("нет имени студента с номером «%1»").arg(student.id));
    }
    return student;
}

} // namespace

Roster ReadRoster(QByteArrayView bytes) {
    if (bytes.size() > MaxRosterBytes) {
        throw AppError(ErrorKind::RosterRejected,
                       QStringLiteral("Список студентов больше %1 МиБ: это не список одного курса.")
                           .arg(MaxRosterBytes >> 20));
    }
    QString text = DecodeUtf8OrCp1251(bytes);
    // Excel reads and writes a first line "sep=;" that names the separator;
    // it is blanked, not removed, so the lines keep their numbers.
    static const QRegularExpression named(QStringLiteral("^\\s*sep=(.)[ \\t]*(?=[\\r\\n]|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto sep = named.match(text);
    const QChar separator = sep.hasMatch() ? sep.captured(1).front() : DetectCsvSeparator(text);
    if (sep.hasMatch()) {
        text.replace(0, sep.capturedLength(), QString(text.left(sep.capturedLength()).count(u'\n'), u'\n'));
    }
    std::optional<Columns> columns;
    Roster roster;
    QHash<QString, int> lines; // the line of each id so far
    ReadCsvRecords(
        text, separator,
        [&](CsvRecord&& row) {
            if (Blank(row)) {
                return true;
            }
            if (!columns) {
                columns = ReadHeader(row);
                return true;
            }
            Student student = ReadStudent(row, *columns);
            if (const auto earlier = lines.find(student.id); earlier != lines.end()) {
                Refuse(row.line,
                       QStringLiteral("номер «%1» уже был в строке %2").arg(student.id).arg(*earlier));
            }
            if (roster.students.size() == MaxRosterStudents) {
                Refuse(row.line, QStringLiteral("студентов больше %1").arg(MaxRosterStudents));
            }
            lines.insert(student.id, row.line);
            roster.students.push_back(std::move(student));
            return true;
        },
        Refuse);
    if (!columns) {
        throw AppError(ErrorKind::RosterRejected,
                       QStringLiteral("Список студентов пуст: нет даже заголовка."));
    }
    return roster;
}

Roster LoadRoster(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RaiseFileError(ErrorKind::FileNotOpened, QFileInfo(path).absoluteFilePath(), file.errorString());
    }
    const QByteArray bytes = file.read(MaxRosterBytes + 1);
    try {
        return ReadRoster(bytes);
    } catch (const AppError& error) {
        throw AppError(error.kind(),
                       QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), error.message()));
    }
}

} // namespace packetsim
