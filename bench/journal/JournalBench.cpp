// The journal's cost at the 1 ms tick: a whole default run ticked one by one,
// as the window's timer does it, with and without the journal. The window's
// tick also posts and delivers notifications and waits for the timer, so the
// journal's share of a real tick is smaller still than the difference here.

#include "journal/ComingEvents.h"
#include "journal/TickJournal.h"
#include "model/Model.h"
#include "text/LocaleFormats.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace packetsim {
namespace {

// A window that shows nothing, with the initial field texts.
class BlankWindow : public ModelWindow {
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

template <bool Journaled> void BM_RunTickByTick(benchmark::State& bench) {
    UseCommaLocale();
    BlankWindow window;
    ModelState state;
    UniformStream stream(1);
    TickJournal journal;
    std::uint64_t ticks = 0;
    for (auto _ : bench) {
        StartRun(state, stream, window);
        while (window.timerEnabled()) {
            if constexpr (Journaled) {
                JournaledTick(journal, state, [&] { ModelTick(state, stream, window); });
            } else {
                ModelTick(state, stream, window);
            }
        }
        ticks += state.modelTime;
    }
    benchmark::DoNotOptimize(journal.size());
    bench.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    bench.counters["per_tick"] = benchmark::Counter(
        static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(BM_RunTickByTick, false)->Name("BM_RunTickByTick/plain")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RunTickByTick, true)->Name("BM_RunTickByTick/journaled")->Unit(benchmark::kMillisecond);

// What the journal window redraws after a tick: the panel of coming events.
void BM_ComingEventsPanel(benchmark::State& bench) {
    UseCommaLocale();
    BlankWindow window;
    ModelState state;
    UniformStream stream(1);
    StartRun(state, stream, window);
    for (int tick = 0; tick < 500; ++tick) {
        ModelTick(state, stream, window);
    }
    const TickSnapshot snapshot = TakeSnapshot(state);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(ComingEventsText(ComingEventsOf(snapshot), 500, 40, CurrentLocaleFormats()));
    }
}
BENCHMARK(BM_ComingEventsPanel);

} // namespace
} // namespace packetsim
