// The record of the transfers tells the run's own figures: per link, the
// attempts' durations are the link's duration series in order (so their mean
// is the report's), the successes are the transfers counted, the ticks from a
// failure to the repeat that succeeds are the fail ticks, the reserve
// attempts are the engagements; every packet arrives once, goes AB then BC
// and reaches C. Its CSV reads back to the same figures. Cut back after a
// tick and fed the rest again, it is the record of the whole run.

#include "journal/TransferRecord.h"

#include "PostingWindow.h"
#include "model/DurationSeriesTable.h"
#include "model/Model.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace packetsim::test {
namespace {

struct Recorded {
    ModelState state;
    TransferRecord record;
    std::array<std::vector<double>, 6> series;
    std::vector<std::pair<TickEvents, TickSnapshot>> ticks;
};

// Takes the series while they are whole, as the run's end begins.
class SeriesKeeper final : public RunObserver {
  public:
    explicit SeriesKeeper(std::array<std::vector<double>, 6>& series) : series_(series) {}
    void runEnding(const ModelState& state) override {
        for (std::size_t s = 0; s < 6; ++s) {
            const DurationSeries& series = state.*DurationSeriesTable[s].series;
            series_[s].assign(series.samples().begin(), series.samples().begin() + series.count);
        }
    }

  private:
    std::array<std::vector<double>, 6>& series_;
};

void RunRecorded(Recorded& run, const std::map<Field, QString>& fields, std::uint64_t seed) {
    PostingWindow window(fields);
    UniformStream stream(seed);
    SeriesKeeper keeper(run.series);
    StartRun(run.state, stream, window);
    run.record.startRun(TakeSnapshot(run.state));
    while (window.timerEnabled()) {
        const TickSnapshot before = TakeSnapshot(run.state);
        ModelTick(run.state, stream, window, keeper);
        const TickSnapshot after = TakeSnapshot(run.state);
        const TickEvents events = DeriveTickEvents(before, after);
        run.ticks.emplace_back(events, after);
        run.record.feed(events, after);
    }
}

const std::map<Field, QString> Fields[] = {
    {{Field::Paket, "120"}},
    {{Field::Paket, "90"}, {Field::EP, "1"}, {Field::T6, "9"}},
    {{Field::Paket, "60"}, {Field::T1, "0"}, {Field::EP, "0"}},
};

TEST(TransferRecordTest, AttemptsTellTheRunsFigures) {
    for (const auto& fields : Fields) {
        for (std::uint64_t seed : {2U, 9U, 31U}) {
            SCOPED_TRACE(seed);
            Recorded run;
            RunRecorded(run, fields, seed);
            const ModelState& s = run.state;
            ASSERT_EQ(s.delivered, s.packetTotal);
            const auto& attempts = run.record.attempts();
            const std::uint32_t transfers[] = {s.transfersAB1, s.transfersAB2, s.transfersBC1,
                                               s.transfersBC2};
            const std::uint32_t failTicks[] = {s.failTicksAB1, s.failTicksAB2, s.failTicksBC1,
                                               s.failTicksBC2};
            const double means[] = {s.meanT2, s.meanT3, s.meanT4, s.meanT5};
            std::size_t reserves = 0;
            for (int l = 0; l < LinkCount; ++l) {
                std::vector<double> durations;
                std::uint32_t successes = 0;
                std::uint32_t ticksFailed = 0;
                std::uint32_t failedSince = 0;
                for (const TransferAttempt& a : attempts) {
                    if (static_cast<int>(a.link) != l) {
                        continue;
                    }
                    durations.push_back(a.duration);
                    reserves += a.reserve ? 1 : 0;
                    ASSERT_NE(a.outcome, AttemptOutcome::UnderWay);
                    if (a.outcome == AttemptOutcome::Failed) {
                        failedSince = failedSince == 0 ? a.end : failedSince;
                    } else {
                        ++successes;
                        ticksFailed += failedSince == 0 ? 0 : a.end - failedSince;
                        failedSince = 0;
                    }
                }
                EXPECT_EQ(durations, run.series[static_cast<std::size_t>(l) + 1]) << l;
                EXPECT_EQ(successes, transfers[l]) << l;
                EXPECT_EQ(ticksFailed, failTicks[l]) << l;
                double sum = 0;
                for (double d : durations) {
                    sum += d;
                }
                EXPECT_NEAR(sum / static_cast<double>(durations.size()), means[l], 1e-9 * std::abs(means[l]));
            }
            EXPECT_EQ(reserves, run.series[5].size());
            ASSERT_EQ(run.record.packets().size(), s.packetTotal);
            for (const PacketWay& way : run.record.packets()) {
                ASSERT_FALSE(way.attempts.empty());
                EXPECT_GT(way.delivered, 0U);
                const TransferAttempt& first = attempts[way.attempts.front()];
                const TransferAttempt& last = attempts[way.attempts.back()];
                EXPECT_TRUE(first.link == Link::AB1 || first.link == Link::AB2);
                EXPECT_TRUE(last.link == Link::BC1 || last.link == Link::BC2);
                EXPECT_EQ(last.end, way.delivered);
                EXPECT_GE(first.start, way.arrival);
            }
            // The CSV reads back to the attempts.
            const QStringList lines = TraceCsv(run.record).trimmed().split(u'\n');
            ASSERT_EQ(static_cast<std::size_t>(lines.size()), attempts.size() + 1);
            EXPECT_EQ(lines[0],
                      QStringLiteral("link,packet,start_tick,end_tick,outcome,reserve,duration_ms"));
            for (std::size_t i = 0; i < attempts.size(); ++i) {
                const QStringList cells = lines[static_cast<qsizetype>(i) + 1].split(u',');
                ASSERT_EQ(cells.size(), 7);
                EXPECT_EQ(cells[1].toUInt(), attempts[i].packet);
                EXPECT_EQ(cells[3].toUInt(), attempts[i].end);
                EXPECT_EQ(cells[6].toDouble(), attempts[i].duration);
            }
        }
    }
}

TEST(TransferRecordTest, CutBackAndFedAgainIsTheWholeRecord) {
    for (std::uint64_t seed : {4U, 17U}) {
        Recorded run;
        RunRecorded(run, Fields[1], seed);
        for (std::uint32_t cut : {1U, 200U, 777U, static_cast<std::uint32_t>(run.ticks.size() / 2)}) {
            SCOPED_TRACE(cut);
            TransferRecord again = run.record;
            again.cutAfter(cut);
            EXPECT_EQ(again.lastTick(), cut);
            for (const auto& [events, after] : run.ticks) {
                again.feed(events, after);
            }
            EXPECT_EQ(TraceCsv(again), TraceCsv(run.record));
            ASSERT_EQ(again.packets().size(), run.record.packets().size());
            for (std::size_t p = 0; p < again.packets().size(); ++p) {
                EXPECT_EQ(again.packets()[p].attempts, run.record.packets()[p].attempts) << p;
                EXPECT_EQ(again.packets()[p].delivered, run.record.packets()[p].delivered) << p;
            }
        }
    }
}

} // namespace
} // namespace packetsim::test
