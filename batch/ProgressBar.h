#pragma once
// A one-line progress bar with the time remaining, for a terminal.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace packetsim {

// "[#########...........]  45%  450/1000 runs  0:12 left"; the time left is
// estimated from the pace so far ("--:--" before the first run is done).
std::string ProgressLine(std::uint64_t done, std::uint64_t total, double elapsedSeconds, int barWidth = 30);

// "0:07", "12:34", "1:02:03".
std::string DurationText(double seconds);

class ProgressBar {
  public:
    using Clock = std::chrono::steady_clock;

    // Draws nothing during the first second, so short batches stay quiet.
    ProgressBar(std::ostream& terminal, std::uint64_t total, Clock::time_point start = Clock::now());
    ~ProgressBar();

    void update(std::uint64_t done, Clock::time_point now = Clock::now());
    // Removes the bar from the line, if it is shown (before other text is
    // written to the same terminal, and at the end).
    void erase();
    bool shown() const { return shown_; }

  private:
    std::ostream& terminal_;
    std::uint64_t total_;
    Clock::time_point start_;
    bool shown_ = false;
};

} // namespace packetsim
