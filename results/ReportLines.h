#pragma once
// The seventeen lines of the results report, composed from the figures of a
// finished run. Pure: the caller supplies the date-time text and the text the
// model-time field shows.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace packetsim {

struct ReportFigures {
    double reserveTime = 0;
    std::uint32_t modelTime = 0;
    std::uint64_t queueSumA = 0;
    std::uint64_t queueSumB = 0;
    std::array<double, 6> means{}; // t1 .. t6
    std::array<double, 6> stds{};
    std::array<std::uint32_t, 4> failTicks{}; // AB1, AB2, BC1, BC2
};

inline constexpr int ReportLineCount = 17;

// The report's line numbers, 1 to ReportLineCount, by what each line tells.
namespace report_line {
inline constexpr int Head = 1; // the date and time the run finished
inline constexpr int ReserveTime = 2;
inline constexpr int ReserveShare = 3;
inline constexpr int QueueA = 4;
inline constexpr int QueueB = 5;
inline constexpr int StatisticsHead = 6;
inline constexpr int FirstStatistics = 7; // t1; t2 .. t6 on the lines after it
inline constexpr int LastStatistics = 12;
inline constexpr int StatisticsEnd = 13;
inline constexpr int ModelTime = 14; // the text the model-time field shows
inline constexpr int Failures = 15;
inline constexpr int Closing = 16;
// Line 17 is empty.
} // namespace report_line

// Line `number`, 1 to 17, without its line break. The ratios of lines 3 to 5
// divide by modelTime: FloatDivisionByZero (InvalidFloatOperation for 0 / 0)
// when it is 0.
QString ReportLine(int number, const ReportFigures& figures, const QString& dateTimeText,
                   const QString& modelTimeText);

// All seventeen lines in order.
QStringList ReportLines(const ReportFigures& figures, const QString& dateTimeText,
                        const QString& modelTimeText);

} // namespace packetsim
