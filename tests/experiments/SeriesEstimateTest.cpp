// The question before a long series: when it is asked, and what it says.

#include "experiments/SeriesEstimate.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

TEST(SeriesEstimate, AsksPastHalfAMinuteTenMillionRunsOrTheDisksRoom) {
    const struct {
        const char* name;
        std::uint64_t runs;
        double secondsPerRun;
        std::optional<std::uint64_t> freeBytes;
        bool asks;
    } cases[] = {
        {"a task's series", 100, 0.005, std::nullopt, false},
        {"just under half a minute", 1000, 0.0299, std::nullopt, false},
        {"just over half a minute", 1000, 0.0301, std::nullopt, true},
        {"ten million quick runs", 10'000'000, 1e-9, std::nullopt, false},
        {"one run more", 10'000'001, 1e-9, std::nullopt, true},
        {"the issue's billion", 1'000'000'000, 40e-6, std::nullopt, true},
        {"a quick series with no room for its runs", 5'000'000, 1e-9, 1000, true},
        {"room enough", 5'000'000, 1e-9, std::uint64_t{1} << 40, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        SeriesEstimate estimate = EstimateSeries(row.runs, row.secondsPerRun, 0, 100);
        estimate.freeBytes = row.freeBytes;
        EXPECT_EQ(estimate.needsConfirmation(), row.asks);
    }
}

TEST(SeriesEstimate, WritesWhatTheMemoryCapCannotHold) {
    EXPECT_EQ(EstimateSeries(1000, 1, 130'000, 130).spillBytes, 0u);
    EXPECT_EQ(EstimateSeries(1000, 1, 65'000, 130).spillBytes, 500u * 130);
    EXPECT_DOUBLE_EQ(EstimateSeries(1000, 0.25, 0, 130).seconds, 250);
}

TEST(SeriesEstimate, DurationsRoundToWhatAPersonPlansBy) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.4, "меньше секунды"},   {4.4, "около 4 с"},         {44, "около 40 с"},
        {89, "около 90 с"},        {91, "около 2 мин"},        {45 * 60, "около 45 мин"},
        {95 * 60, "около 1,6 ч"},  {2 * 3600, "около 2 ч"},    {43'200, "около 12 ч"},
        {47 * 3600, "около 47 ч"}, {3 * 86400, "около 3 сут"}, {1e9, "около 11 574 сут"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(DurationText(row.seconds, u',').replace(u'\u00a0', u' '), QString::fromUtf8(row.text));
    }
    EXPECT_EQ(DurationText(95 * 60, u'.').replace(u'\u00a0', u' '), QStringLiteral("около 1.6 ч"));
}

QString Question(std::uint64_t runs, double seconds, std::uint64_t spill = 0,
                 std::optional<std::uint64_t> freeBytes = {}, QChar separator = u',') {
    SeriesEstimate estimate{runs, seconds, spill, freeBytes};
    LocaleFormats formats = LocaleFormats::defaults();
    formats.decimalSeparator = separator;
    return ConfirmationQuestion(estimate, formats).replace(u'\u00a0', u' ');
}

TEST(SeriesEstimate, TheQuestionSaysHowManyRunsHowLongAndHowMuchDisk) {
    EXPECT_EQ(Question(1'000'000'000, 43'200),
              QStringLiteral("Серия: 1 000 000 000 прогонов, около 12 ч. Начать?"));
    EXPECT_EQ(Question(21, 40), QStringLiteral("Серия: 21 прогон, около 40 с. Начать?"));
    EXPECT_EQ(Question(10'000'002, 5), QStringLiteral("Серия: 10 000 002 прогона, около 5 с. Начать?"));
    EXPECT_EQ(Question(10'000'012, 5), QStringLiteral("Серия: 10 000 012 прогонов, около 5 с. Начать?"));
    EXPECT_EQ(
        Question(12'000'000, 60, std::uint64_t{3} << 29),
        QStringLiteral("Серия: 12 000 000 прогонов, около 60 с. Значения прогонов для гистограмм и таблицы "
                       "прогонов займут на диске около 1,5 ГБ. Начать?"));
    EXPECT_EQ(
        Question(12'000'000, 60, std::uint64_t{3} << 29, std::uint64_t{200} << 20, u'.'),
        QStringLiteral("Серия: 12 000 000 прогонов, около 60 с. Значения прогонов для гистограмм и таблицы "
                       "прогонов займут на диске около 1.5 ГБ. Свободно только 200 МБ: когда место "
                       "кончится, серия остановится. Начать?"));
}

TEST(SeriesEstimate, PlannedRunsAreEveryPointsMost) {
    SeriesPlan plan;
    plan.axes.push_back({0, SweepAxis{QStringLiteral("lambda1"),
                                      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}}});
    plan.runsPerPoint = 20;
    EXPECT_EQ(PlannedRuns(plan), 60u);
    plan.precision = PrecisionGoal{0, 0.02, 500};
    EXPECT_EQ(PlannedRuns(plan), 1500u);
}

} // namespace
} // namespace packetsim::test
