#include "BatchFixture.h"
#include "text/DateTimeText.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

TEST(BatchProgram, TheSameSeedGivesTheSameOutputInEveryFormat) {
    for (const char* format : {"text", "csv", "json"}) {
        const QStringList arguments{"--runs", "6", "--seed", "12345", "--format", format};
        const ProgramRun first = RunInProcess(arguments);
        const ProgramRun second = RunInProcess(arguments);
        EXPECT_EQ(first.exitStatus, 0) << first.err;
        EXPECT_EQ(first.out, second.out) << format;
        // The neighbouring seed shares five of its six run seeds (12346 to 12350) with the first
        // batch, shifted by one run, and the output must still differ.
        EXPECT_NE(first.out, RunInProcess({"--runs", "6", "--seed", "12346", "--format", format}).out)
            << format;
    }
}

// With several jobs, runs may finish out of order. Equality with the single-job text holds only if
// records come out in run order and no run's random draws depend on another run. Five jobs are
// also more than the two cores of the fixed environment.
TEST(BatchProgram, TheNumberOfJobsDoesNotChangeTheOutput) {
    for (const char* format : {"text", "csv", "json"}) {
        const QStringList arguments{"--runs", "40", "--seed", "9", "--format", format, "--packets", "50"};
        const std::string alone = RunInProcess(arguments + QStringList{"--jobs", "1"}).out;
        EXPECT_EQ(alone, RunInProcess(arguments + QStringList{"--jobs", "2"}).out) << format;
        EXPECT_EQ(alone, RunInProcess(arguments + QStringList{"--jobs", "5"}).out) << format;
    }
}

// Without --seed the batch falls back on the environment's clock seed, 77. It must show up in the
// error stream, in the run's record and in the manifest, since otherwise nobody could repeat the
// batch.
TEST(BatchProgram, AClockSeedIsReportedAndUsed) {
    const FilesRun run = RunWithFiles({"--format", "json"});
    EXPECT_NE(run.program.err.find("seed 77"), std::string::npos);
    const auto objects = JsonLines(run.program.out);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["seed"].toInteger(), 77);
    EXPECT_EQ(JsonLines(run.manifest).at(0)["seed"].toInteger(), 77);
}

TEST(BatchProgram, AClockSeedIsBelow2To53SoThatEveryToolReadsItExactly) {
    using namespace std::chrono;
    // 2027: about 1.8e18 nanoseconds since 1970, which a double would round.
    const system_clock::time_point now{
        duration_cast<system_clock::duration>(nanoseconds(1'800'000'000'123'456'789))};
    const std::uint64_t seed = ClockSeed(now);
    EXPECT_LT(seed, std::uint64_t{1} << 53);
    // A double holds every whole number up to 2^53 exactly, so the round trip changes nothing.
    // Near 1.8e18 neighbouring doubles lie 256 apart, and a raw nanosecond count would usually
    // come back altered.
    EXPECT_EQ(static_cast<std::uint64_t>(static_cast<double>(seed)), seed);
    EXPECT_NE(ClockSeed(now + nanoseconds(1)), seed) << "still a new seed every nanosecond";
}

TEST(BatchProgram, RunsAreNumberedFromZeroWithSeedsCountedOnFromTheBatchSeed) {
    const auto lines =
        Lines(RunInProcess({"--runs", "4", "--seed", "18446744073709551614", "--format", "json"}).out);
    ASSERT_EQ(lines.size(), 4u);
    // Seeds wrap around modulo 2^64 (compared as text: JSON readers hold them as doubles).
    const char* starts[] = {R"({"run":0,"seed":18446744073709551614,)",
                            R"({"run":1,"seed":18446744073709551615,)", R"({"run":2,"seed":0,)",
                            R"({"run":3,"seed":1,)"};
    for (int k = 0; k < 4; ++k) {
        // rfind with position 0 can match only at the start, so this is a "starts with" test. It
        // also pins run and seed as the first two keys of the record.
        EXPECT_EQ(lines[k].rfind(starts[k], 0), 0u) << lines[k];
    }
}

