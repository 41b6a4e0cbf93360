#include "experiments/SeriesTheory.h"

#include "experiments/Figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace packetsim {

namespace {

// docs/theory.md: Allen–Cunneen on the tick's laws is within a few per cent
// of long runs wherever the links are alike and not short.
constexpr std::array<std::pair<const char*, const char*>, 7> Mapping = {{
    {"meanQueueA", "queueA.length.allenCunneen"},
    {"meanQueueB", "queueB.mean"},
    {"reservePercent", "reserve.share"},
    {"utilisationAB1", "link.AB1.utilisation"},
    {"utilisationAB2", "link.AB2.utilisation"},
    {"utilisationBC1", "bc.utilisation"},
    {"utilisationBC2", "bc.utilisation"},
}};

// A count field's value as the model reads it: 0 to 2^31 - 1.
std::uint32_t Count(double value) {
    return value > 0 ? static_cast<std::uint32_t>(std::min(value, 2147483647.0)) : 0;
}

} // namespace

const std::vector<std::size_t>& TheoryFigureIndexes() {
    static const std::vector<std::size_t> indexes = [] {
        std::vector<std::size_t> found;
        for (std::size_t figure = 0; figure < Figures().size(); ++figure) {
            if (!TheoryIdOf(figure).isEmpty()) {
                found.push_back(figure);
            }
        }
        return found;
    }();
    return indexes;
}

QString TheoryIdOf(std::size_t figure) {
    if (figure >= Figures().size()) {
        return {};
    }
    const std::string& name = Figures()[figure].name;
    for (const auto& [run, theory] : Mapping) {
        if (name == run) {
            return QLatin1String(theory);
        }
    }
    return {};
}

TheoryInput PointTheoryInput(const PointSetting& point) {
    const auto value = [&point](Field field) { return point.values[static_cast<std::size_t>(field)]; };
    TheoryInput input;
    input.lambda1 = value(Field::T1);
    input.t2 = Count(value(Field::T2));
    input.t3 = Count(value(Field::T3));
    input.t4 = value(Field::T4);
    input.t5 = Count(value(Field::T5));
    input.t6 = Count(value(Field::T6));
    input.capacityP = Count(value(Field::EP));
    input.packetTotal = Count(value(Field::Paket));
    input.failures = point.parameters.failures;
    return input;
}

std::vector<FigureTheory> PointTheory(const PointSetting& point) {
    const std::vector<TheoryFigure> figures = TheoryFigures(PointTheoryInput(point));
    std::vector<FigureTheory> theory;
    for (const std::size_t figure : TheoryFigureIndexes()) {
        const TheoryFigure* found = FindFigure(figures, TheoryIdOf(figure));
        // Every id of the mapping is one the theory always lists; a figure it
        // lost is said to be the simulation's rather than dropped.
        theory.push_back(
            {figure, found != nullptr
                         ? *found
                         : TheoryFigure{TheoryIdOf(figure), FigureLabel(Figures()[figure].name), std::nullopt,
                                        FigureKind::SimulationOnly, QString(), QString()}});
    }
    return theory;
}

TheoryVerdict VerdictOf(const std::optional<double>& value, const FigureSummary& simulated) {
    if (!value || !std::isfinite(*value)) {
        return TheoryVerdict::NoValue;
    }
    if (!simulated.ci95) {
        return TheoryVerdict::NoInterval;
    }
    const auto [low, high] = *simulated.ci95;
    return low <= *value && *value <= high ? TheoryVerdict::Inside : TheoryVerdict::Outside;
}

QString VerdictText(TheoryVerdict verdict) {
    switch (verdict) {
    case TheoryVerdict::Inside:
        return QStringLiteral("в интервале");
    case TheoryVerdict::Outside:
        return QStringLiteral("вне интервала");
    case TheoryVerdict::NoInterval:
        return QStringLiteral("интервала нет");
    case TheoryVerdict::NoValue:
        break;
    }
    return {};
}

const char* FigureKindName(FigureKind kind) {
    switch (kind) {
    case FigureKind::Exact:
        return "exact";
    case FigureKind::Approximate:
        return "approximate";
    case FigureKind::SimulationOnly:
        break;
    }
    return "simulationOnly";
}

} // namespace packetsim
