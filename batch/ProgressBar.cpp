/*
 * Draws a progress line in place on a terminal and estimates the time left from the average pace
 * so far. ProgressBar decides when to draw and remembers whether a line is showing, while
 * ProgressLine and DurationText only build text.
 */
#include "batch/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace packetsim {

std::string DurationText(double seconds) {
    // Rounding comes before the split into units, so 59.6 seconds gives 1:00 and not 0:60.
    // Negative times count as zero.
    const auto total = static_cast<std::uint64_t>(std::llround(std::max(0.0, seconds)));
    char buffer[32];
    if (total >= 3600) {
        std::snprintf(
            buffer, sizeof buffer, "%llu:%02llu:%02llu", static_cast<unsigned long long>(total / 3600),
            static_cast<unsigned long long>(total / 60 % 60), static_cast<unsigned long long>(total % 60));
    } else {
        std::snprintf(buffer, sizeof buffer, "%llu:%02llu", static_cast<unsigned long long>(total / 60),
                      static_cast<unsigned long long>(total % 60));
    }
    return buffer;
}

std::string ProgressLine(std::uint64_t done, std::uint64_t total, double elapsedSeconds, int barWidth) {
    // An empty batch counts as complete, which avoids dividing by zero.
    const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    // The cast rounds down: 450 of 1000 runs at width 30 is 13.5, so 13 marks.
    const int filled = static_cast<int>(share * barWidth);
    std::string line = "[" + std::string(filled, '#') + std::string(barWidth - filled, '.') + "]";
    char numbers[80];
    std::snprintf(numbers, sizeof numbers, " %3d%%  %llu/%llu runs  ", static_cast<int>(share * 100),
                  static_cast<unsigned long long>(done), static_cast<unsigned long long>(total));
    line += numbers;
    if (done == 0) {
        return line + "--:-- left";
    }
    // With 450 of 1000 runs done in 10 seconds, 10 * 550 / 450 leaves about 12 seconds.
    const double left = elapsedSeconds * static_cast<double>(total - done) / static_cast<double>(done);
    return line + DurationText(left) + " left";
}

ProgressBar::ProgressBar(std::ostream& terminal, std::uint64_t total, Clock::time_point start)
    : terminal_(terminal), total_(total), start_(start) {}

ProgressBar::~ProgressBar() {
    erase();
}

void ProgressBar::update(std::uint64_t done, Clock::time_point now) {
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // A batch that is already complete doesn't start a bar, but one on show is still brought up to
    // its end.
    if (elapsed < 1.0 || (done >= total_ && !shown_)) {
        return;
    }
    // Carriage return, the line, then clear what a longer earlier line left.
    terminal_ << '\r' << ProgressLine(done, total_, elapsed) << "\x1b[K" << std::flush;
    shown_ = true;
}

void ProgressBar::erase() {
    if (shown_) {
        terminal_ << "\r\x1b[K" << std::flush;
        shown_ = false;
    }
}

} // namespace packetsim
