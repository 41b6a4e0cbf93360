#include "ui/RunChartsWindow.h"

#include "charts/AxisNumbers.h"
#include "charts/DensityHistogramChart.h"
#include "charts/Histogram.h"
#include "charts/TimeSeriesChart.h"
#include "text/LocaleFormats.h"
#include "ui/ChartNumbersCommand.h"
#include "ui/RunRecorder.h"
#include "ui/RunSession.h"
#include "ui/WindowKeys.h"

#include <QChartView>
#include <QGridLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace packetsim {

namespace {

constexpr double IntervalScale = 100;     // mean interval = 100 × lambda1 ms
constexpr double RelativeDeviation = 0.2; // of a duration's mean
constexpr double CurveReachInDeviations = 4;

const char* const SeriesTitles[] = {
    "t1: между поступлениями в A",
    "t2: передача AB1",
    "t3: передача AB2",
    "t4: передача BC1",
    "t5: передача BC2",
    "t6: резервный путь",
};

QString Number(const QLocale& locale, double value) {
    return locale.toString(value, 'g', 6);
}

QString NormalLabel(const QLocale& locale, double mean, double sd) {
    // «N(20; 4)» would leave the reader to guess that 4 is σ, not σ².
    return QStringLiteral("N(μ = %1; σ = %2)").arg(Number(locale, mean), Number(locale, sd));
}

// BC1 and BC2 (t4, t5) draw their own mean's durations, except where a
// transfer took the reserve path and lasted a draw of t6: their values are
// the mixture of both laws, weighted by how many values each gave.
// A mixture's law is too long for the legend of a small chart: the legend
// says it is one, the line under the title writes it out.
DensityCurve CurveFor(std::size_t k, const RunRecorder& recorder, const QLocale& locale) {
    const auto& parameters = recorder.parameters();
    if (k == 0) {
        const double mean = IntervalScale * parameters[0];
        return {QStringLiteral("Эксп., среднее %1").arg(Number(locale, mean)), QString(),
                [mean](double x) { return ExponentialDensity(x, mean); }, 0, std::max(mean * 5, 1.0)};
    }
    const auto part = [&parameters](std::size_t law, double count) {
        const double mean = parameters[law];
        return NormalPart{count, mean, std::fabs(RelativeDeviation * mean)};
    };
    std::vector<NormalPart> parts{part(k, 1)};
    if (k == 3 || k == 4) {
        const auto reserve = static_cast<double>(recorder.reserveDurations()[k - 3]);
        const auto all = static_cast<double>(recorder.series()[k].size());
        parts = {part(k, all - reserve), part(5, reserve)};
        std::erase_if(parts, [](const NormalPart& p) { return p.count <= 0; });
        if (parts.empty()) {
            parts = {part(k, 1)};
        }
    }
    QStringList label;
    double from = parts.front().mean;
    double to = from;
    for (const NormalPart& p : parts) {
        label.append(parts.size() > 1
                         ? QStringLiteral("%1 × %2").arg(p.count).arg(NormalLabel(locale, p.mean, p.sd))
                         : NormalLabel(locale, p.mean, p.sd));
        from = std::min(from, p.mean - CurveReachInDeviations * p.sd);
        to = std::max(to, p.mean + CurveReachInDeviations * p.sd);
    }
    const QString law = label.join(QStringLiteral(" + "));
    return {parts.size() > 1 ? QStringLiteral("смесь законов") : law, parts.size() > 1 ? law : QString(),
            [parts](double x) { return NormalMixtureDensity(x, parts); }, from, to};
}

QChartView* ChartView(QChart* chart) {
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

} // namespace

RunChartsWindow::RunChartsWindow(RunSession& session, RunRecorder& recorder, const LocaleFormats& formats,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), recorder_(recorder), formats_(formats),
      queues_(new TimeSeriesChart(QStringLiteral("Длина очередей"), QStringLiteral("Модельное время, мсек"),
                                  QStringLiteral("Пакетов"),
                                  {QStringLiteral("Накопитель A"), QStringLiteral("Накопитель B")},
                                  formats_)),
      queueView_(ChartView(queues_)), histogramArea_(new QWidget),
      waiting_(new QLabel(QStringLiteral("Гистограммы t1 … t6 появятся в конце прогона."))) {
    setObjectName(QStringLiteral("RunChartsWindow"));
    setWindowTitle(QStringLiteral("Графики прогона"));
    CloseOnEscape(*this);
    waiting_->setAlignment(Qt::AlignCenter);
    OfferChartNumbers(*queueView_, QStringLiteral("Длина очередей"));
    auto* gridLayout = new QGridLayout(histogramArea_);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t k = 0; k < histogramViews_.size(); ++k) {
        histogramViews_[k] = ChartView(new QChart);
        OfferChartNumbers(*histogramViews_[k], QString::fromUtf8(SeriesTitles[k]));
        gridLayout->addWidget(histogramViews_[k], static_cast<int>(k / 3), static_cast<int>(k % 3));
    }
    auto* layout = new QVBoxLayout(this);
    // While the run goes the queue chart has the window to itself.
    layout->addWidget(queueView_, 2);
    layout->addWidget(waiting_);
    layout->addWidget(histogramArea_, 4);
    histogramArea_->hide();
    resize(1000, 760);

