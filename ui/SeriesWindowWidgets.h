#pragma once
// What the series window does to its widgets beyond the layout: a run count
// that says when it was capped, the table filled from the series' cells and
// greyed when they are out of date, and the splitter that gives the table
// the room.

#include "experiments/SeriesView.h"

class QLabel;
class QSpinBox;
class QSplitter;
class QTableWidget;

namespace packetsim {

struct RunCountRange {
    int least = 1;
    int most = 1;
    int initial = 1;
};

// The box takes any count typed; one beyond `most` becomes `most`, and the
// note says so, rather than the keys being refused without a word.
void OfferRunCounts(QSpinBox& box, QLabel& note, RunCountRange range);

// The table's headings and cells, its columns as wide as they need.
void ShowCells(QTableWidget& table, const SeriesTableCells& cells);

// The cells in the disabled text colour while they are out of date, readable still.
void GreyCells(QTableWidget& table, bool grey);

// The table's side of the splitter takes the width its columns need, or all
// but the least the chart's side keeps, so that as many points show as fit;
// the chart takes what is left over.
void FitTableWidth(QSplitter& split, const QTableWidget& table);

} // namespace packetsim
