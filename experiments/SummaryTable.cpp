#include "experiments/SummaryTable.h"

#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"
#include "experiments/Series.h"

namespace packetsim {

SummaryTable MakeSummaryTable(const std::vector<PointSetting>& points, const SeriesResult& result,
                              std::uint64_t seed) {
    SummaryTable table;
    for (std::size_t point = 0; point < points.size(); ++point) {
        table.rows.push_back(
            {points[point].cells(), points[point].label, result.points.at(point),
             point < result.precision.size() ? std::optional(result.precision[point]) : std::nullopt});
    }
    table.interrupted = !result.complete();
    table.seed = seed;
    return table;
}

std::vector<std::string> SummaryColumns() {
    std::vector<std::string> columns = ParameterColumns();
    for (const auto& figure : Figures()) {
        for (const char* part : {".mean", ".sd", ".ci95low", ".ci95high", ".n"}) {
            columns.push_back(figure.name + part);
        }
    }
    columns.insert(columns.end(), {"runs", "failed", "interrupted", "seed"});
    return columns;
}

std::vector<std::string> SummaryCells(const SummaryRow& row, const SummaryTable& table) {
    std::vector<std::string> cells = row.cells;
    for (const auto& figure : row.summary.figures()) {
        cells.push_back(CsvNumber(figure.mean));
        cells.push_back(CsvNumber(figure.std));
        cells.push_back(figure.ci95 ? CsvNumber(figure.ci95->first) : std::string());
        cells.push_back(figure.ci95 ? CsvNumber(figure.ci95->second) : std::string());
        cells.push_back(JsonNumber(figure.count));
    }
    cells.push_back(JsonNumber(row.summary.runs()));
    cells.push_back(JsonNumber(row.summary.failed()));
    cells.emplace_back(table.interrupted ? "true" : "false");
    cells.push_back(table.seed ? JsonNumber(*table.seed) : std::string());
    return cells;
}

std::string SummaryCsv(const SummaryTable& table) {
    const auto line = [](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += (i ? "," : "") + cells[i];
        }
        return text + "\n";
    };
    std::string text = line(SummaryColumns());
    for (const auto& row : table.rows) {
        text += line(SummaryCells(row, table));
    }
    return text;
}

} // namespace packetsim
