#pragma once
// How a grid of cells is laid out in a document the program shows or reads:
// thin solid borders, collapsed, a little padding, so that a column stays a
// column however a box or a word processor wraps its text.

#include <QTextTableFormat>

namespace packetsim {

QTextTableFormat CellTableFormat();

} // namespace packetsim
