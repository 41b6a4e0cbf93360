#pragma once
// The window program's files, all in the process's current directory: the
// assignment shown at start-up, the saved report and the flow-chart sheets.

#include "text/LocaleFormats.h"

#include <QDateTime>
#include <QString>

class QLabel;
class QTextDocument;
class QTextEdit;

namespace packetsim {

inline const QString AssignmentFileName = QStringLiteral("Zadanie2.rtf");
// The notice shown when that file is missing.
inline const QString AssignmentMissingNotice =
    QStringLiteral("Кто-то удалил файл Zadanie2.rtf\r\nв котором описано задание !");

// Loads "Zadanie2.rtf" into the box as rich text, or as plain text when it is
// not rich text. False when there is no such file (the box is unchanged);
// raises FileNotOpened or TextBoxLoadFailed when it cannot be read.
bool LoadAssignmentInto(QTextEdit& box);

// Writes the document as an RTF file in the current directory, named by the
// moment's date-time text in those formats, and returns its path.
QString SaveReportHere(const QTextDocument& document, const QDateTime& moment, const LocaleFormats& formats);
// The same, the student's id and name (made safe file names) after the date:
// "Отчет <date> <id> <name>.rtf", so that a folder of handed-in reports
// says whose each one is.
QString SaveStudentReportHere(const QTextDocument& document, const QDateTime& moment,
                              const LocaleFormats& formats, const QString& studentId,
                              const QString& studentName);

// Loads a flow-chart sheet into the picture at its natural size. False when
// there is no such file (the picture is unchanged); raises FileNotOpened or
// BitmapRejected when it cannot be read.
bool LoadSheetInto(QLabel& picture, const QString& fileName);

} // namespace packetsim
