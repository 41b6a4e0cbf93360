/*
 * Composes the report text line by line from the figures of a run. ReportLines asks ReportLine for
 * each number in turn, and ReportLine picks the wording and leaves the statistics, failure and
 * per-tick lines to small helpers. Nothing is kept between calls, so a line depends on its
 * arguments alone.
 */
#include "results/ReportLines.h"

#include "text/Guards.h"
#include "text/NumberText.h"

// % joins the parts of a line into one allocation.
#include <QStringBuilder>

namespace packetsim {

namespace {

QString F(long double value) {
    return FixedText(value, 0);
}

// Averages an accumulated amount over the run. For the percentage line, a reserve time of 30 in a
// model time of 120 gives 100 * 30 / 120 = 25.
QString PerTick(long double amount, std::uint32_t modelTime) {
    return F(Divide(amount, modelTime));
}

QString StatisticsLine(int series, const ReportFigures& figures) {
    // Series are numbered from 1 and the arrays from 0, so t1 is read from element 0.
    const auto k = static_cast<std::size_t>(series - 1);
    return QStringLiteral("t%1: среднее знач = ").arg(series) % F(figures.means[k]) %
           QStringLiteral(" станд. отклонен = ") % F(figures.stds[k]);
}

QString FailuresLine(const ReportFigures& figures) {
    const QString gap = QStringLiteral("  ");
    return QStringLiteral("Сбоев АВ1, АВ2, ВС1, ВС2 = ") % IntegerText(figures.failTicks[0]) % gap %
           IntegerText(figures.failTicks[1]) % gap % IntegerText(figures.failTicks[2]) % gap %
           IntegerText(figures.failTicks[3]);
}

} // namespace

// The % expressions refer to temporaries; returning QString joins them while those still exist.
// Keeping such an expression in an auto variable would leave dangling references.
QString ReportLine(int number, const ReportFigures& figures, const QString& dateTimeText,
                   const QString& modelTimeText) {
    switch (number) {
    case 1:
        return dateTimeText % QStringLiteral(" Работа модели закончена. ") % QStringLiteral("Результаты:");
    case 2:
        return QStringLiteral("время работы резервной аппаратуры = ") % F(figures.reserveTime);
    case 3:
        return QStringLiteral("вероятность подключ резерв. = ") %
               PerTick(100.0L * figures.reserveTime, figures.modelTime) % QStringLiteral("%");
    case 4: // Latin A
        return QStringLiteral("средняя длина очередей A = ") % PerTick(figures.queueSumA, figures.modelTime);
    case 5: // Latin B
        return QStringLiteral("средняя длина очередей B = ") % PerTick(figures.queueSumB, figures.modelTime);
    case 6:
        return QStringLiteral(" ---------- СТАТИСТИКА: ------------- ");
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        return StatisticsLine(number - 6, figures);
    case 13:
        return QStringLiteral(" ----------------------- ");
    case 14:
        return QStringLiteral("затраченное время =  ") % modelTimeText;
    case 15: // Cyrillic А, В, С
        return FailuresLine(figures);
    case 16:
        return QString(47, u'=');
    default:
        return QString();
    }
}

QStringList ReportLines(const ReportFigures& figures, const QString& dateTimeText,
                        const QString& modelTimeText) {
    QStringList lines;
    lines.reserve(ReportLineCount);
    for (int number = 1; number <= ReportLineCount; ++number) {
        lines.append(ReportLine(number, figures, dateTimeText, modelTimeText));
    }
    return lines;
}

} // namespace packetsim
