#pragma once
// Saving the report box as a dated RTF file.

#include "text/LocaleFormats.h"

#include <QDateTime>
#include <QString>

class QTextDocument;

namespace packetsim {

// Writes the whole document as RTF to ReportFileName(moment, formats) in the
// directory (the program passes "."), replacing a file of that name, and
// returns the path written. Raises FileNotCreated or TextBoxSaveFailed; no
// file is written then. The document is never changed.
QString SaveReport(const QTextDocument& document, const QDateTime& moment, const LocaleFormats& formats,
                   const QString& directory);

} // namespace packetsim
