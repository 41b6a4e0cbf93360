#include "model/Model.h"
#include "results/ReportLines.h"
#include "results/SeriesStatistics.h"
#include "text/DateTimeText.h"

namespace packetsim {

namespace {

// The report head is formatted over this many characters from the start of
// the box: line 1 alone on the first report, the earlier reports too later.
constexpr int ReportHeadLength = 100000;

struct SeriesResult {
    DurationSeries ModelState::*series;
    double ModelState::*mean;
    double ModelState::*std;
};

constexpr SeriesResult SeriesResults[] = {
    {&ModelState::seriesT1, &ModelState::meanT1, &ModelState::stdT1},
    {&ModelState::seriesT2, &ModelState::meanT2, &ModelState::stdT2},
    {&ModelState::seriesT3, &ModelState::meanT3, &ModelState::stdT3},
    {&ModelState::seriesT4, &ModelState::meanT4, &ModelState::stdT4},
    {&ModelState::seriesT5, &ModelState::meanT5, &ModelState::stdT5},
    {&ModelState::seriesT6, &ModelState::meanT6, &ModelState::stdT6},
};

void ComputeStatistics(ModelState& state) {
    for (const SeriesResult& result : SeriesResults) {
        DurationSeries& series = state.*result.series;
        SeriesStatistics(series.samples(), series.count, state.*result.mean, state.*result.std);
        series.release();
    }
}

ReportFigures FiguresOf(const ModelState& state) {
    ReportFigures figures;
    figures.reserveTime = state.reserveTime;
    figures.modelTime = state.modelTime;
    figures.queueSumA = state.queueSumA;
    figures.queueSumB = state.queueSumB;
    for (std::size_t k = 0; k < std::size(SeriesResults); ++k) {
        figures.means[k] = state.*SeriesResults[k].mean;
        figures.stds[k] = state.*SeriesResults[k].std;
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
    window.appendReportLine(ReportLine(1, figures, dateTime, QString()));
    window.formatReportHead(ReportHeadLength);
    for (int number = 2; number <= ReportLineCount; ++number) {
        const QString modelTimeText = number == 14 ? window.fieldText(Field::TTT) : QString();
        window.appendReportLine(ReportLine(number, figures, dateTime, modelTimeText));
    }
}

} // namespace

void FinishRun(ModelState& state, ModelWindow& window) {
    window.setTimerEnabled(false);
    ComputeStatistics(state);
    if (window.showsReport()) {
        AppendReport(state, window);
    }
    state.firstReport = false;
    window.setStopEnabled(false);
}

} // namespace packetsim
