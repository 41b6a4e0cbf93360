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

QImage DrawStore(const QString& caption, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(MoneyGreen);
    QPainter painter(&image);
    // (4, 4) to (102, 242) inclusive: the two-pixel frame is part of it.
    painter.fillRect(4, 4, 99, 239, DarkPurple);
    painter.fillRect(6, 6, 95, 235, Cyan);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(CaptionFont(12));
    painter.setPen(DarkOlive);
    painter.drawText(5, 258, caption);
    return image;
}

} // namespace packetsim::pictures
