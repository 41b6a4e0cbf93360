#pragma once
// Records of a CSV text as spreadsheets write it: a separator of the
// file's own, fields in double quotes where they hold the separator, a quote
// or a line break, "" for a quote inside them, CRLF, LF or CR between records.

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

namespace packetsim {

struct CsvRecord {
    QStringList fields;
    int line = 0; // where the record begins, from 1
};

// ';' when the first line that is not blank holds more semicolons than
// commas outside quotes, else ','.
QChar DetectCsvSeparator(const QString& text);

// Hands each record to `take` in order, blank lines skipped; stops when
// `take` returns false. A quote left open, or a quote inside a field that
// does not begin with one, calls `refuse(line, reason)`, which must throw.
void ReadCsvRecords(const QString& text, QChar separator, const std::function<bool(CsvRecord&&)>& take,
                    const std::function<void(int line, const QString& reason)>& refuse);

} // namespace packetsim
