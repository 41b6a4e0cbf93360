#include "course/AnswerKey.h"
#include "experiments/NumberFormat.h"

#include <string>

namespace packetsim {

namespace {

void AppendCell(std::string& line, const QString& text) {
    line += CsvCell(text.toStdString());
    line += ',';
}

} // namespace

QByteArray KeyCsv(const std::vector<KeyRow>& rows) {
    // A BOM, so that a spreadsheet opened by a double click reads the names
    // as UTF-8 rather than in the system's code page.
    std::string out = "\xEF\xBB\xBFstudent,name,group,task,parameter,value,figure,runs,mean,low,high,seed\n";
    for (const KeyRow& row : rows) {
        AppendCell(out, row.student);
        AppendCell(out, row.name);
        AppendCell(out, row.group);
        out += std::to_string(row.task);
        out += ',';
        AppendCell(out, row.parameter);
        AppendCell(out, row.value);
        out += CsvCell(row.figure);
        out += ',';
        AppendNumber(out, row.runs);
        for (const double number : {row.mean, row.low, row.high}) {
            out += ',';
            AppendCsvNumber(out, number);
        }
        out += ',';
        AppendNumber(out, row.seed);
        out += '\n';
    }
    return QByteArray::fromStdString(out);
}

} // namespace packetsim
