/*
 * Draws the packet picture: DrawPacket sets up the canvas and one brown pen, then the parcel and
 * the arrow are stroked with that pen, each helper choosing only its own brushes.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace packetsim::pictures {

namespace {

// The parcel in perspective: front face, top face, strings and a loop.
void DrawParcel(QPainter& painter) {
    // Depth edges run by (10, -8) from the front face: (4, 14) goes to (14, 6) and (28, 32) to
    // (38, 24). A moved corner must move in the neighbouring faces too.
    const QPolygonF front({QPointF(4, 14), QPointF(28, 14), QPointF(28, 32), QPointF(4, 32)});
    const QPolygonF top({QPointF(4, 14), QPointF(14, 6), QPointF(38, 6), QPointF(28, 14)});
    const QPolygonF side({QPointF(28, 14), QPointF(38, 6), QPointF(38, 24), QPointF(28, 32)});
    painter.setBrush(QColor(222, 184, 120));
    painter.drawPolygon(front);
    painter.setBrush(QColor(238, 206, 150));
    painter.drawPolygon(top);
    painter.setBrush(QColor(200, 160, 98));
    painter.drawPolygon(side);
    painter.setBrush(Qt::NoBrush);
    // Strings across the front and over the top.
    painter.drawLine(QPointF(16, 14), QPointF(16, 32));
    painter.drawLine(QPointF(4, 23), QPointF(28, 23));
    // Halfway back, so shifted by (5, -4): 4 to 28 at y 14 becomes 9 to 33 at y 10.
    painter.drawLine(QPointF(9, 10), QPointF(33, 10));
    painter.drawLine(QPointF(16, 14), QPointF(26, 6));
    // The loop on top.
    QPainterPath loop;
    // Starts and ends where the two top strings cross; with no brush set, it stays unfilled.
    loop.moveTo(21, 10);
    loop.cubicTo(16, 1, 27, 0, 21, 10);
    painter.drawPath(loop);
}

void DrawDownArrow(QPainter& painter) {
    const QPolygonF arrow({QPointF(17, 35), QPointF(25, 35), QPointF(25, 41), QPointF(30, 41),
                           QPointF(21, 49), QPointF(12, 41), QPointF(17, 41)});
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(arrow);
}

} // namespace

QImage DrawPacket(int scale) {
    QImage image = Canvas(42, 50, scale, Cyan);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ParcelBrown, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    DrawParcel(painter);
    DrawDownArrow(painter);
    return image;
}

} // namespace packetsim::pictures
