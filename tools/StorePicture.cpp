/*
 * Supplies the caption font and the scaled canvas that the picture functions share, and draws the
 * store box with them.
 */
#include "Pictures.h"

#include <QFont>
#include <QPainter>

namespace packetsim::pictures {

QFont CaptionFont(int pixelSize) {
    QFont font(QStringLiteral("FreeMono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QImage Canvas(int width, int height, int scale, const QColor& fill) {
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    // The ratio lets painters use logical units: 42 x 50 at scale 2 is 84 x 100 pixels.
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

QImage DrawStore(const QString& caption, int width, int height, int scale) {
    QImage image = Canvas(width, height, scale, MoneyGreen);
    QPainter painter(&image);
    // (4, 4) to (102, 242) inclusive: the two-pixel frame is part of it.
    painter.fillRect(4, 4, 99, 239, DarkPurple);
    // Inset by two on each side, which leaves the purple frame visible.
    painter.fillRect(6, 6, 95, 235, Cyan);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(CaptionFont(12));
    painter.setPen(DarkOlive);
    painter.drawText(5, 258, caption);
    return image;
}

} // namespace packetsim::pictures
