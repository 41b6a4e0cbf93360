/*
 * Builds the parts that the output formats share: the points' parameter cells and labels, the
 * summary table's columns and row cells, and the choice of writer. A writer looks up a run's cells
 * and label by the run's point index, so the constructor never leaves it without at least one
 * point. SummaryColumns and SummaryCells list the same fields in the same order and have to be
 * changed together.
 */
#include "batch/OutputWriter.h"

#include "batch/NumberFormat.h"
#include "experiments/Figures.h"

namespace packetsim {

namespace {

PointColumns WindowInitialValues() {
    PointSetting point;
    point.parameters = ModelParameters::Defaults();
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        // values is filled from the texts because the cells are made from values.
        point.values[i] = point.parameters.texts[i].toDouble(); // "." as separator
    }
    return PointColumns::Of({point});
}

// A run of a batch without points still looks up its cells with at(), which would throw on an
// empty list.
PointColumns OrDefault(PointColumns points) {
    if (points.cells.empty()) {
        return WindowInitialValues();
    }
    return points;
}

} // namespace

PointColumns PointColumns::Of(const std::vector<PointSetting>& points) {
    PointColumns columns;
    for (const auto& point : points) {
        // Cells and labels grow in step, so one point index serves both.
        columns.cells.push_back(point.cells());
        columns.labels.push_back(point.label);
    }
    return columns;
}

OutputWriter::OutputWriter(PointColumns points) : points_(OrDefault(std::move(points))) {}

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
        // Without an interval the two cells stay empty but are still written, so later cells keep
        // their columns.
        cells.push_back(figure.ci95 ? CsvNumber(figure.ci95->first) : std::string());
        cells.push_back(figure.ci95 ? CsvNumber(figure.ci95->second) : std::string());
        cells.push_back(JsonNumber(figure.count));
    }
    cells.push_back(JsonNumber(row.summary.runs()));
    cells.push_back(JsonNumber(row.summary.failed()));
    cells.emplace_back(interrupted ? "true" : "false");
    return cells;
}

std::unique_ptr<OutputWriter> MakeWriter(OutputFormat format, PointColumns points) {
    switch (format) {
    case OutputFormat::Csv:
        return MakeCsvWriter(std::move(points));
    case OutputFormat::Json:
        return MakeJsonWriter(std::move(points));
    case OutputFormat::Text:
        break;
    }
    // Text is returned after the switch, so every path returns a writer.
    return MakeTextWriter(std::move(points));
}

} // namespace packetsim
