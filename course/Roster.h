#pragma once
// A course's roster: the students' ids, names and groups, read from the CSV
// a teacher exports from a spreadsheet or an LMS. The file is untrusted: its
// size and rows are bounded, and a bad row is refused with its line.

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <vector>

namespace packetsim {

struct Student {
    QString id; // unique within the roster; what a variant is derived from
    QString name;
    QString group; // empty when the roster has no group column
    int line = 0;  // the roster line the student stands on
};

struct Roster {
    std::vector<Student> students; // in the file's order
};

inline constexpr qsizetype MaxRosterBytes = 1024 * 1024;
inline constexpr std::size_t MaxRosterStudents = 2000;
inline constexpr qsizetype MaxRosterField = 200; // characters

// Reads a roster from its bytes (UTF-8 with or without BOM, or Windows-1251;
// ',' or ';' between fields, as its header line shows or Excel's first line
// "sep=;" says). The header names the
// columns, in Russian or English and in any order: the id («ID», «Номер»,
// «Идентификационный номер», "Student ID"...; the e-mail address where there
// is no id column), the name («ФИО», «Имя»,
// "Name"...; or «Фамилия» and «Имя» apart, joined), and optionally the group
// («Группа», "Group"); other columns are ignored. Throws AppError of kind
// RosterRejected, "Список студентов, строка N: ...", for a missing header,
// a row without id or name, a duplicate id, a row with more or fewer fields
// than the header, a field over MaxRosterField characters or with a control
// character, more than MaxRosterStudents students or more than
// MaxRosterBytes bytes.
Roster ReadRoster(QByteArrayView bytes);

// Reads the roster file at `path`, at most MaxRosterBytes + 1 bytes of it.
// FileNotOpened when it cannot be read; RosterRejected as ReadRoster, the
// file's name before the line.
Roster LoadRoster(const QString& path);

} // namespace packetsim
