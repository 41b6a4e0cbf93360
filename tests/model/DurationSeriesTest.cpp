#include "model/DurationSeries.h"

#include "support/RaisesAppError.h"
#include "text/AppError.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

TEST(DurationSeriesTest, AppendStoresAtTheIndexThenRaisesCountAndIndex) {
    DurationSeries series;
    series.resize(3);
    series.append(1.5);
    series.append(2.5);
    EXPECT_EQ(series.samples()[0], 1.5);
    EXPECT_EQ(series.samples()[1], 2.5);
    EXPECT_EQ(series.count, 2u);
    EXPECT_EQ(series.index, 2u);
}

TEST(DurationSeriesTest, FullOrEmptySeriesRefusesAndChangesNothing) {
    DurationSeries series;
    EXPECT_TRUE(RaisesAppError([&] { series.append(1); }, ErrorKind::OutOfRange));
    EXPECT_TRUE(RaisesAppError([&] { series.storeGrowing(1); }, ErrorKind::OutOfRange));
    EXPECT_EQ(series.count, 0u);
    series.resize(1);
    series.append(4);
    EXPECT_TRUE(RaisesAppError([&] { series.append(5); }, ErrorKind::OutOfRange));
    EXPECT_EQ(series.samples()[0], 4.0);
    EXPECT_EQ(series.count, 1u);
    EXPECT_EQ(series.index, 1u);
}

TEST(DurationSeriesTest, LinkSeriesGrowWhenFull) {
    DurationSeries series;
    series.resize(2);
    for (int i = 0; i < 5; ++i) {
        series.storeGrowing(i);
        series.advance();
    }
    EXPECT_EQ(series.length(), 8u);
    EXPECT_EQ(series.count, 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(series.samples()[i], i);
    }
}

TEST(DurationSeriesTest, ResizeKeepsThePrefixAndZeroesTheRest) {
    DurationSeries series;
    series.resize(2);
    series.append(7);
    series.append(8);
    series.resize(4);
    EXPECT_EQ(series.samples()[1], 8.0);
    EXPECT_EQ(series.samples()[3], 0.0);
    series.resize(1);
    EXPECT_EQ(series.length(), 1u);
    EXPECT_EQ(series.samples()[0], 7.0);
}

TEST(DurationSeriesTest, LengthsBeyondTheSigned32BitByteRangeAreRefused) {
    DurationSeries series;
    series.resize(3);
    EXPECT_TRUE(RaisesAppError([&] { series.resize(DurationSeries::MaxLength + 1); }, ErrorKind::OutOfRange));
    EXPECT_EQ(series.length(), 3u);
    EXPECT_EQ(DurationSeries::MaxLength * sizeof(double), 2147483640u);
}

TEST(DurationSeriesTest, CopiesAreIndependent) {
    DurationSeries series;
    series.resize(2);
    series.append(1);
    DurationSeries copy = series;
    copy.append(2);
    series.release();
    EXPECT_EQ(series.length(), 0u);
    EXPECT_EQ(copy.samples()[0], 1.0);
    EXPECT_EQ(copy.samples()[1], 2.0);
    EXPECT_EQ(copy.count, 2u);
}

} // namespace
} // namespace packetsim::test
