#include "experiments/PairedTable.h"

#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"
#include "experiments/RunStore.h"

#include <functional>

namespace packetsim {

namespace {

std::string Line(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += (i ? "," : "") + cells[i];
    }
    return text + "\n";
}

} // namespace

std::vector<std::string> PairedColumns() {
    std::vector<std::string> columns = ParameterColumns();
    columns.emplace_back("reference");
    for (const auto& figure : Figures()) {
        for (const char* part : {".diff", ".diffLow", ".diffHigh", ".diffN"}) {
            columns.push_back(figure.name + part);
        }
    }
    return columns;
}

namespace {

std::string PairedLines(const std::vector<PointSetting>& points, std::size_t reference,
                        const std::function<std::vector<FigureSummary>(std::size_t point)>& differences) {
    std::string text = Line(PairedColumns());
    const std::string referenceCell = CsvCell(points.at(reference).label.toStdString());
    for (std::size_t point = 0; point < points.size(); ++point) {
        if (point == reference) {
            continue;
        }
        std::vector<std::string> cells = points[point].cells();
        cells.push_back(referenceCell);
        for (const FigureSummary& d : differences(point)) {
            cells.push_back(CsvNumber(d.mean));
            cells.push_back(d.ci95 ? CsvNumber(d.ci95->first) : std::string());
            cells.push_back(d.ci95 ? CsvNumber(d.ci95->second) : std::string());
            cells.push_back(JsonNumber(d.count));
        }
        text += Line(cells);
    }
    return text;
}

} // namespace

std::string PairedCsv(const std::vector<PointSetting>& points, const std::vector<PointRuns>& runs,
                      std::size_t reference) {
    return PairedLines(points, reference, [&](std::size_t point) {
        return PairedDifferences(runs.at(reference), runs.at(point));
    });
}

std::string PairedCsv(const std::vector<PointSetting>& points, const RunStore& store, std::size_t reference) {
    return PairedLines(points, reference,
                       [&](std::size_t point) { return PairedDifferences(store, reference, point); });
}

} // namespace packetsim
