#pragma once
// The theory beside a series: for each figure of a run that the theory layer
// speaks of, the theory's figure at a point's parameters, and whether the
// simulated 95 % interval of the point holds it.

#include "experiments/IntervalEstimate.h"
#include "experiments/PointSetting.h"
#include "theory/TheoryFigures.h"
#include "theory/TheoryInput.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace packetsim {

// The run figures (by index in Figures()) that the theory speaks of, in the
// order of Figures(): queue A's mean length (Allen–Cunneen on the tick's
// laws, the approximation closest to long runs), the AB links' utilisation
// (exact past saturation), and the BC stage's figures, which only the
// simulation gives.
const std::vector<std::size_t>& TheoryFigureIndexes();
// The theory figure's id for a run figure; empty for one the theory has no word on.
QString TheoryIdOf(std::size_t figure);

// The parameters of a point as the model reads them, for the theory.
TheoryInput PointTheoryInput(const PointSetting& point);

struct FigureTheory {
    std::size_t figure = 0; // index in Figures()
    TheoryFigure theory;
};

// Per figure of TheoryFigureIndexes(), in its order.
std::vector<FigureTheory> PointTheory(const PointSetting& point);

enum class TheoryVerdict {
    Inside,     // the theory's value lies within the simulated 95 % interval
    Outside,    // it does not
    NoInterval, // fewer than two runs: nothing to hold it to
    NoValue,    // the theory gives no value here
};

TheoryVerdict VerdictOf(const std::optional<double>& value, const FigureSummary& simulated);
// «в интервале», «вне интервала», «интервала нет»; an empty text for no value.
QString VerdictText(TheoryVerdict verdict);
// The CSV's name of a kind: "exact", "approximate", "simulationOnly".
const char* FigureKindName(FigureKind kind);

} // namespace packetsim
