#include "experiments/SummaryTable.h"

#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"
#include "experiments/Series.h"
#include "experiments/SeriesTheory.h"

#include <algorithm>

namespace packetsim {

SummaryTable MakeSummaryTable(const std::vector<PointSetting>& points, const SeriesResult& result,
                              std::uint64_t seed, bool theory) {
    SummaryTable table;
    for (std::size_t point = 0; point < points.size(); ++point) {
        table.rows.push_back(
            {points[point].cells(), points[point].label, result.points.at(point),
             point < result.precision.size() ? std::optional(result.precision[point]) : std::nullopt});
    }
    table.interrupted = !result.complete();
    table.seed = seed;
    if (theory) {
        for (const PointSetting& point : points) {
            std::vector<TheoryCell> cells;
            for (const FigureTheory& figure : PointTheory(point)) {
                cells.push_back({figure.figure, figure.theory.value, FigureKindName(figure.theory.kind)});
            }
            table.theory.push_back(std::move(cells));
        }
    }
    return table;
}

namespace {

std::vector<std::string> Columns(bool theory) {
    std::vector<std::string> columns = ParameterColumns();
    const auto& spoken = TheoryFigureIndexes();
    for (std::size_t i = 0; i < Figures().size(); ++i) {
        const std::string& name = Figures()[i].name;
        for (const char* part : {".mean", ".sd", ".ci95low", ".ci95high", ".n"}) {
            columns.push_back(name + part);
        }
        if (theory && std::find(spoken.begin(), spoken.end(), i) != spoken.end()) {
            columns.push_back(name + ".theory");
            columns.push_back(name + ".theoryKind");
        }
    }
    columns.insert(columns.end(), {"runs", "failed", "interrupted", "seed"});
    return columns;
}

} // namespace

std::vector<std::string> SummaryColumns() {
    return Columns(false);
}

std::vector<std::string> SummaryColumns(const SummaryTable& table) {
    return Columns(!table.theory.empty());
}

std::vector<std::string> SummaryCells(const SummaryTable& table, std::size_t index) {
    const SummaryRow& row = table.rows.at(index);
    const std::vector<TheoryCell> none;
    const std::vector<TheoryCell>& theory = index < table.theory.size() ? table.theory[index] : none;
    std::vector<std::string> cells = row.cells;
    const auto figures = row.summary.figures();
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const FigureSummary& figure = figures[i];
        cells.push_back(CsvNumber(figure.mean));
        cells.push_back(CsvNumber(figure.std));
        cells.push_back(figure.ci95 ? CsvNumber(figure.ci95->first) : std::string());
        cells.push_back(figure.ci95 ? CsvNumber(figure.ci95->second) : std::string());
        cells.push_back(JsonNumber(figure.count));
        const auto cell =
            std::find_if(theory.begin(), theory.end(), [i](const TheoryCell& c) { return c.figure == i; });
        if (cell != theory.end()) {
            cells.push_back(cell->value ? CsvNumber(*cell->value) : std::string());
            cells.push_back(cell->kind);
        }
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
    std::string text = line(SummaryColumns(table));
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        text += line(SummaryCells(table, row));
    }
    return text;
}

} // namespace packetsim
