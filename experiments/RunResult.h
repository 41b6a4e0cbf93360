#pragma once
// What one replication yields: the figures of its report, the extra figures
// of the batch runner, the report lines, and the error that stopped it, if any.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace packetsim {

struct RunError {
    QString kind;    // ErrorKindName of the AppError, or the runner's own "TickLimit"
    QString message; // the error's message text
    std::uint32_t modelTime = 0;
};

// A series' figures as the report has them: 0 for a mean without values and
// for a deviation below two values, where the figures are undefined.
struct SeriesFigures {
    std::uint32_t count = 0;
    double mean = 0;
    double std = 0;

    bool hasMean() const { return count >= 1; }
    bool hasStd() const { return count >= 2; }
};

struct RunResult {
    std::size_t point = 0;  // the sweep's point, from 0
    std::uint64_t run = 0;  // index in the batch, from 0
    std::uint64_t seed = 0; // the batch seed + run

    std::uint32_t modelTime = 0;
    std::uint32_t delivered = 0;
    std::uint64_t queueSumA = 0;
    std::uint64_t queueSumB = 0;
    std::array<std::uint32_t, 4> transfers{}; // AB1, AB2, BC1, BC2
    std::array<std::uint32_t, 4> failTicks{};
    double reserveTime = 0;
    // Quotients by modelTime; not a number when modelTime is 0 (a run stopped
    // before its first tick).
    double reservePercent = 0;
    double meanQueueA = 0;
    double meanQueueB = 0;
    // t1 .. t6; present only when the run finished (its statistics were computed).
    std::optional<std::array<SeriesFigures, 6>> series;

    std::array<double, 4> utilisation{}; // share of the ticks each link was busy
    std::uint64_t maxQueueA = 0;
    std::uint64_t maxQueueB = 0;

    std::optional<RunError> error;
    QStringList reportLines; // as the model appended them to the report box

    // The run's output in the chosen format, rendered by the worker thread.
    std::string rendered;

    bool finished() const { return !error.has_value(); }
};

} // namespace packetsim
