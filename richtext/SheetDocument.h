#pragma once
// A sheet of headings, paragraphs and lists (results/SheetText.h) as RTF
// that word processors open (LibreOffice, Word).

#include "results/SheetText.h"

#include <QByteArray>
#include <QString>

namespace packetsim {

// RTF 1 in the Windows-1251 code page, marked Russian as the report is, on
// an A4 page in Arial: the title large and bold, headings bold, items
// indented behind a dash, notes small and grey.
QByteArray WriteSheetDocument(const SheetText& sheet);

// Writes the sheet to `path`, replacing a file of that name so that a
// reader sees the old file or the whole new one. Raises as
// WriteReplacingFile does; nothing is written then.
void SaveSheetDocument(const SheetText& sheet, const QString& path);

} // namespace packetsim
