// The memory of packetsim-batch at a huge --runs, run in-process: the runs
// table streamed to a sink as it is made, and the paired differences of two
// points (--compare-file), whose runs go through the run store. Short runs
// (--packets 10) keep 10^7 runs to half a minute on four threads.
//
//   build/release/bench/batch/batch_memory_bench

#include "PeakMemory.h"
#include "batch/BatchProgram.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <ostream>
#include <streambuf>

namespace packetsim {
namespace {

// Counts the bytes and keeps none.
class CountingBuffer : public std::streambuf {
  public:
    std::uint64_t bytes = 0;

  protected:
    int overflow(int c) override {
        ++bytes;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize count) override {
        bytes += static_cast<std::uint64_t>(count);
        return count;
    }
};

void BatchAtHugeRuns(benchmark::State& state) {
    const auto perPoint = static_cast<std::uint64_t>(state.range(0));
    const bool compare = state.range(1) != 0;
    QTemporaryDir folder;
    QStringList arguments{QStringLiteral("packetsim-batch"),
                          QStringLiteral("--runs"),
                          QString::number(perPoint),
                          QStringLiteral("--packets"),
                          QStringLiteral("10"),
                          QStringLiteral("--seed"),
                          QStringLiteral("1"),
                          QStringLiteral("--format"),
                          QStringLiteral("csv"),
                          QStringLiteral("--jobs"),
                          QStringLiteral("4")};
    if (compare) {
        arguments << QStringLiteral("--vary") << QStringLiteral("capacityP=5,12")
                  << QStringLiteral("--compare-file") << folder.filePath(QStringLiteral("compare.csv"));
    }
    BatchEnvironment environment;
    environment.cores = 4;
    CountingBuffer sink;
    std::ostream out(&sink);
    CountingBuffer errors;
    std::ostream err(&errors);
    int status = -1;
    for (auto _ : state) {
        status = RunBatchProgram(arguments, out, err, environment);
    }
    if (status != ExitOk) {
        state.SkipWithError("the batch failed");
    }
    state.counters["runs"] = static_cast<double>(perPoint * (compare ? 2 : 1));
    state.counters["output_MB"] = bench::Megabytes(sink.bytes);
    state.counters["peak_rss_MB"] = bench::Megabytes(bench::PeakResidentBytes());
}
// Plain runs first, then with --compare-file: the peak is the process's own, so it grows only
// if the later batch needs more.
BENCHMARK(BatchAtHugeRuns)
    ->Args({1'000'000, 0})
    ->Args({10'000'000, 0})
    ->Args({500'000, 1})
    ->Args({5'000'000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace packetsim
