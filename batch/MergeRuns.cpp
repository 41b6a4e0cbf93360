#include "batch/MergeRuns.h"

#include "batch/BatchProgram.h"
#include "batch/Figures.h"
#include "batch/OutputWriter.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace packetsim {

namespace {

struct MergeError {
    QString message;
};

struct RunRow {
    std::size_t point = 0; // in the order the points first appear
    std::uint64_t run = 0;
    std::string line;
    std::vector<std::string> cells;
};

// Where the columns the summary needs stand in the runs table's header.
struct Columns {
    std::size_t run = 0;
    std::vector<std::size_t> parameters;
    std::vector<std::size_t> figures;
    std::size_t errorKind = 0;

    explicit Columns(const std::vector<std::string>& header) {
        const auto at = [&header](const std::string& name) {
            const auto found = std::find(header.begin(), header.end(), name);
            if (found == header.end()) {
                throw MergeError{
                    QStringLiteral("the header has no column '%1': not a runs table of --format csv")
                        .arg(QString::fromStdString(name))};
            }
            return static_cast<std::size_t>(found - header.begin());
        };
        run = at("run");
        for (const auto& name : ParameterColumns()) {
            parameters.push_back(at(name));
        }
        for (const auto& figure : Figures()) {
            figures.push_back(at(figure.name));
        }
        errorKind = at("errorKind");
    }
};

double CellValue(const std::string& cell) {
    double value = std::numeric_limits<double>::quiet_NaN();
    if (!cell.empty()) {
        std::from_chars(cell.data(), cell.data() + cell.size(), value);
    }
    return value;
}

std::uint64_t RunNumber(const std::string& cell, const QString& file) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size()) {
        throw MergeError{
            QStringLiteral("%1: '%2' is not a run number").arg(file, QString::fromStdString(cell))};
    }
    return value;
}

class Merger {
  public:
    void read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw MergeError{QStringLiteral("cannot read '%1': %2").arg(path, file.errorString())};
        }
        const std::string header = file.readLine().toStdString();
        if (header_.empty()) {
            header_ = header;
            columns_.emplace(SplitCsvLine(header));
        } else if (header != header_) {
            throw MergeError{QStringLiteral("%1: its header differs from the first file's").arg(path)};
        }
        while (!file.atEnd()) {
            add(file.readLine().toStdString(), path);
        }
    }

    void write(std::ostream& out) {
        std::sort(rows_.begin(), rows_.end(), [](const RunRow& a, const RunRow& b) {
            return std::tie(a.point, a.run) < std::tie(b.point, b.run);
        });
        for (std::size_t i = 1; i < rows_.size(); ++i) {
            if (rows_[i].point == rows_[i - 1].point && rows_[i].run == rows_[i - 1].run) {
                throw MergeError{QStringLiteral("run %1 of one point appears twice").arg(rows_[i].run)};
            }
        }
        out << header_;
        for (const auto& row : rows_) {
            out << row.line;
        }
    }

    SummaryTable summary() const {
        SummaryTable table;
        for (const auto& cells : points_) {
            table.rows.push_back({cells, QString(), BatchSummary()});
        }
        std::vector<double> figures(columns_->figures.size());
        for (const auto& row : rows_) {
            for (std::size_t i = 0; i < figures.size(); ++i) {
                figures[i] = CellValue(row.cells[columns_->figures[i]]);
            }
            table.rows[row.point].summary.add(row.cells[columns_->errorKind].empty(), figures);
        }
        return table;
    }

  private:
    void add(std::string line, const QString& path) {
        if (line.empty() || line == "\n") {
            return;
        }
        if (line.back() != '\n') {
            line += '\n'; // a file whose last line has no line break
        }
        RunRow row;
        row.cells = SplitCsvLine(line);
        if (row.cells.size() != header_cells()) {
            throw MergeError{QStringLiteral("%1: a line has %2 cells, the header %3")
                                 .arg(path)
                                 .arg(row.cells.size())
                                 .arg(header_cells())};
        }
        std::vector<std::string> parameters;
        for (const auto column : columns_->parameters) {
            parameters.push_back(row.cells[column]);
        }
        const auto found = std::find(points_.begin(), points_.end(), parameters);
        row.point = static_cast<std::size_t>(found - points_.begin());
        if (found == points_.end()) {
            points_.push_back(std::move(parameters));
        }
        row.run = RunNumber(row.cells[columns_->run], path);
        row.line = std::move(line);
        rows_.push_back(std::move(row));
    }

    std::size_t header_cells() const { return SplitCsvLine(header_).size(); }

    std::string header_;
    std::optional<Columns> columns_;
    std::vector<std::vector<std::string>> points_;
    std::vector<RunRow> rows_;
};

} // namespace

std::vector<std::string> SplitCsvLine(const std::string& line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else if (c != '\n' && c != '\r') {
            cells.back() += c;
        }
    }
    return cells;
}

int MergeRunTables(const QStringList& files, const QString& summaryFile, std::ostream& out,
                   std::ostream& err) {
    try {
        Merger merger;
        for (const QString& file : files) {
            merger.read(file);
        }
        merger.write(out);
        out.flush();
        if (!summaryFile.isEmpty()) {
            QFile file(summaryFile);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                throw MergeError{
                    QStringLiteral("cannot write '%1': %2").arg(summaryFile, file.errorString())};
            }
            const std::string table = MakeCsvWriter()->summary(merger.summary());
            file.write(table.data(), static_cast<qint64>(table.size()));
        }
    } catch (const MergeError& error) {
        err << "packetsim-batch merge: " << error.message.toStdString() << "\n";
        return ExitBadOption;
    }
    return ExitOk;
}

} // namespace packetsim
