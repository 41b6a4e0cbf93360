#include "batch/OutputWriter.h"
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

class CsvWriter final : public OutputWriter {
  public:
    using OutputWriter::OutputWriter;

    std::string header(const BatchContext&) const override {
        std::string line = "run,seed";
        for (const auto& column : ParameterColumns()) {
            line += "," + column;
        }
        for (const auto& figure : Figures()) {
            line += "," + figure.name;
        }
        return line + ",errorKind,errorMessage,errorModelTime\n";
    }

    std::string run(const RunResult& r) const override {
        std::string line = JsonNumber(r.run) + "," + JsonNumber(r.seed);
        for (const auto& cell : cells(r)) {
            line += "," + cell;
        }
        for (const auto& figure : Figures()) {
            line += "," + CsvValue(figure.value(r));
        }
        if (r.error) {
            line += "," + CsvCell(r.error->kind.toStdString()) + "," +
                    CsvCell(r.error->message.toStdString()) + "," +
                    JsonNumber(std::uint64_t{r.error->modelTime});
        } else {
            line += ",,,";
        }
        return line + "\n";
    }

    std::string summary(const SummaryTable& table) const override { return SummaryCsv(table); }
};

} // namespace

std::unique_ptr<OutputWriter> MakeCsvWriter(PointColumns points) {
    return std::make_unique<CsvWriter>(std::move(points));
}

} // namespace packetsim
