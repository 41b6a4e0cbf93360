// --trace: the single run's transfer attempts, whose figures are the runs
// table's for the same seed: per link the attempts' count, mean and standard
// deviation of their durations (failed ones included, as the series hold
// them), the successes as the transfers, the ticks from a failure to the
// repeat that succeeds as the fail ticks, and the reserve attempts as t6's
// count; every packet is delivered. A trace needs a single run.

#include "BatchFixture.h"

#include <QTemporaryDir>

#include <cmath>
#include <map>

namespace packetsim::test {
namespace {

std::map<std::string, std::string> RunsRow(const std::string& csv) {
    const auto lines = Lines(csv);
    EXPECT_EQ(lines.size(), 2U);
    std::map<std::string, std::string> row;
    const QStringList names = QString::fromStdString(lines.at(0)).split(u',');
    const QStringList cells = QString::fromStdString(lines.at(1)).split(u',');
    for (qsizetype i = 0; i < names.size() && i < cells.size(); ++i) {
        row[names[i].toStdString()] = cells[i].toStdString();
    }
    return row;
}

struct LinkFigures {
    std::vector<double> durations;
    std::uint64_t successes = 0;
    std::uint64_t failTicks = 0;
    std::uint64_t failedSince = 0;
};

TEST(TraceTest, TraceReproducesTheRunsTable) {
    const char* const links[] = {"AB1", "AB2", "BC1", "BC2"};
    for (const char* seed : {"3", "8", "21"}) {
        for (const QStringList& parameters :
             {QStringList{}, QStringList{"--capacityP", "1", "--packets", "150"}}) {
            SCOPED_TRACE(std::string(seed) + " " + parameters.join(u' ').toStdString());
            QTemporaryDir folder;
            const QString tracePath = folder.filePath(QStringLiteral("trace.csv"));
            const ProgramRun run = RunInProcess(
                QStringList{"--seed", seed, "--format", "csv", "--trace", tracePath} + parameters);
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            auto row = RunsRow(run.out);
            const auto trace = Lines(ReadWhole(tracePath));
            ASSERT_GT(trace.size(), 1U);
            EXPECT_EQ(trace[0], "link,packet,start_tick,end_tick,outcome,reserve,duration_ms");
            std::map<std::string, LinkFigures> figures;
            std::uint64_t reserves = 0;
            std::map<std::uint64_t, std::uint64_t> deliveredAt;
            for (std::size_t i = 1; i < trace.size(); ++i) {
                const QStringList cells = QString::fromStdString(trace[i]).split(u',');
                ASSERT_EQ(cells.size(), 7) << trace[i];
                LinkFigures& link = figures[cells[0].toStdString()];
                link.durations.push_back(cells[6].toDouble());
                reserves += cells[5].toUInt();
                const std::uint64_t end = cells[3].toULongLong();
                if (cells[4] == QLatin1String("failure")) {
                    link.failedSince = link.failedSince == 0 ? end : link.failedSince;
                } else {
                    ASSERT_EQ(cells[4], QLatin1String("success"));
                    ++link.successes;
                    link.failTicks += link.failedSince == 0 ? 0 : end - link.failedSince;
                    link.failedSince = 0;
                    if (cells[0].startsWith(QLatin1String("BC"))) {
                        ++deliveredAt[cells[1].toULongLong()];
                    }
                }
            }
            for (int l = 0; l < 4; ++l) {
                SCOPED_TRACE(links[l]);
                const LinkFigures& link = figures[links[l]];
                const std::string series = "t" + std::to_string(l + 2);
                const double n = static_cast<double>(link.durations.size());
                double sum = 0;
                for (double d : link.durations) {
                    sum += d;
                }
                const double mean = sum / n;
                double squares = 0;
                for (double d : link.durations) {
                    squares += (d - mean) * (d - mean);
                }
                EXPECT_EQ(std::to_string(link.durations.size()), row[series + ".count"]);
                EXPECT_NEAR(mean, std::stod(row[series + ".mean"]), 1e-9 * std::abs(mean));
                EXPECT_NEAR(std::sqrt(squares / (n - 1)), std::stod(row[series + ".std"]), 1e-9 * mean);
                EXPECT_EQ(std::to_string(link.successes), row[std::string("transfers") + links[l]]);
                EXPECT_EQ(std::to_string(link.failTicks), row[std::string("failTicks") + links[l]]);
            }
            EXPECT_EQ(std::to_string(reserves), row["t6.count"]);
            EXPECT_EQ(std::to_string(deliveredAt.size()), row["delivered"]);
            for (const auto& [packet, times] : deliveredAt) {
                EXPECT_EQ(times, 1U) << packet;
            }
        }
    }
}

TEST(TraceTest, TraceIsOfASingleRun) {
    for (const QStringList& arguments :
         {QStringList{"--runs", "2", "--trace", "t.csv"},
          QStringList{"--vary", "t2=10,20", "--trace", "t.csv"}, QStringList{"--trace", ""}}) {
        const ProgramRun run = RunInProcess(arguments);
        EXPECT_NE(run.exitStatus, 0) << arguments.join(u' ').toStdString();
        EXPECT_NE(run.err.find("trace"), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace packetsim::test
