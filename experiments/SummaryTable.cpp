#include "experiments/SummaryTable.h"

#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"
#include "experiments/Series.h"

namespace packetsim {

SummaryTable MakeSummaryTable(const std::vector<PointSetting>& points, const SeriesResult& result) {
    SummaryTable table;
    for (std::size_t point = 0; point < points.size(); ++point) {
        table.rows.push_back(
            {points[point].cells(), points[point].label, result.points.at(point),
             point < result.precision.size() ? std::optional(result.precision[point]) : std::nullopt});
    }
    table.interrupted = !result.complete();
    return table;
}

std::vector<std::string> SummaryColumns() {
    std::vector<std::string> columns = ParameterColumns();
    for (const auto& figure : Figures()) {
        for (const char* part : {".mean", ".sd", ".ci95low", ".ci95high", ".n"}) {
            columns.push_back(figure.name + part);
        }
    }
    columns.insert(columns.end(), {"runs", "failed", "interrupted"});
    return columns;
}

std::vector<std::string> SummaryCells(const SummaryRow& row, bool interrupted) {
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
    cells.emplace_back(interrupted ? "true" : "false");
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
        text += line(SummaryCells(row, table.interrupted));
    }
    return text;
}

} // namespace packetsim
