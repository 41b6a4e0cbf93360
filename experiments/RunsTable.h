#pragma once
// The runs table as CSV, one layout for packetsim-batch --format csv and the
// window's «Прогоны CSV…»: run, seed, every parameter, every figure, then the
// error that stopped the run, if any.

#include "experiments/PointSetting.h"
#include "experiments/RunResult.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace packetsim {

class RunStore;

// The header line, with its line end.
std::string RunsCsvHeader();
// A run's line, with its line end; `pointCells` are its point's cells
// (PointSetting::cells()).
std::string RunsCsvLine(const RunResult& run, const std::vector<std::string>& pointCells);
// The whole table: the header, then every run, in the order given, with the
// cells of its point.
std::string RunsCsv(const std::vector<PointSetting>& points, const std::vector<RunResult>& runs);
// The same table of the runs a store keeps, in the order they were added.
std::string RunsCsv(const std::vector<PointSetting>& points, const RunStore& store);
// The same, handed to `write` piece by piece as it is made, so a table of
// any length takes no more memory than a megabyte of its lines.
void WriteRunsCsv(const std::function<void(std::string_view)>& write, const std::vector<PointSetting>& points,
                  const RunStore& store);

} // namespace packetsim
