#include "experiments/RunsTable.h"

#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"
#include "experiments/RunStore.h"

namespace packetsim {

namespace {

void AppendCsvValue(std::string& line, const FigureValue& value) {
    if (const auto* whole = std::get_if<std::uint64_t>(&value)) {
        AppendNumber(line, *whole);
    } else if (const auto* real = std::get_if<double>(&value)) {
        AppendCsvNumber(line, *real);
    }
}

std::vector<std::vector<std::string>> PointCells(const std::vector<PointSetting>& points) {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(points.size());
    for (const PointSetting& point : points) {
        cells.push_back(point.cells());
    }
    return cells;
}

} // namespace

std::string RunsCsvHeader() {
    std::string line = "run,seed";
    for (const auto& column : ParameterColumns()) {
        line += "," + column;
    }
    for (const auto& figure : Figures()) {
        line += "," + figure.name;
    }
    return line + ",errorKind,errorMessage,errorModelTime\n";
}

std::string RunsCsvLine(const RunResult& run, const std::vector<std::string>& pointCells) {
    // Appended cell by cell into room for the whole line: a batch writes one
    // line a run, and a temporary string a cell was most of a short run's
    // allocations (each one a lock and a heap walk on Windows).
    std::string line;
    line.reserve(1024);
    AppendNumber(line, run.run);
    line += ',';
    AppendNumber(line, run.seed);
    for (const auto& cell : pointCells) {
        line += ',';
        line += cell;
    }
    for (const auto& figure : Figures()) {
        line += ',';
        AppendCsvValue(line, figure.value(run));
    }
    if (run.error) {
        line += ',';
        line += CsvCell(run.error->kind.toStdString());
        line += ',';
        line += CsvCell(run.error->message.toStdString());
        line += ',';
        AppendNumber(line, run.error->modelTime);
    } else {
        line += ",,,";
    }
    line += '\n';
    return line;
}

std::string RunsCsv(const std::vector<PointSetting>& points, const std::vector<RunResult>& runs) {
    std::string text = RunsCsvHeader();
    for (const RunResult& run : runs) {
        text += RunsCsvLine(run, points.at(run.point).cells());
    }
    return text;
}

std::string RunsCsv(const std::vector<PointSetting>& points, const RunStore& store) {
    const auto cells = PointCells(points);
    std::string text = RunsCsvHeader();
    store.forEachRun([&](const RunResult& run) { text += RunsCsvLine(run, cells.at(run.point)); });
    return text;
}

void WriteRunsCsv(const std::function<void(std::string_view)>& write, const std::vector<PointSetting>& points,
                  const RunStore& store) {
    constexpr std::size_t chunk = std::size_t{1} << 20;
    const auto cells = PointCells(points);
    std::string text = RunsCsvHeader();
    text.reserve(chunk + 4096);
    store.forEachRun([&](const RunResult& run) {
        text += RunsCsvLine(run, cells.at(run.point));
        if (text.size() >= chunk) {
            write(text);
            text.clear();
        }
    });
    write(text);
}

} // namespace packetsim
