#pragma once
// The points of a sweep: every combination of the axes' values. The first
// axis changes slowest, so the points of one value of it stand together.

#include "experiments/SweepAxis.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace packetsim {

// Bounds a sweep must keep before it starts: every point holds a summary in
// memory, and a sweep of more runs than this is a mistake sooner than a plan.
inline constexpr std::size_t MaxAxisValues = 10'000;
inline constexpr std::size_t MaxSweepPoints = 100'000;
inline constexpr std::uint64_t MaxSweepRuns = 1'000'000'000'000;

class SweepGrid {
  public:
    SweepGrid() = default;
    // Throws AppError of kind SweepTooLarge when the grid holds more than
    // MaxSweepPoints points.
    explicit SweepGrid(std::vector<SweepAxis> axes);
    // The points the axes make; none when they are more than MaxSweepPoints
    // or an axis has no value.
    static std::optional<std::size_t> pointCount(const std::vector<SweepAxis>& axes);

    const std::vector<SweepAxis>& axes() const { return axes_; }
    std::size_t points() const { return points_; }
    // The value index of each axis at a point.
    std::vector<std::size_t> coordinates(std::size_t point) const;
    const QString& value(std::size_t point, std::size_t axis) const;

  private:
    std::vector<SweepAxis> axes_;
    std::size_t points_ = 1;
};

// Which run of which point a task is, and the seed it draws from.
struct SweepTask {
    std::uint64_t index = 0; // position in the sweep's output, from 0
    std::size_t point = 0;
    std::uint64_t run = 0;  // from the schedule's first run
    std::uint64_t seed = 0; // the sweep's seed + run, the same at every point
};

// The runs of a sweep, point after point. Run k draws from the stream seeded
// seed + k at every point (common random numbers), so two points differ by
// their parameters, not by their luck; a shard of runs firstRun ..
// firstRun + runsPerPoint - 1 draws exactly what the whole batch would.
struct SweepSchedule {
    std::size_t points = 1;
    std::uint64_t runsPerPoint = 1;
    std::uint64_t firstRun = 0;
    std::uint64_t seed = 0;

    std::uint64_t total() const { return points * runsPerPoint; }
    SweepTask task(std::uint64_t index) const;
};

// The reason a sweep of that size may not start, or an empty text.
QString SweepSizeProblem(std::size_t points, std::uint64_t runsPerPoint);

} // namespace packetsim
