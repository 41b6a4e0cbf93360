#pragma once
// How the k-th line of a chart looks: a colour of the Okabe–Ito palette,
// which stays distinct with each common colour-vision deficiency, and a dash
// of its own, so that lines differ in print and to any eye.

#include <QColor>
#include <QPen>

#include <cstddef>

namespace packetsim {

QColor LineColour(std::size_t k);
QPen LinePen(std::size_t k, qreal width);
// The fill of a histogram's bars and its border, set apart from every line.
QColor BarFill();
QColor BarBorder();

} // namespace packetsim
