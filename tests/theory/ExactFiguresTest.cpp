// Every figure the theory calls exact, held to the 99.9 % interval of many
// runs of the model over a grid of parameter sets. The runs are split into
// batches; each batch gives the figure's estimate from its totals, and the
// batch estimates give the interval of the estimate from all runs.

#include "SimulatedRuns.h"
#include "theory/TheoryFigures.h"
#include "theory/TickTheory.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

namespace packetsim::test {
namespace {

struct GridCase {
    const char* name;
    TheoryInput input;
    std::size_t runs;
};

void PrintTo(const GridCase& grid, std::ostream* out) {
    *out << grid.name;
}

TheoryInput With(std::function<void(TheoryInput&)> change) {
    TheoryInput input = TheoryInput::defaults();
    change(input);
    return input;
}

// Short runs 20,000 times; the long runs 2,000 times, ten times as many
// packets each, so that every set's interval rests on some four million packets.
const std::vector<GridCase>& Grid() {
    static const std::vector<GridCase> grid = {
        {"DefaultsOverloaded", TheoryInput::defaults(), 20000},
        {"LightLoad", With([](TheoryInput& i) { i.lambda1 = 0.4; }), 20000},
        {"LightLoadNoFailures", With([](TheoryInput& i) {
             i.lambda1 = 0.4;
             i.failures = false;
         }),
         20000},
        {"HeavyStableUnequalLinksAllReserve", With([](TheoryInput& i) {
             i.lambda1 = 0.12;
             i.t2 = 15;
             i.t3 = 25;
             i.capacityP = 0;
         }),
         20000},
        {"ShortDurationsNeverReserve", With([](TheoryInput& i) {
             i.lambda1 = 0.02;
             i.t2 = 2;
             i.t3 = 2;
             i.t4 = -3;
             i.t5 = 3;
             i.t6 = 1;
             i.capacityP = 1000;
         }),
         20000},
        {"OverloadedNoFailuresUnequalLinks", With([](TheoryInput& i) {
             i.lambda1 = 0.05;
             i.t2 = 7;
             i.t3 = 31;
             i.t4 = 12.5;
             i.failures = false;
         }),
         20000},
        {"LongRuns", With([](TheoryInput& i) {
             i.lambda1 = 0.15;
             i.packetTotal = 2000;
         }),
         2000},
    };
    return grid;
}

struct Totals {
    RunTotals sum;
    void add(const RunTotals& run) {
        sum.arrivalSpan += run.arrivalSpan;
        sum.packets += run.packets;
        for (std::size_t link = 0; link < 4; ++link) {
            sum.busy[link] += run.busy[link];
            sum.transfers[link] += run.transfers[link];
            sum.completions[link] += run.completions[link];
            sum.failTicks[link] += run.failTicks[link];
        }
    }
};

using Estimate = std::function<double(const RunTotals&)>;

struct Estimator {
    QString id;
    Estimate estimate;
};

double Occupancy(const RunTotals& t, std::size_t link) {
    return t.busy[link] / t.transfers[link];
}
double AbCapacity(const RunTotals& t) {
    return 1 / Occupancy(t, IndexAB1) + 1 / Occupancy(t, IndexAB2);
}
double ArrivalRate(const RunTotals& t) {
    return t.packets / t.arrivalSpan;
}

// How each exact figure is measured from the totals of runs, where it can be.
std::vector<Estimator> EstimatorsFor(const TheoryInput& input) {
    const TickTheory theory = TickTheoryOf(input);
    std::vector<Estimator> list;
    list.push_back({QStringLiteral("failure.probability"), [](const RunTotals& t) {
                        double failed = 0, all = 0;
                        for (std::size_t link = 0; link < 4; ++link) {
                            failed += t.completions[link] - t.transfers[link];
                            all += t.completions[link];
                        }
                        return failed / all;
                    }});
    list.push_back({QStringLiteral("arrival.probability"), ArrivalRate});
    list.push_back(
        {QStringLiteral("arrival.gap"), [](const RunTotals& t) { return t.arrivalSpan / t.packets; }});
    const std::array<const char*, 4> names = {"AB1", "AB2", "BC1", "BC2"};
    for (std::size_t link = 0; link < 4; ++link) {
        const QString prefix = QStringLiteral("link.%1.").arg(QLatin1String(names[link]));
        list.push_back({prefix + "attempts",
                        [link](const RunTotals& t) { return t.completions[link] / t.transfers[link]; }});
        list.push_back({prefix + "failures", [link](const RunTotals& t) {
                            return (t.completions[link] - t.transfers[link]) / t.transfers[link];
                        }});
        list.push_back({prefix + "repeatTicks",
                        [link](const RunTotals& t) { return t.failTicks[link] / t.transfers[link]; }});
        const bool normalOnly = link < IndexBC1 || theory.reserveNever;
        if (normalOnly) {
            list.push_back({prefix + "occupancy", [link](const RunTotals& t) { return Occupancy(t, link); }});
            list.push_back(
                {prefix + "capacity", [link](const RunTotals& t) { return 1000 / Occupancy(t, link); }});
        }
        if (link >= IndexBC1 && theory.reserveAlways) {
            list.push_back(
                {prefix + "occupancyReserve", [link](const RunTotals& t) { return Occupancy(t, link); }});
        }
    }
    list.push_back(
        {QStringLiteral("ab.load"), [](const RunTotals& t) { return ArrivalRate(t) / AbCapacity(t); }});
    if (theory.abStable() && theory.sameAbServers) {
        // The links' busy ticks over both links' ticks while packets arrive.
        list.push_back({QStringLiteral("ab.utilisation"), [](const RunTotals& t) {
                            return (t.busy[IndexAB1] + t.busy[IndexAB2]) / (2 * t.arrivalSpan);
                        }});
    }
    list.push_back({QStringLiteral("ab.throughput"), [stable = theory.abStable()](const RunTotals& t) {
                        return 1000 * (stable ? ArrivalRate(t) : AbCapacity(t));
                    }});
    if (theory.saturationLambda1) {
        list.push_back({QStringLiteral("ab.saturationLambda1"),
                        [](const RunTotals& t) { return -1 / (100 * std::log1p(-AbCapacity(t))); }});
    }
    return list;
}

// Exact by definition in the steady state, where no finite run measures
// them: with the stage saturated, store A never empties and both links are
// always busy.
bool Definitional(const TheoryFigure& figure, const TickTheory& theory) {
    return !theory.abStable() && figure.id.endsWith(QStringLiteral("utilisation"));
}

constexpr std::size_t Batches = 40;
#ifdef PACKETSIM_THEORY_RUN_SHARE
constexpr std::size_t RunShare = PACKETSIM_THEORY_RUN_SHARE;
#else
constexpr std::size_t RunShare = 1;
#endif
// Student's t quantile for a two-sided 99.9 % interval with Batches - 1 degrees of freedom.
constexpr double T39 = 3.5581;

class ExactFigures : public testing::TestWithParam<GridCase> {};

TEST_P(ExactFigures, LieWithinTheIntervalOfSimulatedRuns) {
    const GridCase& grid = GetParam();
    const std::vector<RunTotals> runs = SimulateRuns(grid.input, grid.runs / RunShare, 1000, 2);
    ASSERT_EQ(runs.size() % Batches, 0U);
    Totals all;
    std::array<Totals, Batches> batches;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        ASSERT_EQ(runs[run].packets, grid.input.packetTotal);
        all.add(runs[run]);
        batches[run * Batches / runs.size()].add(runs[run]);
    }
    const std::vector<TheoryFigure> figures = TheoryFigures(grid.input);
    for (const Estimator& estimator : EstimatorsFor(grid.input)) {
        const TheoryFigure* figure = FindFigure(figures, estimator.id);
        ASSERT_NE(figure, nullptr) << estimator.id.toStdString();
        ASSERT_EQ(figure->kind, FigureKind::Exact) << estimator.id.toStdString();
        ASSERT_TRUE(figure->value.has_value()) << estimator.id.toStdString();
        double mean = 0, square = 0;
        for (const Totals& batch : batches) {
            const double estimate = estimator.estimate(batch.sum);
            mean += estimate;
            square += estimate * estimate;
        }
        mean /= Batches;
        const double sd = std::sqrt(std::max(0.0, (square - Batches * mean * mean) / (Batches - 1)));
        const double centre = estimator.estimate(all.sum);
        const double half = T39 * sd / std::sqrt(double(Batches)) + 1e-12 * std::abs(centre);
        EXPECT_NEAR(*figure->value, centre, half)
            << estimator.id.toStdString() << ": simulated " << centre << " ± " << half;
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, ExactFigures, testing::ValuesIn(Grid()),
                         [](const testing::TestParamInfo<GridCase>& info) { return info.param.name; });

TEST(ExactFigures, EveryExactFigureIsMeasuredSomewhereInTheGrid) {
    std::set<QString> measured;
    for (const GridCase& grid : Grid()) {
        for (const Estimator& estimator : EstimatorsFor(grid.input)) {
            measured.insert(estimator.id);
        }
    }
    for (const GridCase& grid : Grid()) {
        const TickTheory theory = TickTheoryOf(grid.input);
        for (const TheoryFigure& figure : TheoryFigures(grid.input)) {
            if (figure.kind == FigureKind::Exact && figure.value && !Definitional(figure, theory)) {
                EXPECT_TRUE(measured.count(figure.id) == 1) << grid.name << ": " << figure.id.toStdString();
            }
        }
    }
}

} // namespace
} // namespace packetsim::test
