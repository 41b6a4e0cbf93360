// Store A's mean queue by each approximation of the theory layer against
// the model's own runs, over the parameter sets of the exact figures' test
// and a sweep of the load. Each run is long; its queue is averaged from a
// warm-up of a fifth of its expected length to its last arrival, so that
// the figure is the steady state's the approximations speak of. Beside it,
// the run's report figure (queueSumA / modelTime) of 200-packet runs shows
// how far a short run's mean lies below. Prints a Markdown table.

#include "model/Model.h"
#include "model/SilentWindow.h"
#include "model/Stride.h"
#include "theory/TheoryFigures.h"
#include "theory/TickTheory.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using namespace packetsim;

namespace {

struct Set {
    const char* name;
    TheoryInput input;
};

TheoryInput With(const std::function<void(TheoryInput&)>& change) {
    TheoryInput input = TheoryInput::defaults();
    change(input);
    return input;
}

struct RunQueue {
    double steady = 0; // mean queue from the warm-up to the last arrival
    double report = 0; // queueSumA / modelTime of the whole run
};

RunQueue Run(const TheoryInput& input, std::uint64_t seed, double warmUp) {
    SilentWindow window;
    EnterFields(window, input);
    ModelState state;
    UniformStream stream(seed);
    StartRun(state, stream, window);
    DueTimes due = DueTimesOf(state);
    double startTime = -1, startSum = 0, endTime = 0, endSum = 0;
    while (window.timerEnabled()) {
        SilentStride(state, stream, window, due);
        if (startTime < 0 && state.modelTime >= warmUp) {
            startTime = state.modelTime;
            startSum = static_cast<double>(state.queueSumA);
        }
        if (endTime == 0 && state.seriesT1.count == state.packetTotal) {
            endTime = state.modelTime;
            endSum = static_cast<double>(state.queueSumA);
        }
    }
    return {(endSum - startSum) / (endTime - startTime),
            static_cast<double>(state.queueSumA) / state.modelTime};
}

struct Estimate {
    double mean = 0;
    double half = 0; // of the 95 % interval
};

Estimate MeanOf(const TheoryInput& input, std::size_t runs, bool steady, std::uint64_t firstSeed) {
    const TickTheory theory = TickTheoryOf(input);
    const double warmUp = ArrivalOffset + 0.2 * input.packetTotal * theory.gap.mean;
    std::vector<double> values(runs);
    const unsigned threads = 3;
    std::vector<std::thread> workers;
    for (unsigned worker = 0; worker < threads; ++worker) {
        workers.emplace_back([&, worker] {
            for (std::size_t run = worker; run < runs; run += threads) {
                const RunQueue queue = Run(input, firstSeed + run, warmUp);
                values[run] = steady ? queue.steady : queue.report;
            }
        });
    }
    for (std::thread& thread : workers) {
        thread.join();
    }
    double sum = 0, square = 0;
    for (double value : values) {
        sum += value;
        square += value * value;
    }
    const auto count = static_cast<double>(runs);
    const double mean = sum / count;
    const double sd = std::sqrt(std::max(0.0, (square - count * mean * mean) / (count - 1)));
    return {mean, 1.96 * sd / std::sqrt(count)};
}

QString Cell(const std::vector<TheoryFigure>& figures, const char* id, double simulated) {
    const TheoryFigure* figure = FindFigure(figures, QString::fromLatin1(id));
    if (figure == nullptr || !figure->value) {
        return QStringLiteral("—");
    }
    return QStringLiteral("%1 (%2%3 %)")
        .arg(*figure->value, 0, 'g', 4)
        .arg(*figure->value >= simulated ? "+" : "")
        .arg(100 * (*figure->value - simulated) / simulated, 0, 'f', 1);
}

} // namespace

int main() {
    const std::vector<Set> sets = {
        {"λ1 = 1 (ρ ≈ 0,11)", With([](TheoryInput& i) { i.lambda1 = 1; })},
        {"LightLoad: λ1 = 0,4", With([](TheoryInput& i) { i.lambda1 = 0.4; })},
        {"LightLoadNoFailures: λ1 = 0,4, сбоев нет", With([](TheoryInput& i) {
             i.lambda1 = 0.4;
             i.failures = false;
         })},
        {"λ1 = 0,2", With([](TheoryInput& i) { i.lambda1 = 0.2; })},
        {"LongRuns: λ1 = 0,15", With([](TheoryInput& i) { i.lambda1 = 0.15; })},
        {"λ1 = 0,12", With([](TheoryInput& i) { i.lambda1 = 0.12; })},
        {"λ1 = 0,11", With([](TheoryInput& i) { i.lambda1 = 0.11; })},
        {"HeavyStableUnequalLinks: λ1 = 0,12, t2 = 15, t3 = 25", With([](TheoryInput& i) {
             i.lambda1 = 0.12;
             i.t2 = 15;
             i.t3 = 25;
             i.capacityP = 0;
         })},
        {"λ1 = 0,3, t2 = 7, t3 = 31", With([](TheoryInput& i) {
             i.lambda1 = 0.3;
             i.t2 = 7;
             i.t3 = 31;
         })},
        {"ShortDurations: λ1 = 0,02, t2 = t3 = 2", With([](TheoryInput& i) {
             i.lambda1 = 0.02;
             i.t2 = 2;
             i.t3 = 2;
             i.t4 = -3;
             i.t5 = 3;
             i.t6 = 1;
             i.capacityP = 1000;
         })},
        {"λ1 = 0,1 (по умолчанию)", TheoryInput::defaults()},
    };
    std::printf("| Набор | ρ (такты) | Lq, моделирование | Lq, прогон 200 пакетов | Ли–Лонгтон | "
                "Аллен–Каннин | Уитт 1993 |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Set& set : sets) {
        const TickTheory theory = TickTheoryOf(set.input);
        const std::vector<TheoryFigure> figures = TheoryFigures(set.input);
        TheoryInput longRun = set.input;
        longRun.packetTotal = 20000;
        TheoryInput shortRun = set.input;
        shortRun.packetTotal = 200;
        const Estimate steady = theory.abStable() ? MeanOf(longRun, 300, true, 1) : Estimate{};
        const Estimate report = MeanOf(shortRun, 3000, false, 1000000);
        const QString line =
            QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |")
                .arg(QString::fromUtf8(set.name))
                .arg(theory.abLoad, 0, 'f', 3)
                .arg(theory.abStable()
                         ? QStringLiteral("%1 ± %2").arg(steady.mean, 0, 'g', 4).arg(steady.half, 0, 'g', 2)
                         : QStringLiteral("растёт"))
                .arg(QStringLiteral("%1 ± %2").arg(report.mean, 0, 'g', 4).arg(report.half, 0, 'g', 2))
                .arg(Cell(figures, "queueA.length.leeLongton", steady.mean),
                     Cell(figures, "queueA.length.allenCunneen", steady.mean),
                     Cell(figures, "queueA.length.whitt", steady.mean));
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    }
    return 0;
}
