#pragma once
// The file name a save asks for, with the suffix its filter names.

#include <QDate>
#include <QString>

class QWidget;

namespace packetsim {

// A path from the save dialog ("Сохранить", one filter) ending in `suffix`;
// empty when the dialog is cancelled. The dialog proposes `proposed` (a
// name without folder), if any.
QString SavePath(QWidget* parent, const QString& filter, const QString& suffix, const QString& proposed = {});

// A file name from what the file holds («вероятность подключ резерв., %»)
// and the date: "вероятность подключ резерв 2027-01-03.png", the characters
// that some file systems refuse left out.
QString ProposedFileName(const QString& what, const QDate& date, const QString& suffix);

} // namespace packetsim
