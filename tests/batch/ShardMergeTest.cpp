// A batch cut into shards with --first-run and joined again with merge.

#include "BatchFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// The file is closed when the function returns, so the program can read all of it afterwards. A
// failed ASSERT leaves only this helper, not the calling test.
void Write(const QString& path, const std::string& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// A tick limit that some runs reach, so that the summary counts failed runs too.
QStringList Sweep(const char* format) {
    // Three capacities times two failure settings make six points, each with its own runs.
    return {"--vary", "capacityP=5,15,25", "--vary", "failures=on,off", "--seed", "500", "--packets",
            "60",     "--max-ticks",       "950",    "--format",        format};
}

class Shards : public testing::TestWithParam<const char*> {};

// Runs 0 to 11 once in one go and once in four pieces, then merges the pieces and expects the same
// bytes. Each shard holds its runs at all six points, so joining the files end to end would give
// the wrong order.
TEST_P(Shards, FourShardsMergedEqualOneBatchRunsByteForByteAndSummary) {
    QTemporaryDir folder;
    const FilesRun whole = RunWithFiles(Sweep(GetParam()) + QStringList{"--runs", "12"});
    // Status 1 goes with a batch in which some runs failed. Together with the next check it makes
    // sure that the tick limit was really reached; otherwise failed runs would go untested.
    ASSERT_EQ(whole.program.exitStatus, 1) << whole.program.err;
    ASSERT_NE(whole.program.out.find("TickLimit"), std::string::npos);
    QStringList arguments{"merge", "--summary-file", folder.filePath("merged-summary")};
    // Shards of unequal size, given out of order.
    const std::pair<int, int> shards[] = {{7, 5}, {0, 3}, {5, 2}, {3, 2}};
    // As first run and count, these cover 7 to 11, 0 to 2, 5 to 6 and 3 to 4: twelve runs with no
    // gap or overlap.
    for (const auto& [first, runs] : shards) {
        const ProgramRun shard =
            RunInProcess(Sweep(GetParam()) + QStringList{"--first-run", QString::number(first), "--runs",
                                                         QString::number(runs), "--jobs", "3"});
        // A shard may end with 0 or 1, depending on whether one of its own runs hit the limit.
        // Only 2, a refused command, is an error here.
        ASSERT_NE(shard.exitStatus, 2) << shard.err;
        const QString path = folder.filePath(QStringLiteral("shard-%1").arg(first));
        Write(path, shard.out);
        arguments.append(path);
    }
    const ProgramRun merged = RunInProcess(arguments);
    // Merging succeeds with 0 although the table contains failed runs.
    ASSERT_EQ(merged.exitStatus, 0) << merged.err;
    EXPECT_EQ(merged.out, whole.program.out);
    EXPECT_EQ(ReadWhole(folder.filePath("merged-summary")), whole.summary);
}

INSTANTIATE_TEST_SUITE_P(Formats, Shards, testing::Values("csv", "json"));

TEST(Merge, RefusesShardsWithAGapBetweenThem) {
    QTemporaryDir folder;
    for (const auto& [first, runs] : {std::pair{0, 3}, std::pair{5, 2}}) {
        Write(folder.filePath(QStringLiteral("shard-%1").arg(first)),
              RunInProcess(Sweep("csv") + QStringList{"--first-run", QString::number(first), "--runs",
                                                      QString::number(runs)})
                  .out);
    }
    const ProgramRun merged = RunInProcess({"merge", folder.filePath("shard-5"), folder.filePath("shard-0")});
    EXPECT_EQ(merged.exitStatus, 2);
    EXPECT_EQ(merged.err,
              "packetsim-batch merge: runs 3 to 4 of one point are missing: is a shard left out?\n");
    EXPECT_TRUE(merged.out.empty());
}

TEST(Merge, RefusesARunGivenTwiceAndTablesOfAnotherShape) {
    QTemporaryDir folder;
    // The same text goes into two files, so each run of each point appears twice. The first one
    // met, run 0, is named in the message.
    const std::string shard = RunInProcess(Sweep("csv") + QStringList{"--runs", "2"}).out;
    Write(folder.filePath("a.csv"), shard);
    Write(folder.filePath("b.csv"), shard);
    Write(folder.filePath("c.csv"), "run,seed,other\n0,1,2\n");
    const ProgramRun twice = RunInProcess({"merge", folder.filePath("a.csv"), folder.filePath("b.csv")});
    EXPECT_EQ(twice.exitStatus, 2);
    EXPECT_EQ(twice.err, "packetsim-batch merge: run 0 of one point appears twice\n");
    EXPECT_TRUE(twice.out.empty());
    const ProgramRun other = RunInProcess({"merge", folder.filePath("a.csv"), folder.filePath("c.csv")});
    EXPECT_EQ(other.exitStatus, 2);
    EXPECT_NE(other.err.find("c.csv: its header differs from the first file's"), std::string::npos)
        << other.err;
    Write(folder.filePath("d.json"), "{\"run\":0,\"seed\":1}\n");
    const ProgramRun json = RunInProcess({"merge", folder.filePath("d.json")});
    EXPECT_EQ(json.exitStatus, 2);
    EXPECT_NE(json.err.find("d.json: a run has no lambda1"), std::string::npos) << json.err;
    // The first file settles the format: with JSON first, the CSV file is the one refused.
    Write(folder.filePath("e.json"), RunInProcess(Sweep("json") + QStringList{"--runs", "1"}).out);
    const ProgramRun mixed = RunInProcess({"merge", folder.filePath("e.json"), folder.filePath("a.csv")});
    EXPECT_EQ(mixed.exitStatus, 2);
    EXPECT_NE(mixed.err.find("a.csv: a line is not a run of --format json"), std::string::npos) << mixed.err;
    const ProgramRun missing = RunInProcess({"merge", folder.filePath("none.csv")});
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

} // namespace
} // namespace packetsim::test
