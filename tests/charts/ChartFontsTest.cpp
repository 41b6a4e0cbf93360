// A chart drawn without a display writes its letters with real fonts: with
// none found, Qt draws every letter as a box (as the Windows edition did).

#include "ChartApplication.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

TEST(ChartFonts, TheOffscreenPlatformHasFontsWithCyrillicLetters) {
    EnsureChartApplication();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    const QFont font;
    EXPECT_FALSE(QFontInfo(font).family().isEmpty());
    // The axis titles are Russian.
    EXPECT_TRUE(QFontMetricsF(font).inFont(QChar(u'ж')));
}

} // namespace
} // namespace packetsim::test
