// The run store gives back every run it took, bit for bit, whether the runs
// stayed in memory or went to its file, by point in the order taken; the
// tables read from it are those of the runs themselves; a file that cannot
// be written fails the store with an AppError and never half a table.

#include "experiments/RunStore.h"

#include "experiments/Figures.h"
#include "experiments/PairedTable.h"
#include "experiments/RunRecord.h"
#include "experiments/RunsTable.h"
#include "experiments/Series.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace packetsim::test {
namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void ExpectSameRun(const RunResult& got, const RunResult& want) {
    EXPECT_EQ(got.point, want.point);
    EXPECT_EQ(got.run, want.run);
    EXPECT_EQ(got.seed, want.seed);
    EXPECT_EQ(got.modelTime, want.modelTime);
    EXPECT_EQ(got.delivered, want.delivered);
    EXPECT_EQ(got.queueSumA, want.queueSumA);
    EXPECT_EQ(got.queueSumB, want.queueSumB);
    EXPECT_EQ(got.transfers, want.transfers);
    EXPECT_EQ(got.failTicks, want.failTicks);
    const double gotReals[] = {got.reserveTime,    got.reservePercent, got.meanQueueA,
                               got.meanQueueB,     got.utilisation[0], got.utilisation[1],
                               got.utilisation[2], got.utilisation[3]};
    const double wantReals[] = {want.reserveTime,    want.reservePercent, want.meanQueueA,
                                want.meanQueueB,     want.utilisation[0], want.utilisation[1],
                                want.utilisation[2], want.utilisation[3]};
    for (std::size_t i = 0; i < std::size(gotReals); ++i) {
        EXPECT_TRUE(SameBits(gotReals[i], wantReals[i]))
            << "real " << i << ": " << gotReals[i] << " for " << wantReals[i];
    }
    EXPECT_EQ(got.maxQueueA, want.maxQueueA);
    EXPECT_EQ(got.maxQueueB, want.maxQueueB);
    ASSERT_EQ(got.series.has_value(), want.series.has_value());
    if (want.series) {
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_EQ((*got.series)[k].count, (*want.series)[k].count);
            EXPECT_TRUE(SameBits((*got.series)[k].mean, (*want.series)[k].mean)) << "t" << k + 1;
            EXPECT_TRUE(SameBits((*got.series)[k].std, (*want.series)[k].std)) << "t" << k + 1;
        }
    }
    ASSERT_EQ(got.error.has_value(), want.error.has_value());
    if (want.error) {
        EXPECT_EQ(got.error->kind, want.error->kind);
        EXPECT_EQ(got.error->message, want.error->message);
        EXPECT_EQ(got.error->modelTime, want.error->modelTime);
    }
}

// Runs no replication makes, at the edges of each field's encoding.
std::vector<RunResult> OddRuns(std::size_t point) {
    RunResult stopped; // before its first tick: every quotient not a number
    stopped.point = point;
    stopped.run = 7;
    stopped.seed = 6; // the seed below the run: wraps around
    stopped.reservePercent = std::numeric_limits<double>::quiet_NaN();
    stopped.meanQueueA = stopped.meanQueueB = stopped.reservePercent;
    stopped.utilisation.fill(stopped.reservePercent);
    stopped.error =
        RunError{QStringLiteral("OutOfRange"), QStringLiteral("Сбой, \"в кавычках\"\nи строка"), 0};

    RunResult extreme;
    extreme.point = point;
    extreme.run = std::numeric_limits<std::uint64_t>::max();
    extreme.seed = 0;
    extreme.modelTime = std::numeric_limits<std::uint32_t>::max();
    extreme.queueSumA = std::numeric_limits<std::uint64_t>::max();
    extreme.reserveTime = -0.0;
    extreme.reservePercent = 0.1;             // no numerator over the model time gives it
    extreme.meanQueueA = 1e300;               // whole, but past exact whole numbers
    extreme.meanQueueB = -1.5;                // negative
    extreme.utilisation = {0.25, 1, 0, 1e-9}; // not quotients of this model time, mostly
    extreme.maxQueueA = std::numeric_limits<std::uint64_t>::max();
    extreme.series = std::array<SeriesFigures, 6>{};
    (*extreme.series)[0] = {1, 20.5, 0};
    (*extreme.series)[5] = {std::numeric_limits<std::uint32_t>::max(),
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::denorm_min()};
    return {stopped, extreme};
}

// Two points of real runs, taken in rounds (until a precision), so each
// point's runs lie in several stretches among the other's; a tick limit
// stops some runs with an error; then the odd runs.
struct Fixture {
    std::vector<PointSetting> points;
    std::vector<RunResult> runs; // in the order taken
};

