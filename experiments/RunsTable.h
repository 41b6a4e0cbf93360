#pragma once
// The runs table as CSV, one layout for packetsim-batch --format csv and the
// window's «Прогоны CSV…»: run, seed, every parameter, every figure, then the
// error that stopped the run, if any.

#include "experiments/PointSetting.h"
#include "experiments/RunResult.h"

#include <QString>

#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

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
// The same, written to `out` as it is made, so a table of any length takes
// no more memory than a few of its lines; throws AppError (FileNotCreated,
// with `path` and the device's reason) when a write fails.
void WriteRunsCsv(QIODevice& out, const QString& path, const std::vector<PointSetting>& points,
                  const RunStore& store);

} // namespace packetsim
