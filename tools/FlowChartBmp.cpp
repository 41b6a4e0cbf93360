// Turns a rendered flow-chart sheet into the 24-bit BMP the flow-chart window
// loads, scaled to the picture area's width:
//   packetsim-flowchart-bmp sheet.png block_Sxema.bmp [width]

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s SHEET.png OUTPUT.bmp [WIDTH]\n", argv[0]);
        return 2;
    }
    const int width = argc == 4 ? std::atoi(argv[3]) : 485;
    QImage sheet(QString::fromLocal8Bit(argv[1]));
    if (sheet.isNull() || width <= 0) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    if (sheet.width() != width) {
        sheet = sheet.scaledToWidth(width, Qt::SmoothTransformation);
    }
    // Transparent parts take the window's money green; a BMP has no alpha.
    QImage flat(sheet.size(), QImage::Format_RGB888);
    flat.fill(QColor(192, 220, 192));
    QPainter painter(&flat);
    painter.drawImage(0, 0, sheet);
    painter.end();

    QImageWriter writer(QString::fromLocal8Bit(argv[2]), "bmp");
    if (!writer.write(flat)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
