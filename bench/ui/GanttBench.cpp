// The Gantt chart's frame time for a run of 2,000 packets: one paint of the
// whole run, and paints while zoomed in and panned along it (what a drag or
// the wheel asks for each frame), drawn into an image the size of the window.

#include "journal/TickEvents.h"
#include "journal/TickSnapshot.h"
#include "journal/TransferRecord.h"
#include "model/Model.h"
#include "model/SilentWindow.h"
#include "ui/GanttChart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace packetsim {
namespace {

struct RecordedRun {
    RecordedRun() {
        SilentWindow window;
        window.field(Field::Paket) = QStringLiteral("2000");
        window.field(Field::EP) = QStringLiteral("2");
        ModelState state;
        UniformStream stream(3);
        StartRun(state, stream, window);
        TickSnapshot before = TakeSnapshot(state);
        record.startRun(before);
        while (window.timerEnabled()) {
            ModelTick(state, stream, window);
            const TickSnapshot after = TakeSnapshot(state);
            record.feed(DeriveTickEvents(before, after), after);
            before = after;
        }
        end = state.modelTime;
    }
    TransferRecord record;
    std::uint32_t end = 0;
};

const RecordedRun& Run() {
    static const auto run = std::make_unique<RecordedRun>();
    return *run;
}

void Paint(benchmark::State& bench, double span) {
    const RecordedRun& run = Run();
    GanttChart chart(run.record, [&run] { return run.end; });
    chart.resize(1100, 420);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    double start = 0;
    for (auto _ : bench) {
        if (span > 0) {
            chart.setView(start, span);
            start = start + span / 20 > run.end ? 0 : start + span / 20;
        } else {
            chart.showAll();
        }
        chart.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    bench.counters["attempts"] = static_cast<double>(run.record.attempts().size());
    bench.counters["ticks"] = run.end;
}

void BM_GanttWholeRun(benchmark::State& bench) {
    Paint(bench, 0);
}
BENCHMARK(BM_GanttWholeRun)->Unit(benchmark::kMillisecond);

void BM_GanttZoomedPan(benchmark::State& bench) {
    Paint(bench, static_cast<double>(bench.range(0)));
}
BENCHMARK(BM_GanttZoomedPan)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace packetsim

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
