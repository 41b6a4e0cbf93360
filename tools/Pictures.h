#pragma once
// The window's pictures and the application icon, drawn with QPainter so that
// they can be made again from source. The window's pictures are drawn on a
// grid of the window's logical pixels, at a whole scale: 1 for ordinary
// screens, 2 and 3 for the "@2x" and "@3x" files of finer ones.

#include <QColor>
#include <QImage>
#include <QString>

namespace packetsim::pictures {

inline const QColor MoneyGreen(192, 220, 192);
inline const QColor Cyan(0, 255, 255);
inline const QColor DarkPurple(96, 24, 128);
inline const QColor DarkOlive(53, 64, 26);
inline const QColor ArrowRed(200, 16, 0);
inline const QColor ParcelBrown(90, 57, 0);

// The serif typewriter face of the captions, at a pixel size.
QFont CaptionFont(int pixelSize);

// An image of width x height logical pixels at a scale, filled with a colour;
// a painter on it draws in logical pixels.
QImage Canvas(int width, int height, int scale, const QColor& fill);

// A store or output box: frame and cyan fill from (4, 4) to (102, 242), the
// caption under it with its baseline at y 258.
QImage DrawStore(const QString& caption, int width, int height, int scale);

// A link arrow with the link's name above it.
QImage DrawLink(const QString& name, int width, int height, int scale);

// The moving packet: a parcel over a hollow downward arrow, on cyan.
QImage DrawPacket(int scale);

// The application icon at a square size.
QImage DrawAppIcon(int size);

} // namespace packetsim::pictures
