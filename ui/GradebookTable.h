#pragma once
// The gradebook as the check window shows it: a row a checked item, the
// file from the folder it was found in, the student's id and name, the
// item, the verdict in words on a ground of its colour, and the reason.

#include "course/SubmissionCheck.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class QTableWidget;

namespace packetsim {

// What the table shows of a verdict beside its colour: the words, and the
// gradebook's name for it ("подлинный (genuine)").
QString VerdictCaption(Verdict verdict);

// The item in the table's words ("report 3" is «отчёт 3»); the gradebook
// keeps its own for the LMS.
QString ItemCaption(const QString& item);

// A work's file as the table names it: from the folder of `chosen` it was
// found in, that folder's name first; else the file's name alone.
QString ShownWorkFile(const QString& file, const QStringList& chosen);

// The columns, their heads and widths.
void PrepareGradebookTable(QTableWidget& table);

// The rows of `items`, the students named from `names` (the roster's, by
// id); `chosen` the works the check was given.
void ShowGradebook(QTableWidget& table, const std::vector<CheckedItem>& items,
                   const std::map<QString, QString>& names, const QStringList& chosen);

} // namespace packetsim
