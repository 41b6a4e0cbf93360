#include "batch/ProgressBar.h"

#include <gtest/gtest.h>
#include <sstream>

namespace packetsim::test {
namespace {

TEST(ProgressLine, ShowsShareCountAndTimeLeftFromThePaceSoFar) {
    // 250 of 1000 runs in 10 s: 750 more take 30 s.
    EXPECT_EQ(ProgressLine(250, 1000, 10.0, 8), "[##......]  25%  250/1000 runs  0:30 left");
    // With no run done there is no pace to extrapolate from, hence dashes instead of a time.
    EXPECT_EQ(ProgressLine(0, 10, 3.0, 4), "[....]   0%  0/10 runs  --:-- left");
    EXPECT_EQ(ProgressLine(10, 10, 3.0, 4), "[####] 100%  10/10 runs  0:00 left");
}

TEST(DurationText, MinutesAndSecondsThenHours) {
    EXPECT_EQ(DurationText(7.4), "0:07");
    EXPECT_EQ(DurationText(754), "12:34");
    EXPECT_EQ(DurationText(3723), "1:02:03");
}

TEST(ProgressBar, StaysQuietDuringTheFirstSecondAndErasesItselfAtTheEnd) {
    std::ostringstream terminal;
    const auto start = ProgressBar::Clock::time_point{};
    {
        ProgressBar bar(terminal, 100, start);
        bar.update(50, start + std::chrono::milliseconds(900));
        EXPECT_EQ(terminal.str(), "");
        bar.update(60, start + std::chrono::milliseconds(1200));
        EXPECT_TRUE(bar.shown());
    }
    const std::string written = terminal.str();
    EXPECT_NE(written.find("60/100 runs"), std::string::npos);
    // A carriage return and the escape sequence that erases to the end of the line. The inner
    // scope makes the destructor run before this check.
    EXPECT_EQ(written.substr(written.size() - 4), "\r\x1b[K"); // erased on destruction
}

TEST(ProgressBar, ABatchThatFinishedBeforeTheBarAppearedShowsNothing) {
    std::ostringstream terminal;
    const auto start = ProgressBar::Clock::time_point{};
    {
        ProgressBar bar(terminal, 100, start);
        bar.update(100, start + std::chrono::milliseconds(1500));
    }
    EXPECT_EQ(terminal.str(), "");
}

} // namespace
} // namespace packetsim::test
