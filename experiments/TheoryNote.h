#pragma once
// The texts of the theory beside a series: a table cell with the theory's
// value, its kind and its verdict, and the one sentence that says where the
// theory and the simulation part, and why.

#include "experiments/IntervalEstimate.h"
#include "experiments/SummaryTable.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace packetsim {

// "9,56 (приближённо): вне интервала" (the simulated 95 % one), «только
// моделирование», or "нет (приближённо): ρ ≥ 1" where the theory gives no value.
QString TheoryCellText(const TheoryCell& cell, const FigureSummary& simulated, QChar decimalSeparator);

// The figures a table with the theory has theory rows or columns for, in
// the order of Figures(); none for a table without it.
std::vector<std::size_t> TheoryFigureIndexesOfTable(const SummaryTable& table);
// The theory's cell of a figure at a point; one of no value and the
// simulation's kind where the table has none.
TheoryCell TheoryCellOf(const SummaryTable& table, std::size_t point, std::size_t figure);

// The sentence for a table with the theory, its points named by `captions`
// (empty for a series of one point); an empty text for a table without it.
QString TheoryNote(const SummaryTable& table, const QStringList& captions);

} // namespace packetsim
