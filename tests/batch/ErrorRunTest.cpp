#include "BatchFixture.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

TEST(ErrorRuns, ADrawThatOverflowsStopsEveryRunWithFloatOverflow) {
    // lambda1 * 100 leaves the double range in the first DrawInterval of StartRun.
    const FilesRun files =
        RunWithFiles({"--runs", "3", "--seed", "1", "--lambda1", "1e307", "--format", "json"});
    EXPECT_EQ(files.program.exitStatus, 1);
    const auto objects = JsonLines(files.program.out);
    ASSERT_EQ(objects.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const QJsonObject error = objects[k]["error"].toObject();
        EXPECT_EQ(error["kind"].toString(), "FloatOverflow");
        EXPECT_EQ(error["message"].toString(), "Floating point overflow");
        EXPECT_EQ(error["modelTime"].toInt(), 0);
        EXPECT_TRUE(objects[k]["series"].isNull());
        EXPECT_TRUE(objects[k]["meanQueueA"].isNull()); // no tick ran: nothing to divide by
    }
    const QJsonObject summary = JsonLines(files.summary).at(0);
    EXPECT_EQ(summary["runs"].toInt(), 3);
    EXPECT_EQ(summary["failed"].toInt(), 3);
    // With every run failed, no value is left to average, so n is 0 and the mean is null.
    EXPECT_EQ(summary["modelTime.n"].toInt(), 0);
    EXPECT_TRUE(summary["modelTime.mean"].isNull());
}

TEST(ErrorRuns, ARunStoppedAtTheTickLimitIsReportedAndTheOthersGoOn) {
    // Default runs end near tick 2650; a limit there stops some of them.
    const FilesRun files =
        RunWithFiles({"--runs", "30", "--seed", "11", "--max-ticks", "2650", "--format", "json"});
    EXPECT_EQ(files.program.exitStatus, 1);
    const auto objects = JsonLines(files.program.out);
    ASSERT_EQ(objects.size(), 30u);
    int stopped = 0;
    for (int k = 0; k < 30; ++k) {
        const QJsonObject& result = objects[k];
        if (result["error"].isNull()) {
            // A run may finish on the very last tick allowed, hence "at most" and not "less than".
            EXPECT_LE(result["modelTime"].toInt(), 2650);
            EXPECT_EQ(result["delivered"].toInt(), 200);
            continue;
        }
        ++stopped;
        const QJsonObject error = result["error"].toObject();
        EXPECT_EQ(error["kind"].toString(), "TickLimit");
        EXPECT_EQ(error["modelTime"].toInt(), 2650);
        EXPECT_EQ(result["modelTime"].toInt(), 2650);
        EXPECT_LT(result["delivered"].toInt(), 200);
    }
    // Both outcomes must occur, or one of the two branches above would have checked nothing. If
    // the model's draws change, the limit or the seed may need choosing anew.
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 30);
    const QJsonObject summary = JsonLines(files.summary).at(0);
    EXPECT_EQ(summary["failed"].toInt(), stopped);
    // Only finished runs enter the statistics: 12 stopped out of 30 would leave n at 18.
    EXPECT_EQ(summary["modelTime.n"].toInt(), 30 - stopped);
}

TEST(ErrorRuns, TextAndCsvCarryTheErrorToo) {
    const auto text = RunInProcess({"--runs", "1", "--seed", "1", "--lambda1", "1e307"});
    EXPECT_EQ(text.exitStatus, 1);
    EXPECT_NE(text.out.find("\nerror FloatOverflow at model time 0: Floating point overflow\n"),
              std::string::npos);
    const auto csv =
        Lines(RunInProcess({"--runs", "1", "--seed", "1", "--lambda1", "1e307", "--format", "csv"}).out);
    ASSERT_EQ(csv.size(), 2u);
    // The CSV row carries the same three facts as the text line: the kind, the message and the
    // model time, 0.
    EXPECT_NE(csv[1].find(",FloatOverflow,Floating point overflow,0"), std::string::npos) << csv[1];
}

} // namespace
} // namespace packetsim::test