// Each run's figures hang together as the model defines them.
TEST(BatchProgram, EachRunsFiguresAreConsistent) {
    const auto objects = JsonLines(RunInProcess({"--runs", "20", "--seed", "3", "--format", "json"}).out);
    ASSERT_EQ(objects.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        const QJsonObject& run = objects[k];
        SCOPED_TRACE(k);
        EXPECT_TRUE(run["error"].isNull());
        const double modelTime = run["modelTime"].toDouble();
        // 200 is the default of --packets: a run without an error ends with all of them delivered.
        EXPECT_EQ(run["delivered"].toInt(), 200);
        // The mean queue is the sum over the ticks divided by the number of ticks. A sum of 5200
        // over 2600 ticks, for example, gives 2.
        EXPECT_DOUBLE_EQ(run["meanQueueA"].toDouble(), run["queueSumA"].toDouble() / modelTime);
        EXPECT_DOUBLE_EQ(run["reservePercent"].toDouble(), 100 * run["reserveTime"].toDouble() / modelTime);
        const QJsonArray transfers = run["transfers"].toArray();
        // The four counts stand in the order AB1, AB2, BC1, BC2. Each packet crosses AB once and
        // BC once, over one of the two channels, so each pair adds up to the 200 delivered.
        EXPECT_EQ(transfers[0].toInt() + transfers[1].toInt(), 200);
        EXPECT_EQ(transfers[2].toInt() + transfers[3].toInt(), 200);
        const QJsonArray series = run["series"].toArray();
        ASSERT_EQ(series.size(), 6);
        EXPECT_EQ(series[0].toObject()["name"].toString(), "t1");
        EXPECT_EQ(series[0].toObject()["count"].toInt(), 200);
        for (const auto share : run["utilisation"].toArray()) {
            // Shares are fractions of 1, not percentages. That they are above 0 is a property of
            // these parameters, not a general rule: in the zero-duration test below, AB2 carries
            // nothing.
            EXPECT_GT(share.toDouble(), 0.0);
            EXPECT_LE(share.toDouble(), 1.0);
        }
        EXPECT_GE(run["maxQueueA"].toDouble(), run["meanQueueA"].toDouble());
        EXPECT_GE(run["maxQueueB"].toDouble(), run["meanQueueB"].toDouble());
    }
}

TEST(BatchProgram, AZeroDurationLinkIsBusyExactlyOneTickPerTransfer) {
    // Without failures every AB transfer of duration 0 starts and completes
    // within one tick, so each occupies exactly one tick.
    const auto objects = JsonLines(RunInProcess({"--runs", "4", "--seed", "5", "--t2", "0", "--t3", "0",
                                                 "--no-failures", "--format", "json"})
                                       .out);
    for (int k = 0; k < 4; ++k) {
        const QJsonObject& run = objects[k];
        const double modelTime = run["modelTime"].toDouble();
        const QJsonArray utilisation = run["utilisation"].toArray();
        const QJsonArray transfers = run["transfers"].toArray();
        // Utilisation is a share of the model time, so multiplying by that time gives back the
        // busy ticks. With 200 transfers in 2500 ticks the share is 0.08, and 0.08 * 2500 = 200.
        // The comparison allows for the rounding of the division.
        EXPECT_DOUBLE_EQ(utilisation[0].toDouble() * modelTime, transfers[0].toDouble()) << k;
        EXPECT_EQ(transfers[1].toInt(), 0) << k; // AB1 is always free again by the next arrival
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(run["failTicks"].toArray(), (QJsonArray{0, 0, 0, 0}));
    }
}

// A plain mean to hold against the reported one. It needs at least one value, as an empty vector
// would give 0 / 0.
double TwoPassMean(const std::vector<double>& values) {
    double sum = 0;
    for (const double v : values) {
        sum += v;
    }
    return sum / static_cast<double>(values.size());
}

