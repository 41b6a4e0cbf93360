/*
 * Draws a link picture on a Canvas: the caption, then two shafts and a shared arrowhead at fixed
 * logical coordinates, so width and height change only the canvas.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPolygon>

namespace packetsim::pictures {

QImage DrawLink(const QString& name, int width, int height, int scale) {
    QImage image = Canvas(width, height, scale, MoneyGreen);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(CaptionFont(11));
    painter.setPen(DarkOlive);
    painter.drawText(QRect(8, 3, 29, 12), Qt::AlignLeft | Qt::AlignVCenter, name);

    // Two shafts three pixels thick, x 1 to 38, sharing one head that ends at x 47.
    painter.fillRect(1, 20, 38, 3, ArrowRed);
    painter.fillRect(1, 27, 38, 3, ArrowRed);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without this the caption's olive pen would outline the head.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ArrowRed);
    // The base at x 37 overlaps the shafts' last two columns, leaving no gap.
    const QPolygon head({QPoint(37, 18), QPoint(47, 25), QPoint(37, 32)});
    painter.drawPolygon(head);
    return image;
}

} // namespace packetsim::pictures
