#include "batch/MergeRuns.h"

#include "batch/BatchProgram.h"
#include "batch/OutputWriter.h"
#include "batch/ParsedRun.h"
#include "experiments/Figures.h"
#include "text/AppError.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace packetsim {

namespace {

[[noreturn]] void Refuse(const QString& reason) {
    throw AppError(ErrorKind::RunsTableRejected, reason);
}

struct RunRow {
    std::size_t point = 0; // in the order the points first appear
    std::uint64_t run = 0;
    std::optional<std::uint64_t> seed;
    // The input line unchanged apart from an added final line break, so that numbers are not
    // formatted anew.
    std::string line;
    bool finished = true;
    std::vector<double> figures;
};

// Where the columns the summary needs stand in the runs table's header.
struct Columns {
    std::size_t run = 0;
    std::size_t seed = 0;
    std::vector<std::size_t> parameters;
    std::vector<std::size_t> figures;
    std::size_t errorKind = 0;
    std::size_t count = 0;

    explicit Columns(const std::vector<std::string>& header) : count(header.size()) {
        const auto at = [&header](const std::string& name) {
            const auto found = std::find(header.begin(), header.end(), name);
            if (found == header.end()) {
                Refuse(QStringLiteral("the header has no column '%1': not a runs table of --format csv")
                           .arg(QString::fromStdString(name)));
            }
            return static_cast<std::size_t>(found - header.begin());
        };
        run = at("run");
        seed = at("seed");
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
        // On failure from_chars leaves value alone, so an empty cell or one that is no number
        // yields NaN.
        std::from_chars(cell.data(), cell.data() + cell.size(), value);
    }
    return value;
}

std::uint64_t RunNumber(const std::string& cell, const QString& file) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size()) {
        Refuse(QStringLiteral("%1: '%2' is not a run number").arg(file, QString::fromStdString(cell)));
    }
    return value;
}

class Merger {
  public:
    void read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw AppError(ErrorKind::FileNotOpened,
                           QStringLiteral("cannot read '%1': %2").arg(path, file.errorString()));
        }
        if (files_++ == 0) {
            json_ = file.peek(1) == "{";
        }
        if (!json_) {
            const std::string header = file.readLine().toStdString();
            if (header_.empty()) {
                header_ = header;
                columns_.emplace(SplitCsvLine(header));
            } else if (header != header_) {
                Refuse(QStringLiteral("%1: its header differs from the first file's").arg(path));
            }
        }
        while (!file.atEnd()) {
            add(file.readLine().toStdString(), path);
        }
    }

    void write(std::ostream& out) {
        std::sort(rows_.begin(), rows_.end(), [](const RunRow& a, const RunRow& b) {
            return std::tie(a.point, a.run) < std::tie(b.point, b.run);
        });
        // A shard left out, or cut short by an interruption, leaves a gap in
        // some point's runs; the merge would otherwise pass for the batch.
        for (std::size_t i = 1; i < rows_.size(); ++i) {
            if (rows_[i].point != rows_[i - 1].point) {
                continue;
            }
            if (rows_[i].run == rows_[i - 1].run) {
                Refuse(QStringLiteral("run %1 of one point appears twice").arg(rows_[i].run));
            }
            if (rows_[i].run != rows_[i - 1].run + 1) {
                Refuse(QStringLiteral("runs %1 to %2 of one point are missing: is a shard left out?")
                           .arg(rows_[i - 1].run + 1)
                           .arg(rows_[i].run - 1));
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
            table.rows.push_back({cells, QString(), BatchSummary(), std::nullopt});
        }
        for (const auto& row : rows_) {
            table.rows[row.point].summary.add(row.finished, row.figures);
        }
        // Run k was seeded seed + k: the series' seed, where every run agrees on it.
        for (const auto& row : rows_) {
            const std::optional<std::uint64_t> seed =
                row.seed ? std::optional(*row.seed - row.run) : std::nullopt;
            if (&row == &rows_.front()) {
                table.seed = seed;
            } else if (seed != table.seed) {
                table.seed.reset();
                break;
            }
        }
        return table;
    }

    bool json() const { return json_; }

  private:
    void add(std::string line, const QString& path) {
        if (line.empty() || line == "\n") {
            return;
        }
        if (line.back() != '\n') {
            line += '\n'; // a file whose last line has no line break
        }
        ParsedRun parsed = json_ ? ReadJsonRun(line, path) : readCsv(line, path);
        const auto found = std::find(points_.begin(), points_.end(), parsed.parameters);
        RunRow row{static_cast<std::size_t>(found - points_.begin()),
                   parsed.run,
                   parsed.seed,
                   {},
                   parsed.finished,
                   std::move(parsed.figures)};
        if (found == points_.end()) {
            points_.push_back(std::move(parsed.parameters));
        }
        row.line = std::move(line);
        rows_.push_back(std::move(row));
    }

    ParsedRun readCsv(const std::string& line, const QString& path) const {
        const auto cells = SplitCsvLine(line);
        if (cells.size() != columns_->count) {
            Refuse(QStringLiteral("%1: a line has %2 cells, the header %3")
                       .arg(path)
                       .arg(cells.size())
                       .arg(columns_->count));
        }
        ParsedRun parsed;
        for (const auto column : columns_->parameters) {
            parsed.parameters.push_back(cells[column]);
        }
        parsed.run = RunNumber(cells[columns_->run], path);
        parsed.seed = RunNumber(cells[columns_->seed], path);
        parsed.finished = cells[columns_->errorKind].empty();
        for (const auto column : columns_->figures) {
            parsed.figures.push_back(CellValue(cells[column]));
        }
        return parsed;
    }

    int files_ = 0;
    bool json_ = false;
    std::string header_; // CSV only
    // Set when the CSV header is read, since Columns cannot be built without one; stays empty for
    // JSON.
    std::optional<Columns> columns_;
    // The parameter cells of each distinct point, in order of first appearance.
    std::vector<std::vector<std::string>> points_;
    std::vector<RunRow> rows_;
};

} // namespace

std::vector<std::string> SplitCsvLine(const std::string& line) {
    // Starting with one cell means n commas outside quotes give n + 1 cells, and an empty line
    // gives one empty cell.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote, and ++i skips its twin. So
            // a,"b,""c""",d splits into a then b,"c" then d.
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
            // Line breaks outside quotes are dropped, so the last cell compares equal to a plain
            // name or number.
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
                throw AppError(ErrorKind::FileNotCreated,
                               QStringLiteral("cannot write '%1': %2").arg(summaryFile, file.errorString()));
            }
            const auto writer = merger.json() ? MakeJsonWriter() : MakeCsvWriter();
            const std::string table = writer->summary(merger.summary());
            file.write(table.data(), static_cast<qint64>(table.size()));
        }
    } catch (const AppError& error) {
        err << "packetsim-batch merge: " << error.message().toStdString() << "\n";
        return ExitBadOption;
    }
    return ExitOk;
}

} // namespace packetsim
