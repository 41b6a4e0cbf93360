#include "charts/LineStyle.h"

#include <array>

namespace packetsim {

namespace {

// Okabe & Ito, "Color Universal Design" (2008): blue, vermillion, bluish
// green, reddish purple, orange, black. Sky blue is kept for the bars.
constexpr std::array<QRgb, 6> Colours = {0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7, 0xE69F00, 0x000000};
constexpr std::array<Qt::PenStyle, 5> Dashes = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                Qt::DashDotDotLine};

} // namespace

QColor LineColour(std::size_t k) {
    return QColor::fromRgb(Colours[k % Colours.size()]);
}

QPen LinePen(std::size_t k, qreal width) {
    QPen pen(LineColour(k), width);
    pen.setStyle(Dashes[k % Dashes.size()]);
    return pen;
}

QColor BarFill() {
    return QColor::fromRgb(0x56B4E9);
}

QColor BarBorder() {
    return QColor::fromRgb(0x0072B2).darker(130);
}

} // namespace packetsim
