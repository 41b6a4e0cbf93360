#include "Pictures.h"

#include <QPainter>
#include <QPolygonF>

namespace packetsim::pictures {

// Two cyan stores joined by a red link arrow, on a rounded money-green tile:
// the model at a glance. Drawn on a 64-unit grid and scaled to the size.
QImage DrawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    painter.setPen(QPen(DarkPurple, 2));
    painter.setBrush(MoneyGreen);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    painter.setBrush(Cyan);
    painter.drawRect(QRectF(8, 12, 14, 40));
    painter.drawRect(QRectF(42, 12, 14, 40));

    painter.setPen(Qt::NoPen);
    painter.setBrush(ArrowRed);
    painter.drawRect(QRectF(23, 26, 10, 4));
    painter.drawRect(QRectF(23, 34, 10, 4));
    painter.drawPolygon(QPolygonF({QPointF(32, 21), QPointF(41, 32), QPointF(32, 43)}));

    // A packet waiting in the first store.
    painter.setBrush(ParcelBrown);
    painter.drawRect(QRectF(11, 40, 8, 8));
    return image;
}

} // namespace packetsim::pictures
