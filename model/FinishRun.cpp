#include "model/DurationSeriesTable.h"
#include "model/Model.h"
#include "results/ReportLines.h"
#include "results/SeriesStatistics.h"
#include "text/DateTimeText.h"

namespace packetsim {

namespace {

// The report head is formatted over this many characters from the start of
// the box: line 1 alone on the first report, the earlier reports too later.
constexpr int ReportHeadLength = 100000;

void ComputeStatistics(ModelState& state) {
    for (const DurationFigures& figures : DurationSeriesTable) {
        DurationSeries& series = state.*figures.series;
        SeriesStatistics(series.samples(), series.count, state.*figures.mean, state.*figures.std);
        series.release();
    }
}

ReportFigures FiguresOf(const ModelState& state) {
    ReportFigures figures;
    figures.reserveTime = state.reserveTime;
    figures.modelTime = state.modelTime;
    figures.queueSumA = state.queueSumA;
    figures.queueSumB = state.queueSumB;
    for (std::size_t k = 0; k < DurationSeriesCount; ++k) {
        figures.means[k] = state.*DurationSeriesTable[k].mean;
        figures.stds[k] = state.*DurationSeriesTable[k].std;
    }
    figures.failTicks = {state.failTicksAB1, state.failTicksAB2, state.failTicksBC1, state.failTicksBC2};
    return figures;
}

void AppendReport(const ModelState& state, ModelWindow& window) {
    if (state.firstReport) {
        window.clearReport();
    }
    const ReportFigures figures = FiguresOf(state);
    const QString dateTime = DateTimeText(window.currentDateTime(), window.formats());
    window.appendReportLine(ReportLine(report_line::Head, figures, dateTime, QString()));
    window.formatReportHead(ReportHeadLength);
    for (int number = report_line::Head + 1; number <= ReportLineCount; ++number) {
        const QString modelTimeText =
            number == report_line::ModelTime ? window.fieldText(Field::TTT) : QString();
        window.appendReportLine(ReportLine(number, figures, dateTime, modelTimeText));
    }
}

} // namespace

void FinishRun(ModelState& state, ModelWindow& window, RunObserver& observer) {
    observer.runEnding(state);
    window.setTimerEnabled(false);
    ComputeStatistics(state);
    if (window.showsReport()) {
        AppendReport(state, window);
    }
    state.firstReport = false;
    window.setStopEnabled(false);
    observer.runFinished(state);
}

} // namespace packetsim
