#include "experiments/SeriesReport.h"

#include "experiments/Figures.h"
#include "experiments/SeriesView.h"

#include <algorithm>
#include <cmath>

namespace packetsim {

namespace {

QString Number(double value, QChar separator) {
    if (std::isnan(value)) {
        return QStringLiteral("—");
    }
    QString text = QString::number(value, 'g', 6);
    return text.replace(u'.', separator);
}

// Each column as wide as its widest cell: the names to the left, the numbers to the right.
QStringList Aligned(const std::vector<QStringList>& columns) {
    std::vector<qsizetype> widths;
    for (const QStringList& column : columns) {
        qsizetype width = 0;
        for (const QString& cell : column) {
            width = std::max(width, cell.size());
        }
        widths.push_back(width);
    }
    QStringList lines;
    for (qsizetype row = 0; row < columns[0].size(); ++row) {
        QString line = columns[0][row].leftJustified(widths[0]);
        for (std::size_t c = 1; c < columns.size(); ++c) {
            line += QStringLiteral("  ") + columns[c][row].rightJustified(widths[c]);
        }
        lines.append(line.trimmed().isEmpty() ? QString() : line);
    }
    return lines;
}

} // namespace

QString SpreadText(const FigureSummary& figure, QChar decimalSeparator) {
    if (!std::isfinite(figure.std)) {
        return {};
    }
    const int decimals =
        figure.std > 0 ? std::max(0, 1 - static_cast<int>(std::floor(std::log10(figure.std)))) : 0;
    return QStringLiteral("СКО ") +
           QString::number(figure.std, 'f', decimals).replace(u'.', decimalSeparator);
}

// More digits than the interval's two would claim a precision the runs do not have.
QString MeanAndInterval(const FigureSummary& figure, QChar decimalSeparator) {
    if (!figure.ci95 || std::isnan(figure.mean)) {
        return Number(figure.mean, decimalSeparator);
    }
    const double half = (figure.ci95->second - figure.ci95->first) / 2;
    if (!(half > 0) || !std::isfinite(half)) {
        return Number(figure.mean, decimalSeparator) + QStringLiteral(" ± 0");
    }
    const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(half))), 0, 12);
    const auto fixed = [&](double value) {
        return QString::number(value, 'f', decimals).replace(u'.', decimalSeparator);
    };
    return fixed(figure.mean) + QStringLiteral(" ± ") + fixed(half);
}

namespace {

QString Percent(double share, QChar separator) {
    return std::isfinite(share) ? QString::number(100 * share, 'g', 3).replace(u'.', separator)
                                : QStringLiteral("∞");
}

} // namespace

QString SeriesRunsText(const SeriesRuns& plan, const SeriesResult& result) {
    if (!plan.precision || result.precision.empty()) {
        return QStringLiteral("%1 в точке").arg(plan.runsPerPoint);
    }
    const auto [least, most] =
        std::minmax_element(result.precision.begin(), result.precision.end(),
                            [](const PointPrecision& a, const PointPrecision& b) { return a.runs < b.runs; });
    const QString runs = least->runs == most->runs ? QString::number(least->runs)
                                                   : QStringLiteral("%1–%2").arg(least->runs).arg(most->runs);
    return QStringLiteral("до ±%1 % (%2): %3 в точке")
        .arg(Percent(plan.precision->relative, plan.formats.decimalSeparator),
             FigureLabel(Figures().at(plan.precision->figure).name), runs);
}

QString PointPrecisionText(const PointPrecision& precision, QChar decimalSeparator) {
    const QString reached = precision.relative
                                ? QStringLiteral("±%1 %").arg(Percent(*precision.relative, decimalSeparator))
                                : QStringLiteral("±—");
    return QStringLiteral("%1, %2 прог.%3")
        .arg(reached, QString::number(precision.runs),
             precision.reached ? QString() : QStringLiteral(" (не достигнута)"));
}

SeriesReportTable SeriesTable(const SeriesView& view, const std::vector<FigureSummary>& differences) {
    const SeriesResult& result = view.result();
    const QChar separator = view.runs().formats.decimalSeparator;
    SeriesReportTable table;
    table.heading.append(
        QStringLiteral("Серия прогонов: %1, seed %2%3%4")
            .arg(SeriesRunsText(view.runs(), result))
            .arg(view.runs().seed)
            .arg(view.runs().separateStreams ? QStringLiteral(", раздельные потоки") : QString())
            .arg(result.complete() ? QString() : QStringLiteral(" (прервана)")));
    QStringList head{QString()};
    for (std::size_t point = 0; point < result.points.size(); ++point) {
        const QString caption = view.pointCaption(point);
        table.heading.append(QStringLiteral("  %1: прогонов %2%3")
                                 .arg(caption.isEmpty() ? QStringLiteral("точка") : caption)
                                 .arg(result.points[point].finished())
                                 .arg(point < result.precision.size()
                                          ? QStringLiteral(", точность ") +
                                                PointPrecisionText(result.precision[point], separator)
                                          : QString()));
        head.append(caption);
    }
    if (!differences.empty()) {
        table.heading.append(
            QStringLiteral("  Разность: (%1) − (%2) прогон за прогоном (потоки общие), её 95 % интервал")
                .arg(view.pointCaption(1), view.pointCaption(0)));
        head.append(QStringLiteral("Разность"));
    }
    table.rows.push_back(head);
    std::vector<std::vector<FigureSummary>> points;
    for (const BatchSummary& point : result.points) {
        points.push_back(point.figures());
    }
    for (std::size_t figure = 0; figure < Figures().size(); ++figure) {
        QStringList row{FigureLabel(Figures()[figure].name)};
        for (const std::vector<FigureSummary>& point : points) {
            row.append(MeanAndInterval(point[figure], separator));
        }
        if (!differences.empty()) {
            row.append(figure < differences.size() ? MeanAndInterval(differences[figure], separator)
                                                   : QStringLiteral("—"));
        }
        table.rows.push_back(row);
    }
    return table;
}

QStringList SeriesReportLines(const SeriesView& view, const std::vector<FigureSummary>& differences) {
    const SeriesReportTable table = SeriesTable(view, differences);
    std::vector<QStringList> columns(table.rows.front().size());
    for (const QStringList& row : table.rows) {
        for (qsizetype column = 0; column < row.size(); ++column) {
            columns[static_cast<std::size_t>(column)].append(row[column]);
        }
    }
    return table.heading + Aligned(columns);
}

} // namespace packetsim
