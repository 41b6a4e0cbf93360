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

// Line `number`, 1 to 17, without its line break. The ratios of lines 3 to 5
// divide by modelTime: FloatDivisionByZero (InvalidFloatOperation for 0 / 0)
// when it is 0.
QString ReportLine(int number, const ReportFigures& figures, const QString& dateTimeText,
                   const QString& modelTimeText);

// All seventeen lines in order.
QStringList ReportLines(const ReportFigures& figures, const QString& dateTimeText,
                        const QString& modelTimeText);

} // namespace packetsim
