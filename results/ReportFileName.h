#pragma once
// The name under which the report box is saved.

#include "text/LocaleFormats.h"

#include <QDateTime>
#include <QString>

namespace packetsim {

// "Отчет " + the date-time text of the moment + ".rtf", with every ":" and
// every path separator ("/", "\") of the date-time text turned into "-", so
// the name never leaves the directory it is saved in.
QString ReportFileName(const QDateTime& moment, const LocaleFormats& formats);

} // namespace packetsim
