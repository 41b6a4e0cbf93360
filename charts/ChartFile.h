#pragma once
// Charts written to a file, one under the other: SVG through QSvgGenerator,
// PNG through QImage. Needs a QApplication (Qt Charts draws with the graphics
// view), on the offscreen platform when there is no display.

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace packetsim {

// Writes the charts to `path` (.svg or .png), each 960 x 600. Returns an
// empty text, or what went wrong.
QString SaveCharts(std::vector<std::unique_ptr<QChart>> charts, const QString& path);

// One chart as the bytes of a PNG file, drawn as SaveCharts draws it; empty
// without a QApplication or when the image cannot be encoded.
QByteArray ChartPng(std::unique_ptr<QChart> chart);

// One chart as the bytes of an SVG file, drawn as SaveCharts draws it; empty
// as ChartPng is.
QByteArray ChartSvg(std::unique_ptr<QChart> chart);

// The platform to ask for before the QApplication is made, so that charts are
// drawn without a display: sets QT_QPA_PLATFORM to offscreen, with the
// system's fonts.
void UseOffscreenPlatform();

} // namespace packetsim
