#pragma once
// The theory's figures for one parameter set, each with what kind of figure
// it is: exact for the tick model, an approximation by a named method, or one
// that only the simulation can give.

#include "theory/TheoryInput.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace packetsim {

enum class FigureKind { Exact, Approximate, SimulationOnly };

// «точно», «приближённо», «только моделирование».
QString FigureKindLabel(FigureKind kind);

struct TheoryFigure {
    QString id;                  // stable, e.g. "ab.load", "queueA.wait.whitt"
    QString label;               // Russian, with its unit
    std::optional<double> value; // none where no figure exists (an unstable stage, simulation only)
    FigureKind kind = FigureKind::Exact;
    QString method;      // the formula or approximation used
    QString explanation; // one Russian line
};

std::vector<TheoryFigure> TheoryFigures(const TheoryInput& input);

// The figure of the id; nullptr when there is none.
const TheoryFigure* FindFigure(const std::vector<TheoryFigure>& figures, QStringView id);

} // namespace packetsim