    redraw_.setInterval(RedrawMilliseconds);
    connect(&redraw_, &QTimer::timeout, this, &RunChartsWindow::redraw);
    connect(&session_, &RunSession::runStarted, this, &RunChartsWindow::runStarted);
    connect(&session_, &RunSession::ticked, this, &RunChartsWindow::ticked);
    connect(&session_, &RunSession::runPaused, this, &RunChartsWindow::runPaused);
    connect(&session_, &RunSession::runResumed, this, &RunChartsWindow::runResumed);
    connect(&session_, &RunSession::runFinished, this, &RunChartsWindow::runFinished);
    // The recorder, older than the window, has taken the travel already.
    connect(&session_, &RunSession::travelled, this, [this] {
        if (isVisible()) {
            redraw();
        }
    });
    finished_ = recorder_.finished();
    showRunTitle();
}

bool RunChartsWindow::histogramsShown() const {
    // isHidden tells whether the area itself was hidden, so the answer does not change while the
    // whole window is closed.
    return !histogramArea_->isHidden();
}

bool RunChartsWindow::timerGoes() const {
    return session_.underWay() && !session_.paused();
}

void RunChartsWindow::showRunTitle() {
    const RunStreams& streams = session_.streams();
    if (const auto& run = streams.lastRun()) {
        setWindowTitle(
            QStringLiteral("Графики прогона: %1 %2")
                .arg(streams.replaying() ? QStringLiteral("повтор прогона") : QStringLiteral("прогон"))
                .arg(run->number));
    }
}

void RunChartsWindow::runStarted() {
    finished_ = false;
    histogramsDrawn_ = false;
    queues_->clear();
    histogramArea_->hide();
    waiting_->show();
    showRunTitle();
    redraw();
}

// Every tick only records; the charts are drawn at most every
// RedrawMilliseconds, and only while the window is shown and a run goes.
void RunChartsWindow::ticked() {
    if (finished_) {
        if (isVisible()) {
            redraw();
        }
        return;
    }
    if (isVisible() && timerGoes() && !redraw_.isActive()) {
        redraw_.start();
    }
}

void RunChartsWindow::runFinished() {
    finished_ = true;
    redraw_.stop();
    if (isVisible()) {
        redraw();
        showHistograms();
    }
}

void RunChartsWindow::runPaused() {
    redraw_.stop();
    if (isVisible()) {
        redraw();
    }
}

void RunChartsWindow::runResumed() {
    if (isVisible() && !finished_) {
        redraw_.start();
    }
}

void RunChartsWindow::redraw() {
    if (recorder_.takeRestart()) {
        queues_->clear();
    }
    auto changes = recorder_.takeQueueChanges();
    for (std::size_t queue = 0; queue < changes.size(); ++queue) {
        queues_->append(queue, changes[queue]);
    }
    queues_->showUntil(recorder_.modelTime());
}

void RunChartsWindow::showHistograms() {
    if (!histogramsDrawn_) {
        for (std::size_t k = 0; k < histogramViews_.size(); ++k) {
            QChart* old = histogramViews_[k]->chart();
            const LocaleFormats& formats = formats_;
            const DensityCurve curve = CurveFor(k, recorder_, AxisLocale(formats));
            histogramViews_[k]->setChart(new DensityHistogramChart(QString::fromUtf8(SeriesTitles[k]),
                                                                   recorder_.series()[k], curve, formats));
            histogramViews_[k]->setToolTip(curve.formula.isEmpty() ? curve.label : curve.formula);
            delete old;
        }
        histogramsDrawn_ = true;
    }
    waiting_->hide();
    histogramArea_->show();
}

void RunChartsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    redraw();
    if (finished_) {
        showHistograms();
    } else if (timerGoes()) {
        redraw_.start();
    }
}

void RunChartsWindow::hideEvent(QHideEvent* event) {
    redraw_.stop();
    QWidget::hideEvent(event);
}

} // namespace packetsim
