#include "batch/OutputWriter.h"
#include "experiments/RunsTable.h"

namespace packetsim {

namespace {

class CsvWriter final : public OutputWriter {
  public:
    using OutputWriter::OutputWriter;

    std::string header(const BatchContext&) const override { return RunsCsvHeader(); }

    std::string run(const RunResult& r) const override { return RunsCsvLine(r, cells(r)); }

    std::string summary(const SummaryTable& table) const override { return SummaryCsv(table); }
};

} // namespace

std::unique_ptr<OutputWriter> MakeCsvWriter(PointColumns points) {
    return std::make_unique<CsvWriter>(std::move(points));
}

} // namespace packetsim
