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

QString ReportLine(int number, const ReportFigures& figures, const QString& dateTimeText,
                   const QString& modelTimeText) {
    if (number >= report_line::FirstStatistics && number <= report_line::LastStatistics) {
        return StatisticsLine(number - report_line::FirstStatistics + 1, figures);
    }
    switch (number) {
    case report_line::Head:
        return dateTimeText % QStringLiteral(" Работа модели закончена. ") % QStringLiteral("Результаты:");
    case report_line::ReserveTime:
        return QStringLiteral("время работы резервной аппаратуры = ") % F(figures.reserveTime);
    case report_line::ReserveShare:
        return QStringLiteral("вероятность подключ резерв. = ") %
               PerTick(100.0L * figures.reserveTime, figures.modelTime) % QStringLiteral("%");
    case report_line::QueueA: // Latin A
        return QStringLiteral("средняя длина очередей A = ") % PerTick(figures.queueSumA, figures.modelTime);
    case report_line::QueueB: // Latin B
        return QStringLiteral("средняя длина очередей B = ") % PerTick(figures.queueSumB, figures.modelTime);
    case report_line::StatisticsHead:
        return QStringLiteral(" ---------- СТАТИСТИКА: ------------- ");
    case report_line::StatisticsEnd:
        return QStringLiteral(" ----------------------- ");
    case report_line::ModelTime:
        return QStringLiteral("затраченное время =  ") % modelTimeText;
    case report_line::Failures: // Cyrillic А, В, С
        return FailuresLine(figures);
    case report_line::Closing:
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
