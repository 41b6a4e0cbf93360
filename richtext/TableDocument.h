#pragma once
// A document of its own for a table and its charts: a heading, the table as
// lines of fixed-width text and captioned PNG pictures, as RTF that word
// processors open (LibreOffice, Word).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace packetsim {

struct DocumentPicture {
    QByteArray png; // the file's bytes, as they are embedded
    QString caption;
};

struct TableDocument {
    QString heading;
    QStringList tableLines; // aligned with spaces, so set in a fixed-width font
    std::vector<DocumentPicture> pictures;
};

// RTF 1 in the Windows-1251 code page, marked Russian as the report is, on an
// A4 page: the heading in bold, the table in "Courier New" as small as its
// longest line needs to fit the page's width (down to 6 pt), then each
// picture as \pict\pngblip the width of the text, its caption under it.
// Raises BitmapRejected when a picture is not a PNG.
QByteArray WriteTableDocument(const TableDocument& document);

// Writes the document to `path`, replacing a file of that name so that a
// reader sees the old file or the whole new one. Raises as WriteTableDocument
// and WriteReplacingFile do; nothing is written then.
void SaveTableDocument(const TableDocument& document, const QString& path);

} // namespace packetsim
