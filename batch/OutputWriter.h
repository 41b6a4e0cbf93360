#pragma once
// The three output formats. A writer renders the runs table (its header and
// each run), the per-point summary table and the manifest; runs are rendered
// on the worker threads, so run() must only read the writer.

#include "batch/BatchOptions.h"
#include "experiments/PointSetting.h"
#include "experiments/RunResult.h"
#include "experiments/SummaryTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace packetsim {

struct BatchContext {
    const BatchOptions& options;
    std::uint64_t seed; // the batch's seed, chosen or from the clock
};

// The points of the runs a writer renders, by RunResult::point.
struct PointColumns {
    std::vector<std::vector<std::string>> cells;
    std::vector<QString> labels;

    static PointColumns of(const std::vector<PointSetting>& points);
};

class OutputWriter {
  public:
    // Without points, the runs are of the window's initial values.
    explicit OutputWriter(PointColumns points);
    virtual ~OutputWriter() = default;
    virtual std::string header(const BatchContext& context) const = 0;
    virtual std::string run(const RunResult& result) const = 0;
    virtual std::string summary(const SummaryTable& table) const = 0;

  protected:
    const std::vector<std::string>& cells(const RunResult& r) const { return points_.cells.at(r.point); }
    const QString& label(const RunResult& r) const { return points_.labels.at(r.point); }

  private:
    PointColumns points_;
};

// Writers for the points given; without them, for the window's initial values.
std::unique_ptr<OutputWriter> MakeTextWriter(PointColumns points = {});
std::unique_ptr<OutputWriter> MakeCsvWriter(PointColumns points = {});
std::unique_ptr<OutputWriter> MakeJsonWriter(PointColumns points = {});
std::unique_ptr<OutputWriter> MakeWriter(OutputFormat format, PointColumns points = {});

// The manifest: one JSON object on one line, with every parameter, the axes,
// the seed and the command that repeats the batch.
std::string ManifestJson(const BatchContext& context, std::uint64_t runsDone, bool interrupted);

} // namespace packetsim
