#include "experiments/SeriesEstimate.h"

#include "experiments/SweepGrid.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace packetsim {

QString RunsWord(std::uint64_t count) {
    const std::uint64_t lastTwo = count % 100;
    const std::uint64_t last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) {
        return QStringLiteral("прогонов");
    }
    if (last == 1) {
        return QStringLiteral("прогон");
    }
    return last >= 2 && last <= 4 ? QStringLiteral("прогона") : QStringLiteral("прогонов");
}

namespace {

// One decimal below ten, whole above: «1,5», «12».
QString Rounded(double value, QChar decimalSeparator) {
    if (value < 9.95) {
        const double tenths = std::round(value * 10) / 10;
        QString text = QString::number(tenths, 'f', tenths == std::floor(tenths) ? 0 : 1);
        return text.replace(u'.', decimalSeparator);
    }
    return GroupedCount(static_cast<std::uint64_t>(std::llround(value)));
}

QString BytesText(std::uint64_t bytes, QChar decimalSeparator) {
    constexpr double megabyte = 1024.0 * 1024.0;
    constexpr double gigabyte = 1024.0 * megabyte;
    const auto size = static_cast<double>(bytes);
    if (size >= gigabyte) {
        return Rounded(size / gigabyte, decimalSeparator) + QStringLiteral("\u00a0ГБ");
    }
    return Rounded(std::max(size / megabyte, 0.1), decimalSeparator) + QStringLiteral("\u00a0МБ");
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

} // namespace

bool SeriesEstimate::needsConfirmation() const {
    return seconds > ConfirmAboveSeconds || runs > ConfirmAboveRuns || spillsBeyondFreeSpace();
}

std::uint64_t PlannedRuns(const SeriesPlan& plan) {
    const std::uint64_t points = SweepGrid::pointCount(plan.sweepAxes()).value_or(0);
    const std::uint64_t perPoint =
        plan.precision ? std::max(plan.precision->maxRuns, plan.runsPerPoint) : plan.runsPerPoint;
    return points * perPoint;
}

SeriesEstimate EstimateSeries(std::uint64_t runs, double secondsPerRun, std::size_t memoryCap,
                              std::uint64_t bytesPerRun) {
    SeriesEstimate estimate;
    estimate.runs = runs;
    estimate.seconds = static_cast<double>(runs) * std::max(secondsPerRun, 0.0);
    const std::uint64_t inMemory = bytesPerRun == 0 ? runs : memoryCap / bytesPerRun;
    estimate.spillBytes = runs > inMemory ? (runs - inMemory) * bytesPerRun : 0;
    return estimate;
}

double CalibrateSecondsPerRun(const SeriesRuns& runs, unsigned jobs, std::uint64_t plannedRuns,
                              std::chrono::milliseconds budget) {
    SeriesRuns sample = runs;
    sample.precision.reset();
    sample.keepReport = false;
    sample.points.clear();
    const std::size_t count = runs.points.size();
    if (count == 0) {
        return 0;
    }
    std::vector<std::size_t> picks{0, count / 2, count - 1};
    picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
    for (const std::size_t point : picks) {
        sample.points.push_back(runs.points[point]);
    }
    const std::uint64_t threads = std::max(jobs, 1U);
    SeriesControl control;
    control.jobs = jobs;
    for (std::uint64_t perPoint = 1;; perPoint *= 2) {
        sample.runsPerPoint = perPoint;
        const auto start = std::chrono::steady_clock::now();
        RunSeries(sample, control);
        const double elapsed = Seconds(std::chrono::steady_clock::now() - start);
        const std::uint64_t done = perPoint * sample.points.size();
        const double perRun = elapsed / static_cast<double>(done);
        // Fewer runs than threads leave threads idle, so the estimate is then
        // too long, never too short: one that is short even so needs no more.
        const bool clearlyShort = perRun * static_cast<double>(plannedRuns) < ConfirmAboveSeconds / 4;
        if (clearlyShort || (elapsed >= Seconds(budget) && done >= 8 * threads) || done >= plannedRuns) {
            return perRun;
        }
    }
}

std::optional<std::uint64_t> SpillFolderFreeBytes() {
    const QStorageInfo storage(QDir::tempPath());
    if (!storage.isValid() || storage.bytesAvailable() < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(storage.bytesAvailable());
}

QString DurationText(double seconds, QChar decimalSeparator) {
    if (seconds < 1) {
        return QStringLiteral("меньше секунды");
    }
    if (seconds < 90) {
        const double shown = seconds < 10 ? std::round(seconds) : std::round(seconds / 10) * 10;
        return QStringLiteral("около %1\u00a0с").arg(Rounded(shown, decimalSeparator));
    }
    if (seconds < 90 * 60) {
        return QStringLiteral("около %1\u00a0мин").arg(Rounded(std::round(seconds / 60), decimalSeparator));
    }
    if (seconds < 48 * 3600) {
        return QStringLiteral("около %1\u00a0ч").arg(Rounded(seconds / 3600, decimalSeparator));
    }
    return QStringLiteral("около %1\u00a0сут").arg(Rounded(seconds / 86400, decimalSeparator));
}

QString GroupedCount(std::uint64_t count) {
    QString digits = QString::number(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, u'\u00a0');
    }
    return digits;
}

QString ConfirmationQuestion(const SeriesEstimate& estimate, const LocaleFormats& formats) {
    const QChar separator = formats.decimalSeparator;
    QString text = QStringLiteral("Серия: %1 %2, %3.")
                       .arg(GroupedCount(estimate.runs), RunsWord(estimate.runs),
                            DurationText(estimate.seconds, separator));
    if (estimate.spillBytes > 0) {
        text += QStringLiteral(" Значения прогонов для гистограмм и таблицы прогонов займут на диске %1.")
                    .arg(BytesText(estimate.spillBytes, separator).prepend(QStringLiteral("около ")));
    }
    if (estimate.spillsBeyondFreeSpace()) {
        text += QStringLiteral(" Свободно только %1: когда место кончится, серия остановится.")
                    .arg(BytesText(*estimate.freeBytes, separator));
    }
    return text + QStringLiteral(" Начать?");
}

} // namespace packetsim