const Fixture& Runs() {
    static const Fixture fixture = [] {
        Fixture made;
        SeriesRuns runs;
        for (const char* threshold : {"5", "12"}) {
            PointSetting point{ModelParameters::defaults(), {}, {}};
            point.parameters.texts[static_cast<std::size_t>(Field::Paket)] = QStringLiteral("40");
            point.parameters.texts[static_cast<std::size_t>(Field::EP)] = QString::fromLatin1(threshold);
            point.values = ReadValues(point.parameters, u'.');
            point.label = QStringLiteral("capacityP=%1").arg(QString::fromLatin1(threshold));
            runs.points.push_back(point);
        }
        runs.runsPerPoint = 4;
        runs.seed = 4242;
        runs.maxTicks = 650; // about half the runs
        runs.precision = PrecisionGoal{static_cast<std::size_t>(FigureIndex("meanQueueA")), 1e-6, 40};
        SeriesControl control;
        control.jobs = 3;
        control.take = [&made](const RunResult& run) { made.runs.push_back(run); };
        RunSeries(runs, control);
        made.points = runs.points;
        for (std::size_t point = 0; point < 2; ++point) {
            for (RunResult& odd : OddRuns(point)) {
                made.runs.push_back(std::move(odd));
            }
        }
        return made;
    }();
    return fixture;
}

RunStore Filled(std::size_t memoryCap, std::size_t chunk) {
    RunStore store(memoryCap, {}, chunk);
    for (const RunResult& run : Runs().runs) {
        store.add(run);
    }
    return store;
}

// The caps: all in memory; none; a few runs, then the file, read in chunks
// that end inside records.
struct Layout {
    const char* name;
    std::size_t memoryCap;
    std::size_t chunk;
    bool spills;
};
const Layout Layouts[] = {
    {"in memory", std::size_t{1} << 30, RunStore::SpillChunk, false},
    {"all in the file", 0, 1000, true},
    {"a few in memory, the rest in the file", 700, 333, true},
    {"the file in one chunk", 700, RunStore::SpillChunk, true},
};

TEST(RunStore, FixtureHasWhatTheEncodingMustKeep) {
    std::size_t failed = 0;
    std::size_t changesOfPoint = 0;
    for (std::size_t i = 0; i < Runs().runs.size(); ++i) {
        failed += Runs().runs[i].finished() ? 0 : 1;
        changesOfPoint += i > 0 && Runs().runs[i].point != Runs().runs[i - 1].point ? 1 : 0;
    }
    EXPECT_GT(failed, 4u);         // tick limits, not only the odd runs
    EXPECT_GT(changesOfPoint, 4u); // the points' runs in several stretches each
    EXPECT_GT(Runs().runs.size(), 40u);
}

TEST(RunStore, GivesBackEveryRunBitForBitWhereverItIsKept) {
    for (const Layout& layout : Layouts) {
        SCOPED_TRACE(layout.name);
        const RunStore store = Filled(layout.memoryCap, layout.chunk);
        EXPECT_EQ(store.spilled(), layout.spills);
        EXPECT_EQ(store.runs(), Runs().runs.size());
        std::size_t k = 0;
        store.forEachRun([&](const RunResult& run) {
            ASSERT_LT(k, Runs().runs.size());
            ExpectSameRun(run, Runs().runs[k++]);
        });
        EXPECT_EQ(k, Runs().runs.size());
    }
}

TEST(RunStore, GivesAPointsRunsInTheOrderTaken) {
    for (const Layout& layout : Layouts) {
        SCOPED_TRACE(layout.name);
        const RunStore store = Filled(layout.memoryCap, layout.chunk);
        ASSERT_EQ(store.points(), 2u);
        for (std::size_t point = 0; point < 3; ++point) {
            std::vector<const RunResult*> want;
            for (const RunResult& run : Runs().runs) {
                if (run.point == point) {
                    want.push_back(&run);
                }
            }
            EXPECT_EQ(store.runs(point), want.size());
            std::size_t k = 0;
            store.forEachRun(point, [&](const RunResult& run) {
                ASSERT_LT(k, want.size());
                ExpectSameRun(run, *want[k++]);
            });
            EXPECT_EQ(k, want.size());
            const PointRuns values = store.pointRuns(point);
            ASSERT_EQ(values.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) {
                const std::vector<double> expected = RunFigureValues(*want[i]);
                for (std::size_t f = 0; f < expected.size(); ++f) {
                    EXPECT_TRUE(SameBits(values[i][f], expected[f])) << "run " << i << ", figure " << f;
                }
            }
        }
    }
}

TEST(RunStore, TablesFromTheStoreAreThoseOfTheRunsByteForByte) {
    const std::string runsCsv = RunsCsv(Runs().points, Runs().runs);
    std::vector<PointRuns> byPoint(2);
    for (const RunResult& run : Runs().runs) {
        byPoint[run.point].push_back(RunFigureValues(run));
    }
    const std::string pairedCsv = PairedCsv(Runs().points, byPoint, 0);
    for (const Layout& layout : Layouts) {
        SCOPED_TRACE(layout.name);
        const RunStore store = Filled(layout.memoryCap, layout.chunk);
        EXPECT_EQ(RunsCsv(Runs().points, store), runsCsv);
        std::string written;
        WriteRunsCsv([&written](std::string_view piece) { written += piece; }, Runs().points, store);
        EXPECT_EQ(written, runsCsv);
        EXPECT_EQ(PairedCsv(Runs().points, store, 0), pairedCsv);
    }
}

