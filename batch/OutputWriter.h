#pragma once
// The three output formats. A writer renders the batch's opening text, each
// run and the closing summary; runs are rendered on the worker threads, so
// run() must only read the writer.

#include "batch/BatchOptions.h"
#include "batch/RunResult.h"
#include "batch/SummaryStatistics.h"

#include <cstdint>
#include <memory>
#include <string>

namespace packetsim {

struct BatchContext {
    const BatchOptions& options;
    std::uint64_t seed; // the batch's seed, chosen or from the clock
};

class OutputWriter {
  public:
    virtual ~OutputWriter() = default;
    virtual std::string header(const BatchContext& context) const = 0;
    virtual std::string run(const RunResult& result) const = 0;
    virtual std::string summary(const BatchContext& context, const BatchSummary& summary) const = 0;
};

std::unique_ptr<OutputWriter> MakeTextWriter();
std::unique_ptr<OutputWriter> MakeCsvWriter();
std::unique_ptr<OutputWriter> MakeJsonWriter();
std::unique_ptr<OutputWriter> MakeWriter(OutputFormat format);

} // namespace packetsim
