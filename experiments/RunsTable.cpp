#include "experiments/RunsTable.h"

#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"

namespace packetsim {

namespace {

std::string CsvValue(const FigureValue& value) {
    if (const auto* whole = std::get_if<std::uint64_t>(&value)) {
        return JsonNumber(*whole);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return CsvNumber(*real);
    }
    return {};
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
    std::string line = JsonNumber(run.run) + "," + JsonNumber(run.seed);
    for (const auto& cell : pointCells) {
        line += "," + cell;
    }
    for (const auto& figure : Figures()) {
        line += "," + CsvValue(figure.value(run));
    }
    if (run.error) {
        line += "," + CsvCell(run.error->kind.toStdString()) + "," +
                CsvCell(run.error->message.toStdString()) + "," +
                JsonNumber(std::uint64_t{run.error->modelTime});
    } else {
        line += ",,,";
    }
    return line + "\n";
}

std::string RunsCsv(const std::vector<PointSetting>& points, const std::vector<RunResult>& runs) {
    std::string text = RunsCsvHeader();
    for (const RunResult& run : runs) {
        text += RunsCsvLine(run, points.at(run.point).cells());
    }
    return text;
}

} // namespace packetsim