// The sample standard deviation: the first pass finds the mean, the second sums the squared
// distances from it, and the divisor is n - 1. For 1 and 3 the mean is 2, the squares sum to 2 and
// the result is sqrt(2 / 1), about 1.414. It needs at least two values, since one value leaves the
// divisor at 0.
double TwoPassStd(const std::vector<double>& values) {
    const double mean = TwoPassMean(values);
    double squares = 0;
    for (const double v : values) {
        squares += (v - mean) * (v - mean);
    }
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

// k counts from 0 while the series are named from t1, so k = 3 reads the mean of t4.
double SeriesMean(const QJsonObject& run, int k) {
    return run["series"].toArray()[k].toObject()["mean"].toDouble();
}

TEST(BatchProgram, TheSummaryAgreesWithFiguresRecomputedFromTheRuns) {
    const FilesRun run = RunWithFiles({"--runs", "25", "--seed", "2024", "--format", "json"});
    const auto objects = JsonLines(run.program.out);
    ASSERT_EQ(objects.size(), 25u);
    const auto summaries = JsonLines(run.summary);
    ASSERT_EQ(summaries.size(), 1u);
    const QJsonObject summary = summaries[0];
    EXPECT_EQ(summary["runs"].toInt(), 25);
    EXPECT_EQ(summary["failed"].toInt(), 0);
    EXPECT_FALSE(summary["interrupted"].toBool());

    // Pairs the name under which the summary reports a figure with a function that reads the same
    // figure from one run's record. The lambdas capture nothing, which lets them convert to plain
    // function pointers. To cover another figure, add a row whose name matches the summary's key
    // without its ".mean" or ".sd" ending.
    const struct {
        const char* figure;
        double (*value)(const QJsonObject&);
    } figures[] = {
        {"modelTime", [](const QJsonObject& r) { return r["modelTime"].toDouble(); }},
        {"meanQueueB", [](const QJsonObject& r) { return r["meanQueueB"].toDouble(); }},
        {"t4.mean", [](const QJsonObject& r) { return SeriesMean(r, 3); }},
        {"utilisationBC2", [](const QJsonObject& r) { return r["utilisation"].toArray()[3].toDouble(); }},
        {"failTicksAB1", [](const QJsonObject& r) { return r["failTicks"].toArray()[0].toDouble(); }},
    };
    const double t24 = 2.063898561628; // Student's t, 97.5 % quantile, 24 degrees of freedom
    for (const auto& figure : figures) {
        SCOPED_TRACE(figure.figure);
        std::vector<double> values;
        for (int k = 0; k < 25; ++k) {
            values.push_back(figure.value(objects[k]));
        }
        const double mean = TwoPassMean(values);
        const double sd = TwoPassStd(values);
        // Joins figure and part into the summary's flat key, such as "modelTime" and ".ci95low"
        // into "modelTime.ci95low". A key that is absent reads as 0.
        const auto reported = [&summary, &figure](const char* part) {
            return summary[QString::fromLatin1(figure.figure) + QString::fromLatin1(part)].toDouble();
        };
        // Makes the tolerance relative for large means and absolute for those below 1. A mean of
        // 2650 allows 2.65e-9 in the first check, while a mean of 0.08 still allows 1e-12 instead
        // of next to nothing.
        const double scale = std::max(1.0, std::fabs(mean));
        EXPECT_NEAR(reported(".mean"), mean, 1e-12 * scale);
        EXPECT_NEAR(reported(".sd"), sd, 1e-9 * std::max(1.0, sd));
        // The half-width of the interval is t * sd / sqrt(n), and sqrt(25) is 5. With sd = 50 that
        // is 2.0639 * 50 / 5, about 20.6 on either side. Changing the number of runs means
        // changing both the 5 and the quantile, which belongs to n - 1 = 24.
        EXPECT_NEAR(reported(".ci95low"), mean - t24 * sd / 5.0, 1e-9 * scale);
        EXPECT_NEAR(reported(".ci95high"), mean + t24 * sd / 5.0, 1e-9 * scale);
        EXPECT_EQ(reported(".n"), 25.0);
    }
}

// At a reserve threshold that store B seldom reaches, some runs take no
// reserve transfer: their t6 mean is undefined (null in the runs table, 0.00
// in their report) and t6's summary leaves them out; a deviation needs two
// values.
TEST(BatchProgram, TheSummaryLeavesOutRunsWithoutAFigure) {
    const int runs = 120;
    const FilesRun run = RunWithFiles(
        {"--capacityP", "25", "--seed", "3", "--runs", QString::number(runs), "--format", "json"});
    const auto objects = JsonLines(run.program.out);
    ASSERT_EQ(objects.size(), static_cast<std::size_t>(runs));
    std::vector<double> means;
    std::vector<double> stds;
    for (const QJsonObject& object : objects) {
        const QJsonObject t6 = object["series"].toArray()[5].toObject();
        const int count = t6["count"].toInt();
        EXPECT_EQ(t6["mean"].isNull(), count < 1);
        EXPECT_EQ(t6["std"].isNull(), count < 2);
        if (count >= 1) {
            means.push_back(t6["mean"].toDouble());
        }
        if (count >= 2) {
            stds.push_back(t6["std"].toDouble());
        }
    }
    // Else the batch tells nothing about the rule.
    ASSERT_LT(means.size(), objects.size());
    ASSERT_LT(stds.size(), means.size());
    const QJsonObject summary = JsonLines(run.summary).at(0);
    EXPECT_EQ(summary["t6.mean.n"].toDouble(), static_cast<double>(means.size()));
    EXPECT_NEAR(summary["t6.mean.mean"].toDouble(), TwoPassMean(means), 1e-12 * TwoPassMean(means));
    EXPECT_EQ(summary["t6.std.n"].toDouble(), static_cast<double>(stds.size()));
    EXPECT_NEAR(summary["t6.std.mean"].toDouble(), TwoPassMean(stds), 1e-12 * TwoPassMean(stds));
    EXPECT_EQ(summary["t6.count.n"].toDouble(), static_cast<double>(runs));
}

TEST(BatchProgram, TheManifestSaysHowToRepeatTheBatch) {
    const FilesRun run =
        RunWithFiles({"--runs", "1", "--seed", "4", "--lambda1", "0,2", "--no-failures", "--format", "json"});
    const auto objects = JsonLines(run.program.out);
    const QJsonObject summary = JsonLines(run.summary).at(0);
    const QJsonObject manifest = JsonLines(run.manifest).at(0);
    EXPECT_EQ(manifest["seed"].toInteger(), 4);
    EXPECT_EQ(manifest["runs"].toInteger(), 1);
    const QJsonObject parameters = manifest["parameters"].toObject();
    EXPECT_EQ(parameters["lambda1"].toDouble(), 0.2);
    EXPECT_EQ(parameters["packets"].toInt(), 200);
    EXPECT_EQ(parameters["t4"].toDouble(), 25.0);
    EXPECT_FALSE(parameters["failures"].toBool());
    EXPECT_EQ(manifest["streams"].toString(), "single");
    EXPECT_EQ(
        manifest["command"].toString(),
        "packetsim-batch --lambda1 0.2 --t2 20 --t3 20 --t4 25 --t5 25 --t6 15 --capacityA 20 "
        "--capacityB 25 --capacityP 20 --packets 200 --no-failures --runs 1 --seed 4 --max-ticks 100000000 "
        "--format json");
    // One run: a mean, but no spread and no interval.
    EXPECT_EQ(summary["modelTime.mean"].toDouble(), objects[0]["modelTime"].toDouble());
    EXPECT_TRUE(summary["modelTime.sd"].isNull());
    EXPECT_TRUE(summary["modelTime.ci95low"].isNull());
    EXPECT_TRUE(summary["modelTime.ci95high"].isNull());
}

// --streams separate: the runs differ from the one stream's, and the manifest
// says which streams gave them.
TEST(BatchProgram, SeparateStreamsAreNamedInTheManifestAndChangeTheRuns) {
    const FilesRun single = RunWithFiles({"--runs", "3", "--seed", "4", "--format", "json"});
    const FilesRun separate =
        RunWithFiles({"--runs", "3", "--seed", "4", "--format", "json", "--streams", "separate"});
    const QJsonObject manifest = JsonLines(separate.manifest).at(0);
    EXPECT_EQ(manifest["streams"].toString(), "separate");
    EXPECT_TRUE(manifest["command"].toString().contains(" --streams separate "));
    const auto one = JsonLines(single.program.out);
    const auto own = JsonLines(separate.program.out);
    ASSERT_EQ(one.size(), 3);
    ASSERT_EQ(own.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(own[k]["delivered"].toInteger(), 200);
        const auto arrivalsMean = [](const QJsonObject& run) {
            return run["series"].toArray().at(0).toObject()["mean"].toDouble();
        };
        EXPECT_GT(arrivalsMean(own[k]), 0);
        EXPECT_NE(arrivalsMean(own[k]), arrivalsMean(one[k])) << k;
    }
}

TEST(BatchProgram, TextShowsEachRunsSeventeenReportLinesWithTheModelTime) {
    const ProgramRun text = RunInProcess({"--runs", "2", "--seed", "31"});
    const auto json = JsonLines(RunInProcess({"--runs", "2", "--seed", "31", "--format", "json"}).out);
    const auto lines = Lines(text.out);
    // Header (3 lines), then per run: heading, extra figures, 17 report lines.
    ASSERT_GE(lines.size(), 3u + 2 * 19);
    EXPECT_EQ(lines[0], "packetsim-batch: 2 runs, seed 31 (run k uses seed 31 + k)");
    for (int k = 0; k < 2; ++k) {
        const std::size_t at = 3 + static_cast<std::size_t>(k) * 19;
        EXPECT_EQ(lines[at], "Run " + std::to_string(k) + ", seed " + std::to_string(31 + k));
        EXPECT_EQ(lines[at + 1].rfind("utilisation % AB1, AB2, BC1, BC2 = ", 0), 0u);
        EXPECT_EQ(lines[at + 2],
                  DateTimeText(FixedEnvironment().batchStart, LocaleFormats::defaults()).toStdString() +
                      " Работа модели закончена. Результаты:");
        EXPECT_EQ(lines[at + 15], "затраченное время =  " + std::to_string(json[k]["modelTime"].toInt()));
        EXPECT_EQ(lines[at + 17], "===============================================");
        EXPECT_EQ(lines[at + 18], "");
    }
    EXPECT_NE(text.out.find("\nfigure          mean"), std::string::npos);
    EXPECT_NE(text.out.find("\nmaxQueueB       "), std::string::npos);
}

TEST(BatchProgram, CsvHasAHeaderAndOneRowPerRunWithTheSameColumns) {
    const auto lines = Lines(RunInProcess({"--runs", "3", "--seed", "8", "--format", "csv"}).out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("run,seed,lambda1,t2,t3,t4,t5,t6,capacityA,capacityB,capacityP,packets,failures,"
                             "modelTime,delivered,",
                             0),
              0u);
    // Counting commas counts columns only as long as no field contains one.
    const auto columns = std::count(lines[0].begin(), lines[0].end(), ',');
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), ','), columns);
        EXPECT_EQ(lines[k].rfind(std::to_string(k - 1) + "," + std::to_string(7 + k) +
                                     ",0.1,20,20,25,25,15,20,25,20,200,true,",
                                 0),
                  0u);
    }
}

} // namespace
} // namespace packetsim::test
