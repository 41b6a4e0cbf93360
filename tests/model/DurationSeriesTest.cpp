/*
 * Checks how a series of doubles keeps its storage length apart from its count and index. Resize
 * sets the length first; Append then fills the given room and refuses when it is used up, while
 * StoreGrowing makes more room and leaves the counting to Advance. A refused call raises
 * OutOfRange and leaves the series as it was.
 */
#include "model/DurationSeries.h"

#include "ErrorKindOf.h"
#include "text/AppError.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

namespace packetsim {
namespace {

using test::KindOf;

TEST(DurationSeriesTest, AppendStoresAtTheIndexThenRaisesCountAndIndex) {
    DurationSeries series;
    series.Resize(3);
    series.Append(1.5);
    series.Append(2.5);
    EXPECT_EQ(series.samples()[0], 1.5);
    EXPECT_EQ(series.samples()[1], 2.5);
    EXPECT_EQ(series.count, 2u);
    EXPECT_EQ(series.index, 2u);
}

TEST(DurationSeriesTest, FullOrEmptySeriesRefusesAndChangesNothing) {
    DurationSeries series;
    EXPECT_EQ(KindOf([&] { series.Append(1); }), ErrorKind::OutOfRange);
    // Growing needs a length to start from, so even StoreGrowing refuses a series that was never
    // resized.
    EXPECT_EQ(KindOf([&] { series.StoreGrowing(1); }), ErrorKind::OutOfRange);
    EXPECT_EQ(series.count, 0u);
    series.Resize(1);
    series.Append(4);
    EXPECT_EQ(KindOf([&] { series.Append(5); }), ErrorKind::OutOfRange);
    EXPECT_EQ(series.samples()[0], 4.0);
    EXPECT_EQ(series.count, 1u);
    EXPECT_EQ(series.index, 1u);
}

TEST(DurationSeriesTest, LinkSeriesGrowWhenFull) {
    DurationSeries series;
    series.Resize(2);
    // The stores at i = 2 and i = 4 find the series full, and the length doubles each time: 2, 4,
    // 8.
    for (int i = 0; i < 5; ++i) {
        series.StoreGrowing(i);
        series.Advance();
    }
    EXPECT_EQ(series.length(), 8u);
    EXPECT_EQ(series.count, 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(series.samples()[i], i);
    }
}

TEST(DurationSeriesTest, ResizeKeepsThePrefixAndZeroesTheRest) {
    DurationSeries series;
    series.Resize(2);
    series.Append(7);
    series.Append(8);
    series.Resize(4);
    EXPECT_EQ(series.samples()[1], 8.0);
    EXPECT_EQ(series.samples()[3], 0.0);
    series.Resize(1);
    EXPECT_EQ(series.length(), 1u);
    EXPECT_EQ(series.samples()[0], 7.0);
}

TEST(DurationSeriesTest, LengthsBeyondTheSigned32BitByteRangeAreRefused) {
    DurationSeries series;
    series.Resize(3);
    EXPECT_EQ(KindOf([&] { series.Resize(DurationSeries::MaxLength + 1); }), ErrorKind::OutOfRange);
    EXPECT_EQ(series.length(), 3u);
    // MaxLength is therefore 268435455; one more double would need 2147483648 bytes, one past the
    // largest signed 32-bit value.
    EXPECT_EQ(DurationSeries::MaxLength * sizeof(double), 2147483640u);
}

TEST(DurationSeriesTest, CopiesAreIndependent) {
    DurationSeries series;
    series.Resize(2);
    series.Append(1);
    DurationSeries copy = series;
    copy.Append(2);
    series.Release();
    EXPECT_EQ(series.length(), 0u);
    EXPECT_EQ(copy.samples()[0], 1.0);
    EXPECT_EQ(copy.samples()[1], 2.0);
    EXPECT_EQ(copy.count, 2u);
}

} // namespace
} // namespace packetsim
