#pragma once
// How long a series will take and how much it will write, before it starts,
// so that one of hours is not started by a slip of the keyboard: the window
// asks before a series past either bound below.

#include "experiments/RunStore.h"
#include "experiments/Series.h"
#include "text/LocaleFormats.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace packetsim {

// A series longer than this, or of more runs, is asked about first.
inline constexpr double ConfirmAboveSeconds = 30;
inline constexpr std::uint64_t ConfirmAboveRuns = 10'000'000;
// A default run's record in the run store, to the nearest ten bytes (bench/experiments measures 162).
inline constexpr std::uint64_t TypicalRunRecordBytes = 160;

struct SeriesEstimate {
    std::uint64_t runs = 0; // planned: until a precision, the most the points may take
    double seconds = 0;     // expected wall time
    // What the run store writes to its temporary file beyond its memory cap,
    // and the room that file has (none when unknown).
    std::uint64_t spillBytes = 0;
    std::optional<std::uint64_t> freeBytes;

    bool spillsBeyondFreeSpace() const { return freeBytes && spillBytes > *freeBytes; }
    // Longer than ConfirmAboveSeconds, more than ConfirmAboveRuns runs, or
    // more to write than the disk has room for.
    bool needsConfirmation() const;
};

// The runs of a plan its CheckSeriesPlan accepted: its points times its runs
// per point, until a precision its maximum.
std::uint64_t PlannedRuns(const SeriesPlan& plan);

// The estimate of `runs` runs at `secondsPerRun` seconds of wall time each
// (with the series' threads), whose store keeps `memoryCap` bytes of records
// in memory and writes the rest.
SeriesEstimate EstimateSeries(std::uint64_t runs, double secondsPerRun,
                              std::size_t memoryCap = RunStore::DefaultMemoryCap,
                              std::uint64_t bytesPerRun = TypicalRunRecordBytes);

// The wall time of one run of the series on `jobs` threads, measured on its
// first runs at its first, middle and last points (parameters that vary can
// change a run's length many times over): rounds of doubling length until a
// round lasts `budget` and keeps every thread busy, or covers `plannedRuns`,
// or shows the series well below ConfirmAboveSeconds: a series of a task's
// size costs a round of three runs. Reads no state of the process; the
// runs' results are dropped.
double CalibrateSecondsPerRun(const SeriesRuns& runs, unsigned jobs, std::uint64_t plannedRuns,
                              std::chrono::milliseconds budget = std::chrono::milliseconds(200));

// The free bytes of the folder the run store writes to, or none when unknown.
std::optional<std::uint64_t> SpillFolderFreeBytes();

// «Серия: 1 000 000 000 прогонов, около 12 ч. …  Начать?», numbers in the
// formats' separators, for the question before a series the estimate flags.
QString ConfirmationQuestion(const SeriesEstimate& estimate, const LocaleFormats& formats);

// «около 40 с», «около 3 мин», «около 1,5 ч», «около 12 ч», «около 3 сут»;
// «меньше секунды».
QString DurationText(double seconds, QChar decimalSeparator);
// «прогон», «прогона», «прогонов»: the word after `count`, by its last digits.
QString RunsWord(std::uint64_t count);
// «1 000 000 000»: thousands apart by no-break spaces, as Russian writes them.
QString GroupedCount(std::uint64_t count);

} // namespace packetsim
