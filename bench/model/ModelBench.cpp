// Speed of the model headless: one tick, and one whole default run.

#include "model/Model.h"
#include "model/QuietTicks.h"
#include "model/RandomVariates.h"
#include "text/LocaleFormats.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace packetsim {
namespace {

// A window that shows nothing: the batch runner's situation.
class QuietWindow : public ModelWindow {
  public:
    QString fieldText(Field field) const override {
        switch (field) {
        case Field::T1:
            return QStringLiteral("0,1");
        case Field::T2:
        case Field::T3:
        case Field::EA:
        case Field::EP:
            return QStringLiteral("20");
        case Field::T4:
        case Field::T5:
        case Field::EB:
            return QStringLiteral("25");
        case Field::T6:
            return QStringLiteral("15");
        case Field::Paket:
            return QStringLiteral("200");
        case Field::Temp:
            return QStringLiteral(" 0,02");
        case Field::TTT:
            return QStringLiteral("0");
        }
        return {};
    }
    void setLinkCaption(Link, const QString&) override {}
    void setLinkDuration(Link, double) override {}
    void setLinkColor(Link, CaptionColor) override {}
    void setBarMaximum(Bar, std::int32_t) override {}
    void setTimerInterval(std::uint32_t) override {}
    void setTimerEnabled(bool enabled) override { timer_ = enabled; }
    bool timerEnabled() const override { return timer_; }
    void setStopEnabled(bool) override {}
    void post(Notification) override {}
    bool failuresEnabled() const override { return true; }
    void clearReport() override {}
    void appendReportLine(const QString&) override {}
    void formatReportHead(int) override {}
    QDateTime currentDateTime() const override { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }

  private:
    bool timer_ = false;
};

void UseCommaLocale() {
    LocaleFormats formats = LocaleFormats::Defaults();
    formats.decimalSeparator = u',';
    SetLocaleFormats(formats);
}

// One whole run ticked one by one, as the window's timer does it.
void RunTickByTick(ModelState& state, UniformStream& stream, QuietWindow& window) {
    StartRun(state, stream, window);
    while (window.timerEnabled()) {
        ModelTick(state, stream, window);
    }
}

// A whole run as the batch runner does it: quiet stretches in one step.
void BM_DefaultRun(benchmark::State& bench) {
    UseCommaLocale();
    QuietWindow window;
    ModelState state;
    UniformStream stream(1);
    std::uint64_t ticks = 0;
    for (auto _ : bench) {
        StartRun(state, stream, window);
        while (window.timerEnabled()) {
            SkipQuietTicks(state, QuietTicksAhead(state));
            ModelTick(state, stream, window);
        }
        ticks += state.modelTime;
        benchmark::DoNotOptimize(state.meanT1);
    }
    bench.counters["ticks/run"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DefaultRun);

// The same run ticked one by one.
void BM_DefaultRunTickByTick(benchmark::State& bench) {
    UseCommaLocale();
    QuietWindow window;
    ModelState state;
    UniformStream stream(1);
    for (auto _ : bench) {
        RunTickByTick(state, stream, window);
        benchmark::DoNotOptimize(state.meanT1);
    }
}
BENCHMARK(BM_DefaultRunTickByTick);

// The draws of one default run and nothing else: the floor under the run's
// time. The counts come from a real run with the same seed.
void BM_DrawsOfADefaultRun(benchmark::State& bench) {
    UseCommaLocale();
    QuietWindow window;
    ModelState state;
    UniformStream stream(1);
    RunTickByTick(state, stream, window);
    const std::uint32_t arrivals = state.seriesT1.count;
    const std::uint32_t completions =
        state.seriesT2.count + state.seriesT3.count + state.seriesT4.count + state.seriesT5.count;
    const std::uint32_t reserveDraws = state.seriesT6.count;
    double sum = 0;
    for (auto _ : bench) {
        for (std::uint32_t k = 0; k < arrivals; ++k) {
            sum += DrawInterval(stream, 0.1);
        }
        for (std::uint32_t k = 0; k < completions; ++k) {
            sum += DrawFailure(stream, window);
            sum += DrawDuration(stream, 20);
        }
        for (std::uint32_t k = 0; k < reserveDraws; ++k) {
            sum += DrawDuration(stream, 15);
        }
        benchmark::DoNotOptimize(sum);
    }
    bench.counters["draws/run"] = arrivals + 2 * completions + reserveDraws;
}
BENCHMARK(BM_DrawsOfADefaultRun);

// One tick per iteration, through back-to-back default runs; the StartRun
// and FinishRun of each run are spread over its two thousand-odd ticks.
void BM_ModelTick(benchmark::State& bench) {
    UseCommaLocale();
    QuietWindow window;
    ModelState state;
    UniformStream stream(2);
    for (auto _ : bench) {
        if (!window.timerEnabled()) {
            StartRun(state, stream, window);
        }
        ModelTick(state, stream, window);
    }
    benchmark::DoNotOptimize(state.delivered);
}
BENCHMARK(BM_ModelTick);

} // namespace
} // namespace packetsim