TEST(RunStore, AHistogramOfManyRunsTakesEveryKthRun) {
    const RunStore store = Filled(0, 512);
    const auto figure = static_cast<std::size_t>(FigureIndex("delivered"));
    std::vector<double> all;
    for (const RunResult& run : Runs().runs) {
        if (run.point == 1) {
            all.push_back(RunFigureValues(run)[figure]);
        }
    }
    const struct {
        std::size_t most;
        std::size_t step;
    } cases[] = {{all.size(), 1},
                 {all.size() + 5, 1},
                 {all.size() - 1, 2},
                 {(all.size() + 2) / 3, 3},
                 {1, all.size()}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.most);
        const std::vector<double> values = store.figureValues(1, figure, row.most);
        ASSERT_LE(values.size(), row.most);
        ASSERT_EQ(values.size(), (all.size() + row.step - 1) / row.step);
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_TRUE(SameBits(values[i], all[i * row.step])) << i;
        }
    }
}

TEST(RunStore, HoldsNoMoreThanItsCapWhateverTheRuns) {
    constexpr std::size_t cap = 64 * 1024;
    constexpr std::size_t chunk = 16 * 1024;
    RunStore store(cap, {}, chunk);
    RunResult run = Runs().runs.front();
    for (std::uint64_t k = 0; k < 20'000; ++k) {
        run.run = k;
        run.seed = 4242 + k;
        store.add(run);
    }
    ASSERT_TRUE(store.spilled());
    EXPECT_LE(store.memoryRecordBytes(), cap);
    EXPECT_GT(store.spilledBytes(), 10 * cap); // else the bound below says nothing
    EXPECT_LE(store.heapBytes(), cap + 2 * chunk + 1024);
}

// A file that takes `room` bytes and then fails as a full disk does: the
// write that reaches the end takes what fits and says nothing, the next one
// fails.
class FullDisk : public QTemporaryFile {
  public:
    explicit FullDisk(qint64 room) : room_(room) {}

  protected:
    qint64 writeData(const char* data, qint64 size) override {
        if (room_ == 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 part = std::min(size, room_);
        room_ -= part;
        return QTemporaryFile::writeData(data, part);
    }

  private:
    qint64 room_;
};

TEST(RunStore, AFileThatCannotBeWrittenFailsTheStoreWithAnAppError) {
    std::string path;
    RunStore store(
        700,
        [&path]() -> std::unique_ptr<QFileDevice> {
            auto file = std::make_unique<FullDisk>(5000);
            if (!file->open()) {
                return nullptr;
            }
            path = QDir::toNativeSeparators(file->fileName()).toStdString();
            return file;
        },
        1000);
    std::size_t added = 0;
    try {
        for (const RunResult& run : Runs().runs) {
            store.add(run);
            ++added;
        }
        FAIL() << "every run was written";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileNotCreated);
        EXPECT_EQ(error.message().toStdString(),
                  "Cannot create file \"" + path + "\". No space left on device");
    }
    EXPECT_GT(added, 5u); // some runs went to the file before it was full
    ASSERT_TRUE(store.failure());
    const struct {
        const char* name;
        std::function<void()> call;
    } afterwards[] = {
        {"add", [&] { store.add(Runs().runs.front()); }},
        {"forEachRun", [&] { store.forEachRun([](const RunResult&) {}); }},
        {"forEachRun of a point", [&] { store.forEachRun(0, [](const RunResult&) {}); }},
        {"RunsCsv", [&] { RunsCsv(Runs().points, store); }},
        {"PairedDifferences", [&] { PairedDifferences(store, 0, 1); }},
    };
    for (const auto& call : afterwards) {
        SCOPED_TRACE(call.name);
        try {
            call.call();
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), store.failure()->message());
        }
    }
}

TEST(RunStore, AFileThatCannotBeCreatedIsAnAppError) {
    RunStore store(
        0,
        [] {
            auto file = std::make_unique<QFile>(QStringLiteral("/no/such/folder/runs.bin"));
            if (!file->open(QIODevice::ReadWrite)) {
                RaiseFileError(ErrorKind::FileNotCreated, file->fileName(), file->errorString());
            }
            return file;
        },
        1);
    try {
        store.add(Runs().runs.front());
        FAIL() << "the file was made";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileNotCreated);
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("Cannot create file \"/no/such/folder/runs.bin\".")))
            << error.what();
    }
}

TEST(RunRecord, ADamagedRecordIsRefused) {
    std::string record;
    AppendRunRecord(record, Runs().runs.front());
    ASSERT_EQ(RunRecordSize(record), record.size());
    EXPECT_EQ(RunRecordSize(record.substr(0, record.size() - 1)), 0u);
    std::string longer = record;
    longer[0] = static_cast<char>(longer[0] + 1); // claims a byte more than its fields
    longer += '\0';
    EXPECT_THROW(ReadRunRecord(longer), AppError);
    std::string shorter = record.substr(0, record.size() - 1);
    shorter[0] = static_cast<char>(shorter[0] - 1);
    EXPECT_THROW(ReadRunRecord(shorter), AppError);
}

} // namespace
} // namespace packetsim::test
