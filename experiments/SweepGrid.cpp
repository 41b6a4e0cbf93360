#include "experiments/SweepGrid.h"

#include "text/AppError.h"

#include <utility>

namespace packetsim {

SweepGrid::SweepGrid(std::vector<SweepAxis> axes) : axes_(std::move(axes)) {
    const auto count = pointCount(axes_);
    if (!count) {
        throw AppError(ErrorKind::SweepTooLarge,
                       QStringLiteral("the grid has more than %1 points").arg(MaxSweepPoints));
    }
    points_ = *count;
}

std::optional<std::size_t> SweepGrid::pointCount(const std::vector<SweepAxis>& axes) {
    std::size_t points = 1;
    for (const auto& axis : axes) {
        const auto size = static_cast<std::size_t>(axis.values.size());
        if (size == 0 || points > MaxSweepPoints / size) {
            return std::nullopt;
        }
        points *= size;
    }
    return points;
}

std::vector<std::size_t> SweepGrid::coordinates(std::size_t point) const {
    std::vector<std::size_t> indices(axes_.size());
    // The last axis is the lowest digit: in a 2 by 3 grid point 5 gives 5 % 3 = 2, then 1, so {1,
    // 2}.
    for (std::size_t axis = axes_.size(); axis-- > 0;) {
        const auto size = static_cast<std::size_t>(axes_[axis].values.size());
        indices[axis] = point % size;
        point /= size;
    }
    return indices;
}

const QString& SweepGrid::value(std::size_t point, std::size_t axis) const {
    return axes_[axis].values[static_cast<qsizetype>(coordinates(point)[axis])];
}

SweepTask SweepSchedule::task(std::uint64_t index) const {
    // With 20 runs per point from run 40, index 25 is run 45 of point 1.
    const std::uint64_t run = firstRun + index % runsPerPoint;
    return {index, static_cast<std::size_t>(index / runsPerPoint), run, seed + run};
}

QString SweepSizeProblem(std::size_t points, std::uint64_t runsPerPoint) {
    if (points > MaxSweepPoints) {
        return QStringLiteral("the sweep has %1 points, more than %2").arg(points).arg(MaxSweepPoints);
    }
    // Needs at least one point, as it divides by their number.
    if (runsPerPoint > MaxSweepRuns / points) {
        return QStringLiteral("%1 points x %2 runs is more than %3 runs; cut it into shards with --first-run")
            .arg(points)
            .arg(runsPerPoint)
            .arg(MaxSweepRuns);
    }
    return {};
}

} // namespace packetsim
