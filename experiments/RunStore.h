#pragma once
// The runs of a series kept for what needs them one by one after it ends:
// the runs table, the histograms and the paired differences. Runs are kept
// as compact records (experiments/RunRecord.h), in memory up to a cap and in
// a temporary file beyond it, so the memory a series holds stays bounded
// however many runs it has; the summaries of its points are kept apart, as
// running moments (experiments/PointSummary.h).
//
// Not for two threads at once: runs are added on the thread that takes the
// series' runs, and read once the series has ended.

#include "experiments/PairedDifference.h"
#include "experiments/RunResult.h"
#include "text/AppError.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
class QFileDevice;
QT_END_NAMESPACE

namespace packetsim {

// The most values a histogram of one point takes from the store: 8 MB.
inline constexpr std::size_t MaxHistogramValues = 1'000'000;

// Every how many runs a sample of at most `most` of `runs` runs takes one:
// the least step that keeps it within `most` (1 when all fit).
std::uint64_t SampleStep(std::uint64_t runs, std::size_t most);

class RunStore {
  public:
    // Opens the file runs beyond the cap go to, open for reading and
    // writing; the store owns it and removes it (a QTemporaryFile does).
    using SpillOpener = std::function<std::unique_ptr<QFileDevice>()>;

    // About 400 000 default runs (a record is about 160 bytes).
    static constexpr std::size_t DefaultMemoryCap = std::size_t{64} << 20;
    // The bytes written to the file at once, and read from it at once.
    static constexpr std::size_t SpillChunk = std::size_t{1} << 20;

    // Runs beyond `memoryCap` bytes of records go to a file from
    // `openSpill`; without one, a QTemporaryFile in the system's temporary
    // folder, opened when the first run goes there. The file is written and
    // read `chunk` bytes at a time.
    explicit RunStore(std::size_t memoryCap = DefaultMemoryCap, SpillOpener openSpill = {},
                      std::size_t chunk = SpillChunk);
    ~RunStore();
    RunStore(RunStore&& other) noexcept;
    RunStore& operator=(RunStore&& other) noexcept;
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

    // Keeps a run: its figures and error, not its report lines nor its
    // rendered output. Throws AppError (FileNotCreated, with the file and the
    // system's reason: a full disk says so) when the file cannot be created
    // or written; the store is then failed, and every later add or read
    // throws the same error rather than give a table with runs missing.
    void add(const RunResult& run);

    std::uint64_t runs() const { return runs_; }
    // The runs kept of a point; 0 for a point beyond points().
    std::uint64_t runs(std::size_t point) const;
    // One more than the highest point added.
    std::size_t points() const { return index_.size(); }
    // Whether runs went to the file.
    bool spilled() const { return spillStart_.has_value(); }
    // The records' bytes: in memory, and in the file (written or waiting to be).
    std::uint64_t memoryRecordBytes() const { return memorySize_; }
    std::uint64_t spilledBytes() const { return written_ + pending_.size(); }
    // What the store holds on the heap: records, the write buffer, the index.
    std::uint64_t heapBytes() const;
    const std::optional<AppError>& failure() const { return failure_; }

    // Every run in the order added.
    void forEachRun(const std::function<void(const RunResult&)>& take) const;
    // The runs of one point, in the order added.
    void forEachRun(std::size_t point, const std::function<void(const RunResult&)>& take) const;
    // Each run's figures (RunFigureValues), for a point of few runs: it
    // takes 8 bytes a figure and run. PairedDifferences(store, ...) pairs
    // two points without holding them.
    PointRuns pointRuns(std::size_t point) const;
    // One figure's values over a point's runs (NaN where a run lacks it),
    // for a histogram: of a point with more runs than `most`, every k-th
    // run from the first, k = SampleStep(runs(point), most).
    std::vector<double> figureValues(std::size_t point, std::size_t figure,
                                     std::size_t most = MaxHistogramValues) const;

    // Reads one point's runs in order, one at a time; two may go side by
    // side. The store must outlive it and take no run meanwhile.
    class Cursor {
      public:
        Cursor(const RunStore& store, std::size_t point);
        // The next run, or none after the last.
        std::optional<RunResult> next();

      private:
        bool fill();

        const RunStore& store_;
        std::size_t point_;
        std::size_t segment_ = 0;
        std::uint64_t offset_ = 0; // in the store's record log
        std::uint64_t left_ = 0;   // bytes of the current segment not yet read
        std::string buffer_;
        std::size_t position_ = 0;
    };

  private:
    // Consecutive records of one point, at `offset` in the log: the memory's
    // records, then the file's, then those waiting to be written.
    struct Segment {
        std::uint64_t offset = 0;
        std::uint64_t bytes = 0;
        std::uint64_t runs = 0;
    };

    std::uint64_t logSize() const;
    void keep(const std::string& record);
    void spill(const std::string& record);
    void flush();
    void fail(const AppError& error);
    void checkReadable() const;
    // Appends the log's bytes [offset, offset + size) to `out`.
    void read(std::uint64_t offset, std::size_t size, std::string& out) const;

    std::size_t memoryCap_;
    std::size_t chunk_;
    SpillOpener openSpill_;
    // The records in memory, in blocks of `chunk_` bytes each reserved once:
    // a buffer grown by doubling would hold half as much again while it moves.
    std::vector<std::vector<char>> memory_;
    std::uint64_t memorySize_ = 0;
    std::optional<std::uint64_t> spillStart_; // the log's offset of the file's first byte
    std::unique_ptr<QFileDevice> file_;
    std::uint64_t written_ = 0;
    std::string pending_;
    std::vector<std::vector<Segment>> index_; // by point
    std::uint64_t runs_ = 0;
    std::optional<AppError> failure_;
};

} // namespace packetsim
